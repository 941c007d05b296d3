/*
 * Checks that guarded() turns an exception into a false result and one call of the installed error
 * handler, and that the error still reaches the log when that handler throws. The handler and the
 * log sink capture locals by reference, so each test clears them before it ends.
 */
#include "engine/base/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(ErrorBoundary, ReportsThrowOnceAndReturnsFalse) {
  std::vector<std::string> seen;
  setErrorHandler([&](const std::string& m, std::string_view where) { seen.push_back(std::string(where) + ":" + m); });
  EXPECT_TRUE(guarded("timer", [] {}));
  EXPECT_FALSE(guarded("timer", [] { throw std::runtime_error("boom"); }));
  EXPECT_FALSE(guarded("key", [] { throw 42; }));
  setErrorHandler({});
  EXPECT_EQ(seen, (std::vector<std::string>{"timer:boom", "key:unknown error"}));
}

TEST(ErrorBoundary, FailingHandlerFallsBackToLog) {
  std::vector<std::string> lines;
  log::setSink([&](log::Level, std::string_view t) { lines.emplace_back(t); });
  setErrorHandler([](const std::string&, std::string_view) { throw std::runtime_error("handler"); });
  guarded("event", [] { throw std::runtime_error("inner"); });
  setErrorHandler({});
  log::setSink({});
  // The handler's own exception adds no line: the error that started it is the one logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "event: inner");
}

}  // namespace
}  // namespace engine
