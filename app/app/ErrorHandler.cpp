#include "app/app/ErrorHandler.h"

#include <cstdio>

#include "engine/base/ErrorBoundary.h"

std::string formatError(const std::string& message, std::string_view where) {
  const std::string dashes(40, '-');
  std::string text = dashes + "\n";
  text += "错误: " + message + "\n\n";
  text += "stack traceback:\n\t" + std::string(where.empty() ? "(unknown)" : where) + "\n";
  text += dashes + "\n";
  return text;
}

void installErrorHandler() {
  engine::setErrorHandler([](const std::string& message, std::string_view where) {
    const std::string text = formatError(message, where);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
  });
}
