/*
 * Plays whole tracing lessons in simulated time and checks when voices start, what is shown
 * between and after the two passes, and how the step ends. Tests read three sources: the audio log
 * for start times, the captured log lines for the end of a template and the start of step 4, and
 * the scene's own members. The scene counts finished passes in writeCnt, so waiting for 1
 * separates the first pass from the second. Log lines and sounds add up over a test, so a test
 * that plays several lessons must expect totals.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WritingFixture.h"
#include "app/data/LessonTables.h"
#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/drawalphabet/node/Alphabet.h"
#include "app/drawalphabet/node/Pen.h"
#include "engine/audio/OggDuration.h"
#include "app/mgr/UiMgr.h"
#include "engine/ui/ImageView.h"
#include "src/config.h"

namespace {

const std::string kWriting = "pinyinCourse/step3/writing/";

class WritingTimeline : public WritingTest {
 protected:
  // Start time of the first effect of that path, or -1.
  double startOf(const std::string& path) const {
    // The audio log holds full paths, so the resource path is completed before comparing. Music is
    // left out, and -1 stands for a sound that never started.
    const std::string full = POPOLO_SOURCE_DIR "/res/" + path;
    for (const auto& r : audio.played()) {
      if (!r.music && r.path == full) return r.time;
    }
    return -1;
  }
  int playedCount(const std::string& path) const {
    const auto all = effectsPlayed();
    // Compares with the path as given, unlike startOf, which compares full paths.
    return static_cast<int>(std::count(all.begin(), all.end(), path));
  }
  bool smallLettersShown() const {
    auto* small = writing()->field<engine::ui::ImageView>("a_0");
    // Visibility alone is not enough: the image must also be the one of the current record's item.
    return small->isVisible() && small->getImage() == kWriting + "gridLetter/" + writing()->record()->spellChar + ".png";
  }
  // Plays through both passes; true when the template ended.
  bool playBothPasses() {
    // A fatal failure inside tracePass returns only from tracePass; this method goes on and then
    // reports false when its waits run out.
    tracePass();
    if (!waitUntil([this] { return writing()->writeCnt == 1; }, 5)) return false;
    tracePass();
    // True as soon as one such line was ever logged, so the answer is meaningful only for the
    // first template ended in a test.
    return waitUntil([this] { return linesContaining("完了当前模板") > 0; }, 30);
  }
};

TEST_F(WritingTimeline, ItemI_DemonstrationVoicesThenStraightToTheSecondPass) {
  startWriting("i");
  EXPECT_TRUE(smallLettersShown());
  ASSERT_TRUE(waitForStroke());
  const double v2 = startOf(kWriting + "ogg/i/2.ogg");
  const double v3 = startOf(kWriting + "ogg/i/3.ogg");
  ASSERT_GT(startOf(kWriting + "ogg/i/1.ogg"), 0);
  ASSERT_GT(v2, startOf(kWriting + "ogg/i/1.ogg"));
  // Voice 3 follows the end of "start1", while voice 2 still plays.
  const double voice2 = *engine::readOggDuration(POPOLO_SOURCE_DIR "/res/" + kWriting + "ogg/i/2.ogg").seconds;
  EXPECT_GT(v3, v2);
  // Voice 3 must begin inside voice 2: later than v2, but before v2 plus the length read from the
  // file.
  EXPECT_LT(v3 - v2, voice2);

  tracePass();
  ASSERT_TRUE(waitUntil([this] { return writing()->writeCnt == 1; }, 5));
  ASSERT_TRUE(waitForStroke());
  // -1 shows that this item goes to its second pass without the grid interlude that item "e" gets.
  EXPECT_EQ(startOf(kWriting + "common/before_4_3.ogg"), -1);
  EXPECT_GT(startOf(kWriting + "ogg/i/4.ogg"), 0);
  tracePass();
  ASSERT_TRUE(waitUntil([this] { return writing()->field("Panel_line")->isVisible(); }, 20));
  auto* grid = writing()->field<engine::ui::ImageView>("Image_letter");
  EXPECT_EQ(grid->getImage(), kWriting + "gridLetter/i.png");
  EXPECT_FLOAT_EQ(grid->getPositionY(), *writing()->record()->lineGridPosY);
  EXPECT_EQ(grid->getColor(), writing()->writeColor);
  // The template ends 3 s after the item sound, once.
  harness.advance(2.9);
  EXPECT_EQ(linesContaining("完了当前模板"), 0);
  // Counted before the end: the next step's template may say the item too.
  EXPECT_EQ(playedCount("sound/tone/i1.ogg"), 3);  // at the end of each pass and with the grid
  // 2.9 + 0.2 = 3.1 s, just past the 3 s delay, so the end falls between the two checks.
  harness.advance(0.2);
  EXPECT_EQ(linesContaining("完了当前模板"), 1);
  // Leaves time for a wrongly repeated change of step to appear as a second line.
  harness.advance(5);
  EXPECT_EQ(linesContaining("step 4 template"), 1);
}

TEST_F(WritingTimeline, ItemE_ShowsTheGridBetweenThePasses) {
  startWriting("e");
  EXPECT_TRUE(smallLettersShown());
  ASSERT_TRUE(waitForStroke());
  tracePass();
  ASSERT_TRUE(waitUntil([this] { return writing()->writeCnt == 1; }, 5));
  ASSERT_TRUE(waitUntil([this] { return startOf(kWriting + "common/before_4_3.ogg") > 0; }, 5));
  // Visible during the interlude, and hidden again below once the second pass can be traced.
  EXPECT_TRUE(writing()->xian3ge->isVisible());
  ASSERT_TRUE(waitForStroke(20));
  const double before = startOf(kWriting + "common/before_4_3.ogg");
  const double lineGrid = startOf(kWriting + "common/lineGrid.ogg");
  const double voice4 = startOf(kWriting + "ogg/e/4.ogg");
  EXPECT_GT(lineGrid, before);
  // Voice 4 has to wait more than 3.5 s after the grid sound started.
  EXPECT_GT(voice4, lineGrid + 3.5);
  EXPECT_LE(harness.now() - before, 15.0 + 2.3);  // the grid, then the pass's come-in and dots
  EXPECT_FALSE(writing()->xian3ge->isVisible());
  tracePass();
  ASSERT_TRUE(waitUntil([this] { return writing()->field("Panel_line")->isVisible(); }, 20));
  EXPECT_FLOAT_EQ(writing()->field("Image_letter")->getPositionY(), 400.f);
}

TEST_F(WritingTimeline, ItemW_ShowsTheSmallGridLettersAndAiHidesThem) {
  startWriting("w");
  EXPECT_TRUE(smallLettersShown());
  EXPECT_TRUE(playBothPasses());
  // Leaves the finished lesson before the next one starts in the same app.
  UiMgr::showScene("MainScene");
  harness.frames(2);
  startWriting("ai");
  EXPECT_FALSE(writing()->field("a_24")->isVisible());
  EXPECT_EQ(writing()->field<engine::ui::ImageView>("a_24")->getColor(), (engine::Color3B{130, 116, 213}));
  tracePass();
  ASSERT_TRUE(waitUntil([this] { return writing()->writeCnt == 1; }, 5));
  tracePass();
  // The log still holds the end of "w", so the end of "ai" makes the count 2.
  EXPECT_TRUE(waitUntil([this] { return linesContaining("完了当前模板") == 2; }, 30));
}

TEST_F(WritingTimeline, TheDemonstrationLastsAtMostFifteenSeconds) {
  for (const char* item : {"a", "ying", "zhi"}) {
    SCOPED_TRACE(item);
    UiMgr::showScene("MainScene");
    harness.frames(2);
    startWriting(item);
    // Taken after startWriting, so the two frames it plays are not part of the measured time.
    const double start = harness.now();
    // The limit of 16 s is longer than the permitted 15, so a slightly late demonstration fails on
    // the bound below with its real duration.
    ASSERT_TRUE(waitUntil([this] { return writing()->_alphabet != nullptr; }, 16));
    EXPECT_LE(harness.now() - start, 15.0);
  }
}

TEST_F(WritingTimeline, SkipDuringAGlideLeavesAtOnce) {
  config::COURSE_CANSKIP = true;
  startWriting("a");
  ASSERT_TRUE(waitForStroke());
  const auto points = strokePoints();
  // Trace the bowl up to its last segment, then lift 20 px short of the end.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) harness.drag(writing()->_pen->getPosition(), points[i], 8);
  const engine::Vec2 end = points.back();
  const engine::Vec2 from = writing()->_pen->getPosition();
  // Steps back from the end towards the pen: with the end at (100, 60) and the pen at (100, 440)
  // the direction is (0, 1), and the target becomes (100, 80).
  const engine::Vec2 near = end + (from - end).normalized() * 20.f;
  harness.drag(from, near, 8);
  ASSERT_TRUE(writing()->_judgeDrawMove);
  // Fetched before the skip, because writing() looks at the current scene and no longer finds this
  // one afterwards.
  Writing* skipped = writing();
  // Kept alive past the scene change, so its state can still be read.
  const auto keep = skipped->shared_from_this();
  skipped->onClickJumpBtn();
  harness.advance(2);
  EXPECT_EQ(linesContaining("step 4 template"), 1);
  // Once skipped, the next stroke never comes to life: no pen, no hand.
  EXPECT_FALSE(skipped->_pen && skipped->_pen->getScaleX() == 1.f);
  EXPECT_FALSE(skipped->_fingerGuide);
  // The pass was cut off, so it must not be counted.
  EXPECT_EQ(skipped->writeCnt, 0);
}

TEST_F(WritingTimeline, SkipDuringTheEndDelayEndsOnce) {
  config::COURSE_CANSKIP = true;
  startWriting("l");
  ASSERT_TRUE(waitForStroke());
  tracePass();
  ASSERT_TRUE(waitUntil([this] { return writing()->writeCnt == 1; }, 5));
  tracePass();
  ASSERT_TRUE(waitUntil([this] { return writing()->field("Panel_line")->isVisible(); }, 20));
  // Leaves 0.15 s of the delay, so that the skip and the regular end compete for the same change
  // of step.
  harness.advance(2.85);
  writing()->onClickJumpBtn();  // its bounce ends with the 3 s delay
  // Long enough for both endings to run; if each changed the step, the line would appear twice.
  harness.advance(4);
  EXPECT_EQ(linesContaining("step 4 template"), 1);
}

}  // namespace

namespace {

// Covers the first pass of each lesson, which shows that the packaged check points can be followed
// by straight drags from one to the next.
TEST_F(WritingTimeline, EveryItemIsTracedByDragsAlongItsCheckSegments) {
  for (const CourseRecord& lesson : CourseConfig()) {
    SCOPED_TRACE(lesson.content);
    UiMgr::showScene("MainScene");
    harness.frames(2);
    startWriting(lesson.content);
    tracePass();
    EXPECT_TRUE(waitUntil([this] { return writing()->writeCnt == 1; }, 5));
  }
}

TEST_F(WritingTimeline, ABrokenRecordEndsTheStepAtOnce) {
  // Replaces the fixture's table with a single record that has a stroke count but no point lists,
  // so it is rejected.
  WriteConfigs::loadFromText(R"([{"spellChar": "a", "drawNum": 2}])");
  startWriting("a");
  harness.frames(2);
  EXPECT_EQ(linesContaining("lesson 100: step 4"), 1);
  EXPECT_GE(linesContaining("WriteConfigs record 1 (a)"), 1);
  UiMgr::showScene("MainScene");
  harness.frames(2);
  // The table still has one entry, so position 2 has nothing to find; this is a different problem
  // from the rejected record above.
  startWriting("o");  // no record 2 at all
  harness.frames(2);
  EXPECT_EQ(linesContaining("lesson 101: step 4"), 1);
  EXPECT_GE(linesContaining("no record 2"), 1);
}

TEST_F(WritingTimeline, BeforeAnyLessonTheRecordOfAIsUsed) {
  // Shows the scene directly, without CourseMgr::start, so no lesson supplies an index and the
  // first record has to serve.
  UiMgr::showScene(Writing::kSceneName);
  harness.frames(2);
  ASSERT_NE(writing(), nullptr);
  EXPECT_EQ(writing()->_gameId, 1);
  EXPECT_EQ(writing()->record()->spellChar, "a");
}

}  // namespace
