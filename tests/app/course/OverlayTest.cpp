// The common overlay over a template: step bar, question counter, skip.
#include "CourseFixture.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/Const.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/PushCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace {

using OverlayTest = CourseTest;

std::string frameOf(const TestTemplet* t, int step) {
  return t->field<engine::ui::Button>("Button_step" + std::to_string(step))->getNormalImage();
}

TEST_F(OverlayTest, SixStepBarLightsTheRunningStep) {
  for (int step = 1; step <= 6; ++step) {
    startLesson(100, step);
    auto* t = templet();
    EXPECT_FALSE(t->field("Button_step7")->isVisible());
    for (int i = 1; i <= 6; ++i) {
      const std::string want = "ui/jindu_" + std::to_string(i) + (i == step ? "a" : "") + ".png";
      EXPECT_EQ(frameOf(t, i), want) << "step " << step;
      auto* button = t->field<engine::ui::Button>("Button_step" + std::to_string(i));
      EXPECT_EQ(button->getPressedImage(), want);
      EXPECT_EQ(button->getDisabledImage(), want);
    }
    EXPECT_EQ(t->courseId, 100);
    EXPECT_EQ(t->courseName, "dym");
    EXPECT_EQ(t->content, "a");
  }
}

TEST_F(OverlayTest, NasalBarHasASeventhPlaceLitCrosswise) {
  // Icons at the places 1..7 (left to right) and the lit place, by step.
  const int lessons[] = {400, 405};
  for (int id : lessons) {
    for (int step = 1; step <= 7; ++step) {
      startLesson(id, step);
      auto* t = templet();
      auto* six = t->field("Button_step6");
      auto* seven = t->field("Button_step7");
      EXPECT_TRUE(seven->isVisible());
      EXPECT_LT(seven->getPositionX(), six->getPositionX()) << "the seventh button stands at the sixth place";
      EXPECT_FLOAT_EQ(seven->getPositionX(), t->step6PosX);
      EXPECT_FLOAT_EQ(six->getPositionX(), t->step7PosX);
      const engine::Size bar = t->field("Image_stepBg")->getContentSize();
      EXPECT_FLOAT_EQ(bar.width, 420.f);
      EXPECT_FLOAT_EQ(bar.height, 60.f);
      for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(frameOf(t, i), "ui/jindu_" + std::to_string(i) + (i == step ? "a" : "") + ".png");
      }
      EXPECT_EQ(frameOf(t, 7), step == 6 ? "ui/jindu_7a.png" : "ui/jindu_7.png") << "sixth place, step " << step;
      EXPECT_EQ(frameOf(t, 6), step == 7 ? "ui/jindu_6a.png" : "ui/jindu_6.png") << "seventh place, step " << step;
    }
  }
}

TEST_F(OverlayTest, NasalBarMovesTwentyToTheRight) {
  startLesson(100);
  const float sixStepX = templet()->field("Image_stepBg")->getPositionX();
  startLesson(400);
  EXPECT_FLOAT_EQ(templet()->field("Image_stepBg")->getPositionX(), sixStepX + 20.f);
}

TEST_F(OverlayTest, CounterFollowsTheScores) {
  const struct {
    int scores;
    const char* text;
    bool plate;
  } cases[] = {{0, "1/4", true}, {1, "2/4", true}, {2, "3/4", true}, {3, "4/4", true}, {4, "1/1", false}};
  for (const auto& c : cases) {
    plan({{60, {-1.f, {}, 1.f}}});
    startLesson(100, 6);
    for (int i = 0; i < c.scores; ++i) CourseMgr::setAnswerScore(1);
    app->pushCenter->pushEvent(std::string(CustomEvent::UPDATED_GAME_STEP));
    EXPECT_EQ(templet()->field<engine::ui::Text>("Text_step")->getString(), c.text) << c.scores;
    EXPECT_EQ(templet()->field("Image_gameStep")->isVisible(), c.plate) << c.scores;
  }
  // Above four nothing changes.
  CourseMgr::setAnswerScore(1);
  app->pushCenter->pushEvent(std::string(CustomEvent::UPDATED_GAME_STEP));
  EXPECT_EQ(templet()->field<engine::ui::Text>("Text_step")->getString(), "1/1");
}

