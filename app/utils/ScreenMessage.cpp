/*
 * Logs a message, then hands the same text to the dialog.
 */
#include "app/utils/ScreenMessage.h"

#include "app/mgr/UiMgr.h"
#include "engine/base/Log.h"

void showScreenMessage(const std::string& text) {
  engine::log::info("message: " + text);
  UiMgr::showDialog(text);
}
