#include <gtest/gtest.h>

#include <algorithm>

#include "WritingFixture.h"
#include "app/drawalphabet/node/Alphabet.h"
#include "app/drawalphabet/node/Pen.h"
#include "app/mgr/CourseMgr.h"

namespace {

TEST_F(WritingTest, TracesTheLetterTwiceAndEndsTheTemplateOnce) {
  startWriting("a");
  ASSERT_NE(writing(), nullptr);
  for (int i = 0; i < 40; ++i) {
    harness.advance(0.5);
    std::cout << harness.now() << " pen=" << (writing() ? (bool)writing()->_pen : false) << " active=" << penActive() << " cnt=" << (writing()? writing()->writeCnt : -1) << "\n";
  }
  tracePass();
  EXPECT_TRUE(waitUntil([this] { return writing() && writing()->writeCnt == 1; }, 5));
  tracePass();
  EXPECT_TRUE(waitUntil([this] { return linesContaining("完了当前模板") > 0; }, 30));
  for (auto& l : capture.lines()) std::cout << l.text << "\n";
  for (auto& e : capture.errors()) std::cout << "ERR " << e.message << "\n";
}

}  // namespace