TEST_F(OverlayTest, CounterInAPlayedLastStep) {
  startLesson(100, 6);
  EXPECT_TRUE(templet()->field("Image_gameStep")->isVisible());
  EXPECT_EQ(templet()->field<engine::ui::Text>("Text_step")->getString(), "1/4");
  harness.advance(3.05);
  EXPECT_EQ(templet()->field<engine::ui::Text>("Text_step")->getString(), "4/4") << "after the third question";
  while (templet()->templetId() != 70) harness.frames(1);
  EXPECT_EQ(templet()->field<engine::ui::Text>("Text_step")->getString(), "1/1");
  EXPECT_FALSE(templet()->field("Image_gameStep")->isVisible());
  startLesson(100, 5);
  EXPECT_FALSE(templet()->field("Image_gameStep")->isVisible()) << "no counter before the last step";
}

TEST_F(OverlayTest, SkipShowsUpToTheLearnedPosition) {
  learnLessons(4);
  const struct {
    int position;
    bool canSkip;
    bool visible;
  } cases[] = {{1, false, true}, {4, false, true}, {5, false, false}, {63, false, false}, {5, true, true}, {63, true, true}};
  for (const auto& c : cases) {
    config::COURSE_CANSKIP = c.canSkip;
    startLesson(CourseConfig().at(static_cast<std::size_t>(c.position - 1)).id);
    EXPECT_EQ(templet()->field("Button_jump")->isVisible(), c.visible) << c.position << " " << c.canSkip;
  }
  config::COURSE_CANSKIP = false;
}

TEST_F(OverlayTest, OverlayButtonsClickAndTheStepIconsDoNothing) {
  learnLessons(1);
  startLesson(100);
  tapNode(templet()->field("Button_step1"));
  harness.advance(0.5);
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 1);
  tapNode(templet()->field("Button_jump"));
  EXPECT_EQ(effectsPlayed().back(), UiMgr::kClickSound);
}

TEST_F(OverlayTest, ASkipDuringTheOpeningVoiceStopsItWithTheSceneChange) {
  learnLessons(1);
  startLesson(100);
  templet()->playCheer();
  tapNode(templet()->field("Button_jump"));
  harness.advance(0.3);
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 2);
  EXPECT_FALSE(AudioMgr::isPlaying(BaseCourseTemplet::kCheerSound));
}

TEST_F(OverlayTest, SharedPiecesAreBuilt) {
  plan({{10, {-1.f, {}, 1.f}}});
  startLesson(100);
  auto* t = templet();
  ASSERT_NE(t->winDisplay(), nullptr);
  EXPECT_FALSE(t->winDisplay()->isVisible());
  EXPECT_EQ(t->winDisplay()->getParent(), t->field("Panel_alignCenterAll"));
  EXPECT_EQ(t->winDisplay()->getLocalZOrder(), 100);
  EXPECT_FLOAT_EQ(t->winDisplay()->getPositionX(), 640.f);
  EXPECT_FLOAT_EQ(t->winDisplay()->getPositionY(), 800.f);
  ASSERT_NE(t->mascot(), nullptr);
  EXPECT_EQ(t->mascot()->getParent(), t->field("Node_popolo"));
  EXPECT_EQ(t->mascot()->getAnimationName(), "start0");
  bool won = false;
  t->playWin([&] { won = true; });
  EXPECT_TRUE(t->winDisplay()->isVisible());
  harness.advance(5);
  EXPECT_TRUE(won);
  t->playMascotCheer();
  EXPECT_EQ(t->mascot()->getAnimationName(), "start2");
}

}  // namespace

namespace {

TEST_F(OverlayTest, ButtonsKeepToTheCornersOnEveryScreenShape) {
  const struct {
    float w, h;
  } frames[] = {{1280, 800}, {1920, 1080}, {1024, 768}, {2400, 1080}};
  for (const auto& f : frames) {
    ASSERT_TRUE(config::fitFrame(f.w, f.h));
    startLesson(100);
    const float width = config::CONFIG_SCREEN_WIDTH, height = config::CONFIG_SCREEN_HEIGHT;
    // The visible area is (0, 0) to (width, height) in the scene.
    const float left = 0.f, bottom = 0.f;
    auto centre = [&](const char* name) {
      auto* node = templet()->field(name);
      const engine::Size s = node->getContentSize();
      return node->convertToWorldSpace({s.width / 2.f, s.height / 2.f});
    };
    const engine::Vec2 back = centre("Button_back"), jump = centre("Button_jump"), bar = centre("Image_stepBg");
    EXPECT_NEAR(back.x - left, 74.f, 1.f) << f.w << "x" << f.h;
    EXPECT_NEAR(left + width - jump.x, 74.f, 1.f) << f.w << "x" << f.h;
    EXPECT_NEAR(bottom + height - back.y, 68.f, 1.f) << f.w << "x" << f.h;
    EXPECT_NEAR(bar.x, width / 2.f, 1.f) << f.w << "x" << f.h;
  }
}

}  // namespace
