#pragma once
// Registers the step-3 template under its scene name.
void registerStep3Templates();
