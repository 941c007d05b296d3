#pragma once
// The app's error handler: every error raised in an event, timer or callback
// is printed between two lines of 40 dashes, and the app goes on.
#include <string>
#include <string_view>
#include <vector>

// The four prints: dashes; the message and an empty line; the trace (the
// dispatch point the error was caught at, then the native frames where it
// was thrown, innermost first); dashes.
std::string formatError(const std::string& message, std::string_view where,
                        const std::vector<std::string>& frames = {});
// Installs the handler with the engine's error boundary; it writes to stderr.
void installErrorHandler();
