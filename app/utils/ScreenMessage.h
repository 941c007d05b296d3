#pragma once
// A message the screens show: logged once as "message: TEXT", then shown
// in the dialog without buttons, which closes itself after 2 s.
#include <string>

void showScreenMessage(const std::string& text);
