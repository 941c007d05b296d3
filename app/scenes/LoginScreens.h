#pragma once
// Registers the login screens.
void registerLoginScreens();
