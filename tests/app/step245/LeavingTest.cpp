// Back in every wait of every template: home at once, and nothing of the
// old scene (delayed call, sound end, animation end) does anything later.
// A sound that cannot be loaded and an animation a display lacks are
// reported, and the step still ends.
#include "Step245Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/step2/Step2Templets.h"
#include "engine/fs/Files.h"
#include "src/config.h"

namespace {

using LeavingTest = Step245Test;

TEST_F(LeavingTest, BackInEveryWaitLeavesNothingBehind) {
  // The lesson supplies the item and its type, the template the scene. enter() puts that scene
  // into the lesson even if the lesson's own step uses another template of the same step.
  const struct {
    int lesson;
    int templet;
  } cases[] = {{100, 20}, {504, 21}, {200, 22}, {308, 40}, {101, 40}, {200, 41}, {503, 41},
               {100, 50}, {200, 51}, {511, 52}};
  // Moments in the opening waits, the voices, the card or station waits and the rides.
  const double moments[] = {0.2, 0.7, 1.5, 3.0, 4.5, 6.0, 9.5, 14.0};
  for (const auto& c : cases) {
    for (double moment : moments) {
      SCOPED_TRACE("lesson " + std::to_string(c.lesson) + " template " + std::to_string(c.templet) + " at " +
                   std::to_string(moment));
      enter(c.lesson, c.templet);
      advance(moment);
      if (completions() > 0) break;
      // Emptied just before the tap, so every completion, lesson line or error counted below came
      // after leaving.
      capture.clear();
      tapBack();
      advance(0.1);
      ASSERT_EQ(UiMgr::curSceneName(), "MainScene");
      // The sound records are emptied only once home is reached, so a sound made by the tap itself
      // does not count. Whatever plays in the next 30 s would come from something left running.
      audio.clearRecords();
      advance(30.0);
      EXPECT_EQ(completions(), 0);
      EXPECT_TRUE(effects().empty()) << effects().front().path;
      EXPECT_EQ(linesStarting("lesson ").size(), 0u);
      EXPECT_TRUE(capture.errors().empty());
    }
  }
}

TEST_F(LeavingTest, SkipEndsEveryTemplateOnce) {
  // Set before the scenes are built, and the button's visibility is checked before it is tapped.
  config::COURSE_CANSKIP = true;
  for (int templet : {20, 21, 22, 40, 41, 50, 51, 52}) {
    SCOPED_TRACE(templet);
    capture.clear();
    // Lesson 100 is of a type the word cards refuse, so template 41 gets lesson 200.
    enter(templet == 41 ? 200 : 100, templet);
    advance(2.0);
    auto* scene = dynamic_cast<BaseScene*>(harness.scene());
    auto* jump = scene->field("Button_jump");
    ASSERT_TRUE(jump->isVisible());
    const engine::Size size = jump->getContentSize();
    harness.tap(jump->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    advance(40.0);
    // One line comes from entering the step and one from the step the skip opens. A second advance
    // within the 40 s would add a third.
    EXPECT_EQ(linesStarting("lesson " + std::to_string(templet == 41 ? 200 : 100) + ": step ").size(), 2u)
        << "one step opened after the skip";
    EXPECT_EQ(completions(), 0) << "the skipped game never ends on its own";
  }
}

TEST_F(LeavingTest, MissingSoundAndMissingAnimationAreReportedAndTheStepEnds) {
  const std::string res = POPOLO_SOURCE_DIR "/res/";
  // This folder is searched before res, so only the files that have to differ, and those that
  // belong with them, are placed in it.
  const std::string shadow = folder.path() + "shadow/";
  // Voice 2 of "a" cannot be decoded; the basket lacks its "start1".
  ASSERT_TRUE(engine::fs::createFolder(shadow + "pinyinCourse/step2/sound").ok());
  ASSERT_TRUE(engine::fs::writeFile(shadow + "pinyinCourse/step2/sound/ren_a2.ogg", "not a sound").ok());
  const std::string basket = "pinyinCourse/step2/soundrecord/a/a_lanzi/";
  ASSERT_TRUE(engine::fs::createFolder(shadow + basket).ok());
  std::string ske = engine::fs::readFile(res + basket + "a_lanzi_ske.json").value();
  // The searched text is 16 characters long: 6 for the quoted key, 2 for the colon and space, 8
  // for the quoted value. Replacing exactly those keeps the JSON valid and only renames the
  // animation.
  const auto at = ske.find("\"name\": \"start1\"");
  ASSERT_NE(at, std::string::npos);
  ske.replace(at, 16, "\"name\": \"gone\"");
  ASSERT_TRUE(engine::fs::writeFile(shadow + basket + "a_lanzi_ske.json", ske).ok());
  ASSERT_TRUE(engine::fs::copyFile(res + basket + "a_lanzi_tex.json", shadow + basket + "a_lanzi_tex.json").ok());
  ASSERT_TRUE(engine::fs::copyFile(res + basket + "a_lanzi_tex.png", shadow + basket + "a_lanzi_tex.png").ok());
  shadowRes(shadow);
  // Drops skeleton data cached by an earlier test, so that the basket is loaded from the shadow
  // folder. It is dropped again at the end, or later tests would get the basket without "start1".
  SkeletonAnimMgr::removeData("a_lanzi");

  enter(100, 20);
  auto* s = scene<ShowAndSay>();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(runUntil([&] { return completions() == 1; }, 30.0));
  EXPECT_GE(linesContaining("ren_a2.ogg"), 1) << "the broken voice is reported";
  EXPECT_GE(linesContaining("没有动作 start1"), 1) << "the missing animation is reported";
  EXPECT_TRUE(s->letter()->isVisible()) << "the letter came although the basket could not play";
  // startOf gives -1 for a sound that never played, so zero or more means voice 3 was reached
  // after the broken voice 2.
  EXPECT_GE(startOf(ShowAndSay::voice("a", 3)), 0.0) << "the voices went on";
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 3);
  SkeletonAnimMgr::removeData("a_lanzi");
}

}  // namespace
