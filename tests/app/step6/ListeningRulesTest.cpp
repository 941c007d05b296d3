// The rules the eight listening games share, as tables over the items whose
// sound sets differ: the questions, the options' pictures and sounds, the
// targets of the one-question games and the initials on offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/pinyinCourse/step6/ListeningRules.h"
#include "engine/base/Random.h"

namespace {

using ListeningRules::Lesson;
using ListeningRules::Option;

// One lesson with its expected results. Where a tone's syllable differs from the lesson's content
// it is a substitute, so that tone is missing from targets: for "er", tone 1 is "ei" and the
// targets are 2, 3 and 4.
struct Item {
  Lesson lesson;
  std::vector<int> questions;          // the multiset of the four questions, sorted
  std::vector<int> targets;            // tones a one-question game may show
  std::vector<std::string> syllables;  // the option syllable of tones 1 to 4
  std::vector<int> balloons;           // the twelve balloon tones, sorted
};

// Lists each tone the given number of times in a row, so {1, 4} with 6 gives six 1s and then six
// 4s. The tones must be passed in ascending order, because the result is compared with sorted
// boards.
std::vector<int> repeat(std::initializer_list<int> tones, int times) {
  std::vector<int> out;
  for (int t : tones)
    for (int i = 0; i < times; ++i) out.push_back(t);
  return out;
}

// The rows range from four own tones ("a") through three ("er") and two ("yue") to one ("ri").
// Four questions are always asked, so fewer own tones mean repeats, up to tone 4 four times for
// "ri".
const std::vector<Item>& toneItems() {
  static const std::vector<Item> items = {
      {{100, "a", "dym"}, {1, 2, 3, 4}, {1, 2, 3, 4}, {"a", "a", "a", "a"}, repeat({1, 2, 3, 4}, 3)},
      {{101, "o", "dym"}, {1, 2, 3, 4}, {1, 2, 3, 4}, {"o", "o", "o", "o"}, repeat({1, 2, 3, 4}, 3)},
      {{308, "er", "fym"}, {2, 2, 3, 4}, {2, 3, 4}, {"ei", "er", "er", "er"}, repeat({2, 3, 4}, 4)},
      {{502, "si", "zt"}, {1, 1, 3, 4}, {1, 3, 4}, {"si", "ci", "si", "si"}, repeat({1, 3, 4}, 4)},
      {{500, "zi", "zt"}, {1, 1, 3, 4}, {1, 3, 4}, {"zi", "ci", "zi", "zi"}, repeat({1, 3, 4}, 4)},
      {{501, "ci", "zt"}, {1, 1, 2, 4}, {1, 2, 4}, {"ci", "ci", "si", "ci"}, repeat({1, 2, 4}, 4)},
      {{511, "yue", "zt"}, {1, 1, 4, 4}, {1, 4}, {"yue", "yun", "yun", "yue"}, repeat({1, 4}, 6)},
      {{503, "ri", "zt"}, {4, 4, 4, 4}, {4}, {"si", "ci", "zi", "ri"}, repeat({1, 2, 3, 4}, 3)},
  };
  return items;
}

// These lessons have no tones: the target tone is 0 and the option's initial decides what is
// right.
const std::vector<Lesson>& initialLessons() {
  static const std::vector<Lesson> lessons = {{200, "b", "sm"}, {217, "zh", "sm"}};
  return lessons;
}

// Works on a copy, so the caller keeps the drawn order, which the shuffle checks still need.
std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// For each item, 200 seeds must give the same multiset of tones, while the orders seen are
// collected to show that the shuffle really happens.
TEST(ListeningRules, QuestionsAreTheItemsQuizTonesShuffled) {
  for (const Item& item : toneItems()) {
    std::set<std::vector<int>> orders;
    for (int seed = 1; seed <= 200; ++seed) {
      engine::random::seed(seed);
      const std::vector<int> questions = ListeningRules::questionTones(item.lesson);
      ASSERT_EQ(sorted(questions), item.questions) << item.lesson.content;
      orders.insert(questions);
    }
    // Shuffled, not fixed: every item with two different tones gets several orders.
    if (std::set<int>(item.questions.begin(), item.questions.end()).size() > 1) {
      // A low bar next to what is possible: 1, 1, 4, 4 has 6 orders, 2, 2, 3, 4 has 12 and four
      // different tones have 24.
      EXPECT_GT(orders.size(), 2u) << item.lesson.content;
    }
    // Checks the table against itself: a question may only ask a tone that the item owns.
    for (int tone : item.questions)
      EXPECT_NE(std::find(item.targets.begin(), item.targets.end(), tone), item.targets.end())
          << item.lesson.content << " asks a tone it lacks";
  }
}

TEST(ListeningRules, OptionsCarryEachToneOnceAndOnlyTheTargetIsRight) {
  for (const Item& item : toneItems()) {
    for (int seed = 1; seed <= 50; ++seed) {
      engine::random::seed(seed);
      // The list of initials is empty because these are tone lessons, whose options are told apart
      // by tone alone.
      const auto options = ListeningRules::makeOptions(item.lesson, ListeningRules::optionTones(), {});
      ASSERT_EQ(options.size(), 4u);
      std::vector<int> tones;
      for (const Option& o : options) tones.push_back(o.tone);
      ASSERT_EQ(sorted(tones), (std::vector<int>{1, 2, 3, 4}));
      for (int target : item.questions) {
        // Exactly one option may match each asked tone. For "er" asked in tone 2, the option with
        // tone 2 is right, and the one with tone 1, showing "ei", must never be.
        int right = 0;
        for (const Option& o : options) {
          const bool isRight = ListeningRules::isRight(item.lesson, o, target);
          right += isRight;
          // A substitute never matches.
          if (item.syllables[o.tone - 1] != item.lesson.content) {
            EXPECT_FALSE(isRight) << item.lesson.content;
          }
        }
        EXPECT_EQ(right, 1) << item.lesson.content << " tone " << target;
      }
    }
  }
}

// Options go through the substitute syllable and targets use the lesson's own content. For "er",
// option tone 1 on sheet 1 is py_1/fym_ei1.png with sound/tone/ei1.ogg, while target tone 2 sounds
// sound/tone/er2.ogg.
TEST(ListeningRules, OptionPicturesAndSoundsGoThroughTheSubstitutes) {
  for (const Item& item : toneItems()) {
    const Lesson& l = item.lesson;
    for (int tone = 1; tone <= 4; ++tone) {
      const Option option{tone, {}};
      const std::string syllable = item.syllables[tone - 1] + std::to_string(tone);
      for (int sheet = 1; sheet <= 4; ++sheet) {
        EXPECT_EQ(ListeningRules::optionFrame(l, sheet, option),
                  "py_" + std::to_string(sheet) + "/" + l.courseName + "_" + syllable + ".png");
      }
      EXPECT_EQ(ListeningRules::optionSound(l, option), "sound/tone/" + syllable + ".ogg");
    }
    // Only own tones are tried here, since a substituted tone is never a target.
    for (int tone : item.targets) {
      EXPECT_EQ(ListeningRules::targetSound(l, tone), "sound/tone/" + l.content + std::to_string(tone) + ".ogg");
      EXPECT_EQ(ListeningRules::shownFrame(l, 4, tone),
                "py_4/" + l.courseName + "_" + l.content + std::to_string(tone) + ".png");
    }
  }
  EXPECT_EQ(ListeningRules::quizSheet(3), "pinyinCourse/step6/py_3");
}

TEST(ListeningRules, OneQuestionTargetsAreTheOwnTonesWithEqualChance) {
  constexpr int kDraws = 4000;
  for (const Item& item : toneItems()) {
    std::map<int, int> counts;
    // Seeded anew for each item, so the counts are the same on every run and do not depend on the
    // items before it.
    engine::random::seed(7);
    for (int i = 0; i < kDraws; ++i) ++counts[ListeningRules::drawTargetTone(item.lesson)];
    std::vector<int> drawn;
    for (const auto& [tone, n] : counts) {
      drawn.push_back(tone);
      const double expected = double(kDraws) / item.targets.size();
      // With four own tones each is expected 1000 times, give or take 120; with two, 2000 times,
      // give or take 240.
      EXPECT_NEAR(n, expected, expected * 0.12) << item.lesson.content << " tone " << tone;
    }
    // The map yields its keys in ascending order, so this compares directly with the sorted
    // targets. It fails both for an own tone never drawn and for a foreign tone drawn even once.
    EXPECT_EQ(drawn, item.targets) << item.lesson.content;
  }
}

TEST(ListeningRules, BalloonBoardsFollowTheItemsLists) {
  for (const Item& item : toneItems()) {
    engine::random::seed(3);
    const std::vector<int> board = ListeningRules::balloonTones(item.lesson);
    EXPECT_EQ(sorted(board), item.balloons) << item.lesson.content;
    for (int target : item.questions) {
      const int hits = ListeningRules::balloonHits(board, target);
      // Twelve balloons shared among the own tones give 6 for two tones, 4 for three and 3 for
      // four. "ri" has a single own tone but still gets 3, because its board also carries the
      // three substitutes.
      EXPECT_EQ(hits, item.lesson.content == "yue" ? 6 : item.targets.size() == 3 ? 4 : 3) << item.lesson.content;
    }
  }
  // The "ri" board shows si1, ci2, zi3 and ri4, three each.
  const Lesson ri{503, "ri", "zt"};
  std::multiset<std::string> labels;
  for (int tone : ListeningRules::balloonTones(ri)) labels.insert(ListeningRules::optionFrame(ri, 2, {tone, {}}));
  EXPECT_EQ(labels.count("py_2/zt_si1.png"), 3u);
  EXPECT_EQ(labels.count("py_2/zt_ri4.png"), 3u);
}

TEST(ListeningRules, InitialLessonsOfferFourInitialsWithTheOwnOneRight) {
  for (const Lesson& l : initialLessons()) {
    // The own initial goes in last, so the check on the first places below can tell whether the
    // shuffle moves it.
    const std::vector<std::string> smTitle = {"p", "m", "f", l.content};
    std::set<std::string> firsts;
    for (int seed = 1; seed <= 100; ++seed) {
      engine::random::seed(seed);
      const auto initials = ListeningRules::shuffledInitials(smTitle);
      // Compared as multisets: the shuffle may change the order but must not lose or double an
      // initial.
      ASSERT_EQ(std::multiset<std::string>(initials.begin(), initials.end()),
                std::multiset<std::string>(smTitle.begin(), smTitle.end()));
      firsts.insert(initials.front());
      const auto options = ListeningRules::makeOptions(l, ListeningRules::optionTones(), initials);
      int right = 0;
      std::set<std::string> shown;
      for (const Option& o : options) {
        // In an initial lesson the option's tone is only a place from 1 to 4 in the shuffled list,
        // hence the minus one.
        EXPECT_EQ(o.initial, initials[o.tone - 1]);
        shown.insert(o.initial);
        right += ListeningRules::isRight(l, o, 0);
        EXPECT_EQ(ListeningRules::optionFrame(l, 1, o), "py_1/sm_" + o.initial + ".png");
        EXPECT_EQ(ListeningRules::optionSound(l, o), "sound/tone/" + o.initial + ".ogg");
      }
      EXPECT_EQ(shown.size(), 4u);
      EXPECT_EQ(right, 1);
    }
    // Over 100 seeds each of the four initials must have come first at least once.
    EXPECT_EQ(firsts.size(), 4u) << "the own initial is not always last";
    EXPECT_EQ(ListeningRules::targetSound(l, 0), "sound/tone/" + l.content + ".ogg");
    EXPECT_EQ(ListeningRules::shownFrame(l, 4, 0), "py_4/sm_" + l.content + ".png");
    EXPECT_EQ(ListeningRules::drawTargetTone(l), 0);
    engine::random::seed(5);
    EXPECT_EQ(sorted(ListeningRules::balloonTones(l)), repeat({1, 2, 3, 4}, 3));
  }
}

// Runs whole games through the sheet. With wrong picks 2, 0, 1, 0 the scores are 0, 1, 0, 1: a
// wrong pick costs its own question the point, however many there were.
TEST(ListeningRules, AnswerSheetScoresEachQuestionOnceAndStopsWhenClosed) {
  struct Case {
    const char* name;
    std::vector<int> wrongsPerQuestion;
    std::vector<int> scores;
  };
  const std::vector<Case> cases = {
      {"right at once", {0, 0, 0, 0}, {1, 1, 1, 1}},
      {"wrong then right, the next starts at 0", {2, 0, 1, 0}, {0, 1, 0, 1}},
      {"one question", {3}, {0}},
  };
  for (const Case& c : cases) {
    std::vector<int> appended;
    // The callback writes into appended by reference, so that vector is declared first and
    // outlives the sheet.
    ListeningRules::AnswerSheet sheet([&](int s) { appended.push_back(s); });
    for (int wrongs : c.wrongsPerQuestion) {
      // Checked before each question, so it also proves that scoring set the count back to 0.
      EXPECT_EQ(sheet.wrongTime(), 0) << c.name;
      for (int i = 0; i < wrongs; ++i) sheet.wrongPick();
      sheet.scoreQuestion();
    }
    EXPECT_EQ(appended, c.scores) << c.name;
    sheet.close();
    // A closed sheet answers -1 and must not call the callback, which the unchanged size below
    // confirms.
    EXPECT_EQ(sheet.scoreQuestion(), -1) << c.name;
    EXPECT_EQ(appended.size(), c.scores.size()) << c.name << ": scored after closing";
  }
}

}  // namespace
