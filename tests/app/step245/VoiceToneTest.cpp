// Step 4 for finals: the tone passes (display, animation and toned sound at
// each pair), pairs that advance at the animation's end, and the refusal of
// initials and whole syllables.
#include <set>

#include "Step245Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step4/VoiceTone.h"
#include "app/utils/PinyinNames.h"

namespace {

using VoiceToneTest = Step245Test;

// The small letters' build animations do not count.
void watchAll(AnimationLog& log, VoiceTone& scene, double now) {
  // The large letter is already in its first tone on entry. Polling reports changes, so that start
  // has to be logged here, with the present time for the comparison with its sound.
  log.watch("big", scene.letter, true, now);
  // Index 0 becomes "small1", the spelling used in the table of pairs.
  for (int i = 0; i < 4; ++i) log.watch("small" + std::to_string(i + 1), scene.smallLetters[std::size_t(i)], false);
}

// Each case plays the step to its end and matches the k-th animation start with the k-th toned
// sound. Two passes run through the tones: "o" moves to the four small letters for the second, the
// others stay on the large one, and "er" has no first tone, so it has six pairs instead of eight.
TEST_F(VoiceToneTest, PassesPerItem) {
  const struct {
    int lesson;
    const char* item;
    std::vector<std::string> pairs;  // display:animation:tone
  } cases[] = {
      {308, "er", {"big:start2:2", "big:start3:3", "big:start4:4", "big:start6:2", "big:start7:3", "big:start8:4"}},
      {101, "o", {"big:start1:1", "big:start2:2", "big:start3:3", "big:start4:4", "small1:start5:1",
                  "small2:start6:2", "small3:start7:3", "small4:start8:4"}},
      {300, "ai", {"big:start1:1", "big:start2:2", "big:start3:3", "big:start4:4", "big:start5:1", "big:start6:2",
                   "big:start7:3", "big:start8:4"}},
      {405, "ang", {"big:start1:1", "big:start2:2", "big:start3:3", "big:start4:4", "big:start5:1",
                    "big:start6:2", "big:start7:3", "big:start8:4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    anims = AnimationLog{};
    audio.clearRecords();
    capture.clear();
    enter(c.lesson, 40);
    auto* s = scene<VoiceTone>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->accepted());
    watchAll(anims, *s, now());
    // The small letters drew their tone at build and hide from the start.
    for (const auto& small : s->smallLetters) EXPECT_FALSE(small->isVisible());
    EXPECT_TRUE(s->letter->isVisible());
    const bool simple = std::string(c.item) == "o";
    bool bigShown = true, smallShown = false;
    ASSERT_TRUE(runUntil([&] {
      // Leaves before reading visibility, so the flags keep the state of the last frame before
      // completion, when the second pass was on show.
      if (completions() > 0) return true;
      bigShown = s->letter->isVisible();
      smallShown = s->smallLetters[0]->isVisible() && s->smallLetters[3]->isVisible();
      return false;
    }, 30.0));
    EXPECT_EQ(bigShown, !simple);
    EXPECT_EQ(smallShown, simple);

    const auto starts = anims.entries();
    ASSERT_EQ(starts.size(), c.pairs.size());
    std::vector<std::string> toned;
    for (const auto& e : effects()) {
      // Keeps only paths that begin with the tone folder, since other effects would upset the
      // pairing by index.
      if (e.path.rfind("sound/tone/", 0) == 0) toned.push_back(e.path);
    }
    ASSERT_EQ(toned.size(), c.pairs.size());
    for (std::size_t k = 0; k < c.pairs.size(); ++k) {
      const std::string& want = c.pairs[k];
      // Takes what follows the last colon: "big:start6:2" gives tone 2.
      const std::string tone = want.substr(want.rfind(':') + 1);
      EXPECT_EQ(starts[k].display + ":" + starts[k].animation + ":" + tone, want);
      EXPECT_EQ(toned[k], PinyinNames::tonedSound(c.item, std::stoi(tone)));
      // Each tone is said once per pass, so the second half of the pairs looks for the second
      // start. For "er", k = 3 is tone 2 again, and its 2nd play is the one compared.
      EXPECT_NEAR(startOf(toned[k], k < c.pairs.size() / 2 ? 1 : 2), starts[k].at, 0.02) << "sound with animation";
      // The next pair comes at the animation's end (30 frames at 24 per second).
      if (k > 0) {
        EXPECT_NEAR(starts[k].at - starts[k - 1].at, 1.25, 0.05) << want;
      }
    }
    EXPECT_EQ(CourseMgr::getStepInfo().curStep, 5);
  }
}

TEST_F(VoiceToneTest, ABackgroundOfTwoIsDrawn) {
  std::set<std::string> seen;
  // The background is drawn anew on each entry, so the scene is entered up to twelve times, ending
  // early once two different pictures have turned up.
  for (int i = 0; i < 12 && seen.size() < 2; ++i) {
    enter(100, 40);
    seen.insert(scene<VoiceTone>()->background());
  }
  // Comparing whole sets also rejects a picture outside these two.
  EXPECT_EQ(seen, (std::set<std::string>{"pinyinCourse/step4/voicetone/a_bg1.png",
                                         "pinyinCourse/step4/voicetone/a_bg2.png"}));
}

TEST_F(VoiceToneTest, RefusedTypeLogsAndHandsBackOnceAFrameAfterEntry) {
  // One lesson for each refused type: 200 is an initial, 504 a whole syllable.
  for (int lesson : {200, 504}) {
    capture.clear();
    enter(lesson, 40);
    auto* s = scene<VoiceTone>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->accepted());
    // A refused scene has no letter, so code using it must ask accepted() first.
    EXPECT_EQ(s->letter, nullptr);
    EXPECT_EQ(linesContaining(std::string(VoiceTone::kRefusedLog) + (lesson == 200 ? "sm" : "zt")), 1);
    advance(0.1);
    EXPECT_EQ(completions(), 1);
    // The longer wait shows that the step is handed back once and not again on later frames.
    advance(5.0);
    EXPECT_EQ(completions(), 1);
  }
}

}  // namespace
