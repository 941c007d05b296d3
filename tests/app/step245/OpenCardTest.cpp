// Step 4's word cards: the card set and its slots per lesson, the card
// timeline on the sounds' and animations' ends, the log line per card, and
// the refusal of simple and compound finals.
#include <algorithm>

#include "Step245Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step4/openCard.h"
#include "app/utils/PinyinNames.h"
#include "engine/fs/Files.h"
#include "engine/ui/ImageView.h"

namespace {

class OpenCardTest : public Step245Test {
 protected:
  // Reads only what has been recorded, so the run must be over and the display must have been
  // watched under the name "cards".
  void expectCardTimeline(const std::string& item, int cards);
};

// Gives an empty string when there is no display or the slot holds no image view, so a comparison
// fails with a readable message instead of crashing.
std::string slotImage(const SkeletonAnimMgr::DisplayPtr& display, const std::string& slot) {
  auto* image = display ? dynamic_cast<engine::ui::ImageView*>(display->getSlotDisplayNode(slot)) : nullptr;
  return image ? image->getImage() : "";
}

TEST_F(OpenCardTest, CardSetAndSlotsPerLesson) {
  // The rows cover the three armatures. "ri" has a single card, so its armature lacks the slots of
  // the later cards, and `unfilled` checks that they are absent, not merely empty.
  const struct {
    int lesson;
    const char* item;
    const char* armature;
    int cards;
    std::vector<std::pair<std::string, std::string>> slots;  // a few slots and their pictures
    std::vector<std::string> unfilled;
  } cases[] = {
      {200, "b", "sm4", 4,
       {{"pinyin_3_ym", "py/b3_1.png"}, {"pinyin_3_sm", "py/b3.png"}, {"pinyin_3a_ym", "py/b3_1.png"},
        {"pinyin_3a_sm", "py/b3.png"}, {"pinyin_1_tu", "pic/b1.png"}, {"pinyin_4_py", "py_zuci/b4_1.png"},
        {"pinyin_4_zi", "py_zuci/b4.png"}},
       {}},
      {400, "an", "sm4", 4, {{"pinyin_3a_ym", "py/an3_1.png"}, {"pinyin_2_sm", "py/an2.png"}}, {}},
      {504, "zhi", "zt4", 4,
       {{"pinyin_3a", "py/zhi3.png"}, {"pinyin_1", "py/zhi1.png"}, {"pinyin_2_tu", "pic/zhi2.png"},
        {"pinyin_4_zi", "py_zuci/zhi4.png"}},
       {}},
      {503, "ri", "zt1", 1, {{"pinyin_1", "py/ri1.png"}, {"pinyin_1_tu", "pic/ri1.png"}}, {"pinyin_3a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    enter(c.lesson, 41);
    auto* s = scene<openCard>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->letter, nullptr);
    EXPECT_EQ(s->letter->getArmatureName(), c.armature);
    EXPECT_EQ(s->cardCnt, c.cards);
    for (const auto& [slot, picture] : c.slots) {
      EXPECT_EQ(slotImage(s->letter, slot), std::string(openCard::kPictureFolder) + picture) << slot;
    }
    for (const auto& slot : c.unfilled) EXPECT_FALSE(s->letter->hasSlot(slot)) << slot;
    // The table names only a few slots. This loop walks the full list the scene itself works from,
    // so a slot left empty is found even if the table does not mention it.
    for (const auto& [slot, picture] : openCard::slotPictures(c.item, openCard::cardSetFor(c.item, s->courseName))) {
      EXPECT_NE(slotImage(s->letter, slot), "") << slot << " is empty";
    }
  }
}

// Card c's first sound with "c a"; "c b" 1 s after it ends; the second sound
// as "c b" ends; "c e" 2 s after that; the next card as "c e" ends.
void OpenCardTest::expectCardTimeline(const std::string& item, int cards) {
  const AnimationLog& log = anims;
  for (int c = 1; c <= cards; ++c) {
    SCOPED_TRACE("card " + std::to_string(c));
    const std::string card = "start" + std::to_string(c);
    // Each card owns two sounds in sequence: card 1 has 1 and 2, card 3 has 5 and 6.
    const std::string first = PinyinNames::wordCardSound(item, 2 * c - 1);
    const std::string second = PinyinNames::wordCardSound(item, 2 * c);
    const double a = log.startOf("cards", card + "a");
    // A missing animation is reported as -1. Stopping here keeps the sums below from being
    // measured from that value.
    ASSERT_GE(a, 0);
    EXPECT_NEAR(startOf(first), a, 0.02);
    const double b = log.startOf("cards", card + "b");
    // Counted from the start of the sound plus its measured length, so the expected time follows
    // the sound file and not a fixed figure.
    EXPECT_NEAR(b, startOf(first) + lengthOf(first) + 1.0, 0.15);
    const double cStart = log.startOf("cards", card + "c");
    // "b" takes 16/24 s, about 0.67 s. The same length is used for "e" below.
    EXPECT_NEAR(cStart, b + 16.0 / 24.0, 0.05) << "c waits for the end of b";
    EXPECT_NEAR(startOf(second), cStart, 0.02) << "the second sound starts as b ends";
    const double e = log.startOf("cards", card + "e");
    EXPECT_NEAR(e, startOf(second) + lengthOf(second) + 2.0, 0.15);
    // The last card has no successor and is followed by "start5". For "ri" that is directly after
    // card 1; for "b" it comes after card 4.
    const double next = log.startOf("cards", c < cards ? "start" + std::to_string(c + 1) + "a" : "start5");
    EXPECT_NEAR(next, e + 16.0 / 24.0, 0.05);
  }
}

TEST_F(OpenCardTest, CardsOpenOnTheSoundsAndAnimations) {
  const struct {
    int lesson;
    const char* item;
    int cards;
  } cases[] = {{200, "b", 4}, {503, "ri", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // The log, the sounds and the lines are all searched from their beginning, so entries of the
    // previous case would be found first if they stayed.
    anims = AnimationLog{};
    audio.clearRecords();
    capture.clear();
    enter(c.lesson, 41);
    auto* s = scene<openCard>();
    // The display exists only after enter(), so the watch starts here, before the frames that
    // runUntil polls.
    anims.watch("cards", s->letter);
    const double entered = now();
    ASSERT_TRUE(runUntil([&] { return completions() == 1; }, 80.0));
    EXPECT_NEAR(anims.startOf("cards", "start1a"), entered + 4.0, 0.05);
    expectCardTimeline(c.item, c.cards);
    std::vector<std::string> cardLines = linesStarting("lesson " + std::to_string(c.lesson) + ": card ");
    // Fatal, because the loop below indexes the lines by card.
    ASSERT_EQ(int(cardLines.size()), c.cards);
    for (int k = 0; k < c.cards; ++k) {
      EXPECT_EQ(cardLines[std::size_t(k)], "lesson " + std::to_string(c.lesson) + ": card " + std::to_string(k + 1));
    }
    int cardSounds = 0;
    // Each comparison adds 0 or 1, so this counts the card sounds alone: 8 for "b" and 2 for "ri".
    // Anything else the lesson plays is left out.
    for (const auto& e : effects()) cardSounds += e.path.find("/openCard/sound/") != std::string::npos;
    EXPECT_EQ(cardSounds, 2 * c.cards);
    // "start5" takes 30/24 s, which is 1.25 s, and runUntil stops as soon as the completion is
    // logged, so now() is that moment.
    EXPECT_NEAR(now(), anims.startOf("cards", "start5") + 30.0 / 24.0, 0.1) << "completion at the end of start5";
  }
}

// A syllable much longer than "a" and a word much shorter than "c": "f"
// and "d" are still replaced at the right moments.
TEST_F(OpenCardTest, ShortAndLongSoundsKeepTheOrder) {
  const std::string shadow = folder.path() + "shadow/";
  engine::fs::createFolder(shadow + "pinyinCourse/step4/openCard/sound");
  const std::string res = POPOLO_SOURCE_DIR "/res/";
  // b_1 becomes the longest sound of the set (the step-2 hint of "v"), b_2 the shortest.
  engine::fs::copyFile(res + "pinyinCourse/step2/sound/ren_v2.ogg", shadow + "pinyinCourse/step4/openCard/sound/b_1.ogg");
  engine::fs::copyFile(res + "sound/tone/a1.ogg", shadow + "pinyinCourse/step4/openCard/sound/b_2.ogg");
  shadowRes(shadow);
  enter(200, 41);
  auto* s = scene<openCard>();
  anims.watch("cards", s->letter);
  ASSERT_TRUE(runUntil([&] { return completions() == 1; }, 80.0));
  // Only the order is checked. lengthOf measures the files in res and not the shadow copies, so
  // the timeline helper would expect the wrong times here.
  const auto seq = anims.sequence();
  const auto open = std::find(seq.begin(), seq.end(), "cards:start1a");
  // If "start1a" never played, `open` is the end and the distance is 0, so the test stops before
  // copying six entries that do not exist.
  ASSERT_GE(seq.end() - open, 6);
  const std::vector<std::string> first(open, open + 6);
  EXPECT_EQ(first, (std::vector<std::string>{"cards:start1a", "cards:start1f", "cards:start1b", "cards:start1c",
                                             "cards:start1d", "cards:start1e"}));
}

TEST_F(OpenCardTest, RefusedTypeLogsAndHandsBackOnceAFrameAfterEntry) {
  // Lesson 100 is "dym" and lesson 300 is "fym"; the refusal line ends with that type.
  for (int lesson : {100, 300}) {
    capture.clear();
    enter(lesson, 41);
    auto* s = scene<openCard>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->letter, nullptr);
    EXPECT_EQ(s->cardCnt, 0);
    // The refusal is already logged when enter() returns, after a single frame, while the step is
    // handed back shortly after. The further 5 s would show a second completion.
    EXPECT_EQ(linesContaining(std::string(openCard::kRefusedLog) + (lesson == 100 ? "dym" : "fym")), 1);
    advance(0.1);
    EXPECT_EQ(completions(), 1);
    advance(5.0);
    EXPECT_EQ(completions(), 1);
  }
}

}  // namespace
