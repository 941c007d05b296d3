/*
 * Checks the stack traces that go with errors. A throw records its stack before unwinding destroys
 * the frames, so the error handler can still read it through errorStackTrace(). An error reported
 * without a throw gets the stack of the report instead. The helper functions below exist to put
 * known names on the stack.
 */
#include "engine/base/StackTrace.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/ErrorBoundary.h"

// Not in an anonymous namespace: exported, so the trace can name them.
[[gnu::noinline]] void stackTraceTestThrower() { throw std::runtime_error("deep"); }
[[gnu::noinline]] void stackTraceTestCaller() {
  stackTraceTestThrower();
  asm volatile("");  // keeps the call from becoming a tail call
}
// Reports without throwing. The asm statement keeps this frame on the stack during the call, since
// a tail call would replace it and the name would be missing from the trace.
[[gnu::noinline]] void stackTraceTestReporter() {
  engine::reportError("no such thing", "test");
  asm volatile("");
}
[[gnu::noinline]] std::vector<std::string> stackTraceTestCurrent() {
  auto lines = engine::currentStackTrace();
  asm volatile("");
  return lines;
}

namespace {

bool mentions(const std::vector<std::string>& lines, const std::string& name) {
  for (const auto& line : lines) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

TEST(StackTrace, TheTraceOfAThrowNamesTheThrowingFunctionsAfterUnwinding) {
  std::vector<std::string> atReport;
  engine::setErrorHandler([&](const std::string&, std::string_view) { atReport = engine::errorStackTrace(); });
  engine::guarded("test", [] { stackTraceTestCaller(); });
  engine::setErrorHandler({});
  ASSERT_FALSE(atReport.empty());
  // The thrower must be the first line, so the frames of the throw machinery itself may not come
  // before it.
  EXPECT_NE(atReport.front().find("stackTraceTestThrower"), std::string::npos) << atReport.front();
  EXPECT_TRUE(mentions(atReport, "stackTraceTestCaller"));
}

TEST(StackTrace, EachThrowReplacesTheLastTrace) {
  try {
    // Leaves a trace that names the thrower, so the check at the end can tell a replaced trace
    // from a stale one.
    stackTraceTestCaller();
  } catch (const std::exception&) {
  }
  try {
    throw std::logic_error("shallow");
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(mentions(engine::lastThrowStackTrace(), "stackTraceTestThrower"));
}

TEST(StackTrace, AnErrorReportedWithoutAThrowShowsWhereItWasReported) {
  try {
    // Plants an older trace that errorStackTrace() must not return for the report below.
    stackTraceTestCaller();
  } catch (const std::exception&) {
  }
  std::vector<std::string> atReport;
  engine::setErrorHandler([&](const std::string&, std::string_view) { atReport = engine::errorStackTrace(); });
  stackTraceTestReporter();
  engine::setErrorHandler({});
  EXPECT_TRUE(mentions(atReport, "stackTraceTestReporter"));
  EXPECT_FALSE(mentions(atReport, "stackTraceTestThrower")) << "not the stale trace of an earlier throw";
}

TEST(StackTrace, TheCurrentStackStartsAtTheCaller) {
  const auto lines = stackTraceTestCurrent();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("stackTraceTestCurrent"), std::string::npos) << lines.front();
}

}  // namespace
