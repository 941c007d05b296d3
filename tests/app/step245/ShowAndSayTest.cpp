// Step 2 over template x lesson type: the letter and the mnemonic picture,
// the microphone cue, the voice chain and the one completion 4.5 s after
// the last voice.
#include "Step245Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step2/Step2Templets.h"
#include "app/utils/PinyinNames.h"
#include "engine/ui/ImageView.h"

namespace {

using ShowAndSayTest = Step245Test;

// Slack for times that follow the end of a voice: 0.1 s plus two frames. Times that follow the
// entry are held to 0.05 s instead.
constexpr double kPoll = 0.1 + 2 * engine::testing::Harness::kFrame;

// A missing display or a slot without an image view gives an empty string, which fails the
// comparison without a crash.
std::string slotImage(const SkeletonAnimMgr::DisplayPtr& display, const std::string& slot) {
  auto* image = display ? dynamic_cast<engine::ui::ImageView*>(display->getSlotDisplayNode(slot)) : nullptr;
  return image ? image->getImage() : "";
}

// The type decides what is expected: whether there is a picture, how many voices play and which
// letter frame is shown.
struct Lesson {
  int id;
  const char* item;
  const char* type;
};
constexpr Lesson kLessons[] = {{100, "a", "dym"}, {200, "b", "sm"}, {300, "ai", "fym"}, {400, "an", "qbym"},
                               {504, "zhi", "zt"}};
constexpr int kTemplets[] = {20, 21, 22};

// Three templates times five lessons, fifteen runs through one body. What differs between
// templates is read from the scene's scenery, and what differs between lessons from the type.
TEST_F(ShowAndSayTest, EveryTemplateAndTypeShowsSaysAndEndsOnce) {
  for (int templet : kTemplets) {
    for (const Lesson& lesson : kLessons) {
      SCOPED_TRACE("template " + std::to_string(templet) + ", lesson " + lesson.item);
      // completions() and startOf() search everything recorded so far, so both records must be
      // empty before each run.
      capture.clear();
      audio.clearRecords();
      enter(lesson.id, templet);
      auto* s = scene<ShowAndSay>();
      ASSERT_NE(s, nullptr);
      const double entered = now();
      // Kept as a copy because it is still needed for the checks after the scene has gone.
      const ShowAndSayScenery look = s->scenery();
      // Only "dym" and "sm" have a mnemonic picture; for the other types the node must not exist
      // at all.
      const bool picture = std::string(lesson.type) == "dym" || std::string(lesson.type) == "sm";
      const std::string frame = PinyinNames::letterFrame(PinyinNames::LetterSheet::RenPy1, lesson.type, lesson.item);

      // Built: every letter slot holds the letter, the picture slot the mnemonic picture.
      for (const auto& slot : look.containerSlots) EXPECT_EQ(slotImage(s->basket(), slot), frame) << slot;
      EXPECT_EQ(slotImage(s->letter(), "pinyin_1"), frame);
      EXPECT_EQ(slotImage(s->letter(), "pinyin_2"), frame);
      EXPECT_EQ(s->isNeedPic, picture);
      EXPECT_EQ(s->xingxiang() != nullptr, picture);
      if (picture) {
        EXPECT_EQ(slotImage(s->xingxiang(), "tu"), PinyinNames::mnemonicPicture(lesson.item));
        EXPECT_FALSE(s->xingxiang()->isVisible());
      }
      EXPECT_FALSE(s->letter()->isVisible());
      EXPECT_FALSE(s->maikefeng()->isVisible());
      // The letter's place before any movement, from which the expected end position is worked
      // out.
      const engine::Vec2 letterHome = s->letter()->getPosition();

      // The scene is gone once it has handed over: its state is read until then.
      double micShown = -1;
      engine::Vec2 letterAt;
      std::string letterAnimation;
      bool letterPlaying = false, pictureShown = false, micVisible = false;
      ASSERT_TRUE(runUntil([&] {
        // Has to come first: once the completion is logged the scene pointer may no longer be
        // valid. The values below therefore keep the state of the last frame before the hand-over.
        if (completions() > 0) return true;
        if (micShown < 0 && s->maikefeng()->isVisible()) micShown = now();
        letterAt = s->letter()->getPosition();
        letterAnimation = s->letter()->getAnimationName();
        letterPlaying = s->letter()->isPlaying();
        pictureShown = s->xingxiang() && s->xingxiang()->isVisible();
        micVisible = s->maikefeng()->isVisible();
        return false;
      }, 40.0));
      const double completed = now();

      // "zt" lessons have two voices, the others three.
      const int voices = std::string(lesson.type) == "zt" ? 2 : 3;
      const double firstVoice = entered + (look.voicesWithAnimations ? 0.5 : 1.0);
      double end = 0;
      for (int n = 1; n <= voices; ++n) {
        const std::string voice = ShowAndSay::voice(lesson.item, n);
        const double start = startOf(voice);
        ASSERT_GE(start, 0) << voice << " never played";
        // The first voice is timed from the entry, each later one from the end of the voice before
        // it. After the loop `end` is the end of the last voice, which the completion is measured
        // from.
        EXPECT_NEAR(start, n == 1 ? firstVoice : end, n == 1 ? 0.05 : kPoll) << voice;
        end = start + lengthOf(voice);
        // The cue comes before the last voice: after voice 2 of three, or after voice 1 of two.
        if (n == voices - 1) {
          EXPECT_NEAR(micShown, end, kPoll) << "the microphone follows voice " << n;
        }
      }
      // One number past the last voice must never have played, which would show a chain that runs
      // too long.
      EXPECT_EQ(startOf(ShowAndSay::voice(lesson.item, voices + 1)), -1.0);
      EXPECT_NEAR(completed, end + 4.5, kPoll);

      // The letter moved aside only where the picture came.
      const engine::Vec2 moved = look.letterMovesBy ? letterHome + engine::Vec2{look.letterMoveBy, 0.f}
                                                    : look.letterMoveTo;
      const engine::Vec2 want = picture ? moved : letterHome;
      EXPECT_FLOAT_EQ(letterAt.x, want.x);
      EXPECT_FLOAT_EQ(letterAt.y, want.y);
      EXPECT_EQ(pictureShown, picture);
      EXPECT_TRUE(micVisible);
      EXPECT_EQ(letterAnimation, "start2");
      EXPECT_EQ(letterPlaying, look.letterLastLoops);

      EXPECT_EQ(CourseMgr::getStepInfo().curStep, 3) << "the lesson went on to step 3";
      // Time in which a leftover delayed call could end the step a second time.
      advance(10.0);
      EXPECT_EQ(completions(), 1);
    }
  }
}

TEST_F(ShowAndSayTest, AnimationChainFollowsTheBuild) {
  enter(100, 20);
  auto* s = scene<ShowAndSay>();
  // All three displays feed one list. Changes seen in the same frame are listed in the order of
  // these calls, so the order is part of the expected sequence.
  anims.watch("basket", s->basket());
  anims.watch("letter", s->letter());
  anims.watch("picture", s->xingxiang());
  const double entered = now();
  advance(6.0);
  EXPECT_EQ(anims.sequence(), (std::vector<std::string>{"basket:start0", "basket:start1", "letter:start0", "letter:start1",
                                                        "picture:start0", "letter:start2"}));
  EXPECT_NEAR(anims.startOf("basket", "start1"), entered + 0.5, 0.05);
  // The picture comes as the letter arrives at its side, 0.5 s after it started moving.
  EXPECT_NEAR(anims.startOf("picture", "start0"), anims.startOf("letter", "start1"), 0.02);
  EXPECT_EQ(completions(), 0);
}

TEST_F(ShowAndSayTest, WashaShipBoatArrivesThenBobs) {
  enter(101, 21);
  auto* s = scene<ShowAndSay>();
  anims.watch("boat", s->xingxiang());
  anims.watch("letter", s->letter());
  advance(8.0);
  // "start0" of the boat appears twice because the log adds an entry whenever the name changes,
  // and "start1" came in between.
  EXPECT_EQ(anims.sequence(), (std::vector<std::string>{"boat:start0", "letter:start0", "boat:start1", "letter:start1",
                                                        "boat:start0", "letter:start2"}));
  EXPECT_TRUE(s->xingxiang()->isPlaying()) << "the boat bobs on";
}

}  // namespace
