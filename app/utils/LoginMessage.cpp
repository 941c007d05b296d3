/*
 * Writes login texts to the log with their digits masked, then hands the unmasked text to the
 * dialog.
 */
#include "app/utils/LoginMessage.h"

#include <algorithm>

#include "app/mgr/UiMgr.h"
#include "engine/base/Log.h"

// Works on its own copy, so the caller's text keeps its digits: "code 4821" gives "code ****".
std::string maskDigits(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }, '*');
  return text;
}

void logLoginMessage(const std::string& text) { engine::log::info("message: " + maskDigits(text)); }

void showLoginMessage(const std::string& text) {
  logLoginMessage(text);
  UiMgr::showDialog(text);
}

void showLoginConfirm(const std::string& text, Callback onConfirm) {
  logLoginMessage(text);
  UiMgr::showDialog(text, std::move(onConfirm));
}
