#pragma once
// Messages of the login screens: logged once as "message: TEXT" with every
// digit written as "*" (a server text may repeat the number or the code),
// then shown.
#include <string>

#include "app/app/SceneRegistry.h"

std::string maskDigits(std::string text);
void logLoginMessage(const std::string& text);
// The dialog without buttons, which closes itself after 2 s.
void showLoginMessage(const std::string& text);
// The dialog with only a confirm button.
void showLoginConfirm(const std::string& text, Callback onConfirm);
