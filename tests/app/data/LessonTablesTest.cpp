/*
 * Checks the lesson tables in two ways: the shipped data against the expected rows and teaching
 * rules, and the loader against missing or malformed input. The data tests load from the package
 * under res/, then follow a lesson to its study order and from there to the templates of each
 * step. The error tests swap the search path for a temporary folder or pass JSON texts straight to
 * loadFromTexts. Tables, packages and search paths are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "app/data/LessonTables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/CourseData.h"
#include "app/utils/CodePackages.h"
#include "engine/fs/Files.h"
#include "engine/fs/SearchPaths.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/fs/Zip.h"
#include "engine/testing/Capture.h"

namespace {

// The items of the lessons in learning order (the tracing records follow it).
const char* const kItems[63] = {
    "a",  "o",  "e",  "i",   "u",   "v",   "b",  "p",  "m",  "f",  "d",   "t",  "n",   "l",  "g",  "k",
    "h",  "j",  "q",  "x",   "z",   "c",   "s",  "zh", "ch", "sh", "r",   "y",  "w",   "ai", "ei", "ui",
    "ao", "ou", "iu", "ie",  "ve",  "er",  "an", "en", "in", "un", "vn",  "ang", "eng", "ing", "ong", "zi",
    "ci", "si", "ri", "zhi", "chi", "shi", "yi", "wu", "yu", "ye", "yue", "yuan", "yin", "yun", "ying"};

// The bounds are tested in rising order, so each line needs only its upper limit: 404 is still
// qbym, 405 is already hbym, and everything from 500 on is zt.
std::string typeWord(int id) {
  if (id < 200) return "dym";
  if (id < 300) return "sm";
  if (id < 400) return "fym";
  if (id < 405) return "qbym";
  if (id < 500) return "hbym";
  return "zt";
}

bool between(int id, int lo, int hi) { return id >= lo && id <= hi; }

class LessonTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The search paths outlive the test, so they are kept here and put back in TearDown.
    saved_ = engine::fs::searchPaths().roots();
    engine::fs::searchPaths().set({"res/"});
    // Packages and tables left from an earlier test would hide whether load really reads the ones
    // under res/.
    CodePackages::clear();
    LessonTables::reset();
  }
  void TearDown() override {
    CodePackages::clear();
    LessonTables::reset();
    engine::fs::searchPaths().set(saved_);
  }

  std::vector<std::string> saved_;
};

TEST_F(LessonTablesTest, LoadsFromThePackageAndResetsTheCounters) {
  // The counters start at a value other than 0, so the zeros checked below can only come from
  // load.
  courseData() = CourseData{5, 5};
  ASSERT_TRUE(LessonTables::load());
  EXPECT_EQ(TempletConfig().size(), 23u);
  EXPECT_EQ(StudyOrders().size(), 63u);
  EXPECT_EQ(CourseConfig().size(), 63u);
  EXPECT_EQ(courseData().learnIndex, 0);
  EXPECT_EQ(courseData().cardIndex, 0);
  ASSERT_TRUE(findTemplet(30));
  EXPECT_EQ(findTemplet(30)->path, "pinyinCourse.step3.Writing");
  // An unknown id gives a null pointer, which is why other lookups are asserted before their
  // fields are read.
  EXPECT_EQ(findTemplet(99), nullptr);
  ASSERT_TRUE(findCourse(515));
  EXPECT_EQ(findCourse(515)->content, "ying");
}

// A program uses only the package for its own pointer size, so stale data in the other one would
// not show up in the loading tests. Both are therefore compared with the sources byte by byte.
TEST_F(LessonTablesTest, BothPackagesHoldExactlyTheTableSources) {
  std::vector<std::string> sources;
  auto listing = engine::fs::listFolder("app/data");
  ASSERT_TRUE(listing) << listing.error();
  for (const auto& entry : *listing) {
    // The name carries the folder used inside the archive; the source on disk is the same name
    // under app/.
    if (entry.name.ends_with(".json")) sources.push_back("data/" + entry.name);
  }
  for (const char* package : {"res/game32.zip", "res/game64.zip"}) {
    auto archive = engine::fs::ZipArchive::open(package);
    ASSERT_TRUE(archive) << archive.error();
    for (const auto& name : sources) {
      auto packed = archive->read(name);
      ASSERT_TRUE(packed) << package << " lacks " << name << ": run tools/package/build.py";
      EXPECT_EQ(*packed, *engine::fs::readFile("app/" + name))
          << package << ": " << name << " is out of date: run tools/package/build.py";
    }
  }
}

TEST_F(LessonTablesTest, TemplatesAreTheTwentyThreeInOrder) {
  ASSERT_TRUE(LessonTables::load());
  struct Row {
    int id;
    std::string name;
    std::string path;
    // The table records are copied into this type so that whole rows can be compared with one ==.
    bool operator==(const Row&) const = default;
  };
  // The ids 70 to 73 have paths under step6 as well, so the folder cannot be worked out from the
  // first digit of the id.
  const std::vector<Row> expected = {
      {10, "摘苹果", "pinyinCourse.step1.PickApple"},
      {11, "挖沙", "pinyinCourse.step1.washa"},
      {12, "捕鱼", "pinyinCourse.step1.catchFish"},
      {13, "迷宫", "pinyinCourse.step1.migong"},
      {14, "搭积木", "pinyinCourse.step1.dajimu"},
      {15, "摘香梨", "pinyinCourse.step1.PickPear"},
      {20, "苹果篮子", "pinyinCourse.step2.SoundRecord"},
      {21, "沙滩船", "pinyinCourse.step2.washaShip"},
      {22, "香梨篮子", "pinyinCourse.step2.pearBasket"},
      {30, "描红", "pinyinCourse.step3.Writing"},
      {40, "认识声调", "pinyinCourse.step4.VoiceTone"},
      {41, "翻牌模板", "pinyinCourse.step4.openCard"},
      {50, "声调过山车", "pinyinCourse.step5.RollerCoaster"},
      {51, "声调小汽车", "pinyinCourse.step5.smallCar"},
      {52, "声调滑雪", "pinyinCourse.step5.Skiing"},
      {60, "打气球", "pinyinCourse.step6.BalloonShooting"},
      {61, "放烟花", "pinyinCourse.step6.YanHua"},
      {62, "过桥", "pinyinCourse.step6.CrossBridge"},
      {63, "榨水果", "pinyinCourse.step6.Fruit"},
      {70, "礼盒", "pinyinCourse.step6.GiftBox"},
      {71, "弹弓", "pinyinCourse.step6.Slingshot"},
      {72, "钓鱼", "pinyinCourse.step6.Fishing"},
      {73, "饼干", "pinyinCourse.step6.Biscuit"},
  };
  std::vector<Row> actual;
  for (const auto& t : TempletConfig()) actual.push_back(Row{t.id, t.name, t.path});
  // The loop below indexes both lists by the expected size, so a shorter table has to stop the
  // test here.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "row " << i << ": " << actual[i].id << " " << actual[i].name << " "
                                      << actual[i].path;
  }
  EXPECT_EQ(findTemplet(73)->name, "饼干");
}

TEST_F(LessonTablesTest, LessonsInLearningOrderWithTheirIds) {
  ASSERT_TRUE(LessonTables::load());
  struct Block {
    // Both ends of a block are included and count from 1. Ids run on from firstId: place 45 lies
    // in the block that starts at 44 with 405, so its id is 406.
    int first, last, firstId;
    const char* type;
  };
  const Block blocks[] = {{1, 6, 100, "dym"},    {7, 29, 200, "sm"},   {30, 38, 300, "fym"},
                          {39, 43, 400, "qbym"}, {44, 47, 405, "hbym"}, {48, 63, 500, "zt"}};
  std::set<int> ids;
  for (const auto& block : blocks) {
    for (int p = block.first; p <= block.last; ++p) {
      // Learning places start at 1 and the list at 0, so place 1 is entry 0.
      const CourseRecord& c = CourseConfig()[p - 1];
      EXPECT_EQ(c.studyOrdeId, p);
      EXPECT_EQ(c.content, kItems[p - 1]) << p;
      EXPECT_EQ(c.id, block.firstId + (p - block.first)) << c.content;
      EXPECT_EQ(typeWord(c.id), block.type) << c.content;
      ids.insert(c.id);
    }
  }
  // The set drops duplicates, so 63 entries prove that no two lessons share an id.
  EXPECT_EQ(ids.size(), 63u);
  EXPECT_EQ(findCourse(404)->content, "vn");
  EXPECT_EQ(findCourse(405)->content, "ang");
}

TEST_F(LessonTablesTest, TheFirstFiveStudyOrdersAsGiven) {
  ASSERT_TRUE(LessonTables::load());
  // Each inner list is one step. The last holds two templates, one from the sixties and one from
  // the seventies, as in {60, 70}.
  const std::vector<StudyStep> given[5] = {
      {{10}, {20}, {30}, {40}, {50}, {60, 70}}, {{11}, {21}, {30}, {40}, {51}, {61, 73}},
      {{12}, {22}, {30}, {40}, {52}, {62, 72}}, {{13}, {21}, {30}, {40}, {51}, {63, 73}},
      {{14}, {20}, {30}, {40}, {50}, {60, 70}}};
  for (int id = 1; id <= 5; ++id) {
    ASSERT_TRUE(findStudyOrder(id));
    EXPECT_EQ(findStudyOrder(id)->order, given[id - 1]) << id;
  }
}

// Walks from each lesson to its order and checks the steps by category: six steps in general,
// seven for nasal finals, whose additional sixth step is template 41. The ids met on the way are
// collected for the check at the end.
TEST_F(LessonTablesTest, EveryStudyOrderFollowsTheRules) {
  ASSERT_TRUE(LessonTables::load());
  std::set<int> reached;
  for (const CourseRecord& course : CourseConfig()) {
    SCOPED_TRACE(course.content);
    const StudyOrder* order = findStudyOrder(course.studyOrdeId);
    ASSERT_TRUE(order);
    const auto& steps = order->order;
    const std::string type = typeWord(course.id);
    const bool nasal = type == "qbym" || type == "hbym";
    ASSERT_EQ(steps.size(), nasal ? 7u : 6u);
    // The last step is left out here, because it holds two templates and is checked on its own
    // below.
    for (std::size_t s = 0; s + 1 < steps.size(); ++s) {
      ASSERT_EQ(steps[s].size(), 1u) << "only the last step holds a list";
      ASSERT_TRUE(findTemplet(steps[s][0])) << steps[s][0];
      reached.insert(steps[s][0]);
    }
    EXPECT_TRUE(between(steps[0][0], 10, 15));
    EXPECT_TRUE(between(steps[1][0], 20, 22));
    EXPECT_EQ(steps[2][0], 30);
    const int step4 = steps[3][0];
    // A nasal final passes with either template, so its category is accepted in both branches
    // below; the other categories are tied to one of the two.
    ASSERT_TRUE(step4 == 40 || step4 == 41);
    // VoiceTone takes the finals, openCard the initials, whole syllables and nasal finals.
    if (step4 == 40) {
      EXPECT_TRUE(type == "dym" || type == "fym" || nasal) << type;
    } else {
      EXPECT_TRUE(type == "sm" || type == "zt" || nasal) << type;
    }
    EXPECT_TRUE(between(steps[4][0], 50, 52));
    if (nasal) {
      EXPECT_EQ(steps[5][0], 41) << "the sixth step of a nasal final";
    }
    const StudyStep& last = steps.back();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_TRUE(between(last[0], 60, 63));
    EXPECT_TRUE(between(last[1], 70, 73));
    reached.insert(last.begin(), last.end());
  }
  std::set<int> all;
  for (const auto& t : TempletConfig()) all.insert(t.id);
  // Equal sets work in both directions: no template is left unused, and no lesson names an id that
  // the table lacks.
  EXPECT_EQ(reached, all) << "every template is played by some lesson";
  EXPECT_EQ(StudyOrders().size(), CourseConfig().size());
}

// Three failures in turn: no package, a file that is not an archive, and a proper archive with one
// bad row. Each must make load return false and log one error.
TEST_F(LessonTablesTest, MissingOrBrokenPackageIsAClearError) {
  engine::fs::TemporaryFolder folder;
  // With the temporary folder as the only root, the real package under res/ can no longer be
  // found.
  engine::fs::searchPaths().set({folder.path()});
  {
    engine::testing::Capture capture;
    EXPECT_FALSE(LessonTables::load());
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].message.find("game"), std::string::npos) << capture.errors()[0].message;
  }
  // The package name follows the pointer size: 8 bytes means game64.zip, otherwise game32.zip.
  // Writing the other name would only repeat the missing-file case.
  const std::string package = folder / (sizeof(void*) == 8 ? "game64.zip" : "game32.zip");
  ASSERT_TRUE(engine::fs::writeFile(package, "not a zip"));
  {
    engine::testing::Capture capture;
    EXPECT_FALSE(LessonTables::load());
    EXPECT_EQ(capture.errors().size(), 1u);
  }
  // The template text is a valid empty list, so the only fault is the "x" among the numbers of the
  // first study order.
  ASSERT_TRUE(engine::fs::writeZip(package, {{"data/TempletConfig.json", "[]"},
                                             {"data/StudyOrders.json", R"([{"id": 1, "order": [10, "x"]}])"},
                                             {"data/CourseConfig.json", "[]"}}));
  {
    engine::testing::Capture capture;
    EXPECT_FALSE(LessonTables::load());
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].message.find("StudyOrders row 1"), std::string::npos)
        << capture.errors()[0].message;
  }
  // After the failed loads the tables stay empty, with no partly read data in them.
  EXPECT_TRUE(CourseConfig().empty());
}

// Messages count rows from 1 and name the field at fault. An id given as the text "10" is refused
// and not converted to a number.
TEST_F(LessonTablesTest, MalformedRowsAreNamed) {
  const std::pair<const char*, const char*> bad[] = {
      {R"({"id": 1})", "TempletConfig: not a list"},
      {R"([{"id": "10", "name": "x", "path": "p"}])", "TempletConfig row 1: `id`"},
      {R"([{"id": 10, "name": "x"}])", "TempletConfig row 1: `path`"},
      {R"([3])", "TempletConfig row 1: not a record"},
      {R"([{"id": 10, "name": "x", "path": "p"})", "TempletConfig: not JSON"},
  };
  for (auto [templets, message] : bad) {
    const std::string problem = LessonTables::loadFromTexts(templets, "[]", "[]");
    EXPECT_NE(problem.find(message), std::string::npos) << problem;
  }
  // Position 0 means the message begins with the table and row; here an order without any step is
  // refused.
  EXPECT_EQ(LessonTables::loadFromTexts("[]", R"([{"id": 1, "order": []}])", "[]").find("StudyOrders row 1"), 0u);
  EXPECT_EQ(LessonTables::loadFromTexts("[]", "[]", R"([{"id": 100, "content": "a"}])"),
            "CourseConfig row 1: `studyOrdeId` is not a whole number");
}

}  // namespace
