/*
 * Turns an error caught by the engine's boundary into one block of text and prints it to stderr.
 * Formatting is kept apart from printing, so formatError can be used without installing anything.
 */
#include "app/app/ErrorHandler.h"

#include <cstdio>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/StackTrace.h"

std::string formatError(const std::string& message, std::string_view where, const std::vector<std::string>& frames) {
  const std::string dashes(40, '-');
  std::string text = dashes + "\n";
  text += "错误: " + message + "\n\n";
  text += "stack traceback:\n\t" + std::string(where.empty() ? "(unknown)" : where) + "\n";
  for (const auto& frame : frames) text += "\t" + frame + "\n";
  text += dashes + "\n";
  return text;
}

void installErrorHandler() {
  engine::setErrorHandler([](const std::string& message, std::string_view where) {
    const std::string text = formatError(message, where, engine::errorStackTrace());
    std::fputs(text.c_str(), stderr);
    // Flushed at once so the text is out even if the process dies soon after.
    std::fflush(stderr);
  });
}
