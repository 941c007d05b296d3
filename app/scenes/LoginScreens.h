#pragma once
// Registers the login scene and the login popup.
void registerLoginScreens();
