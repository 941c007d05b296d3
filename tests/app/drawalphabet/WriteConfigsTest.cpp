/*
 * Checks the table of tracing records from two sides. The packaged table is walked lesson by
 * lesson and compared with the stroke and dot numbers kept here; small JSON tables written in the
 * tests show which rule a broken record is reported under. Records are reached by a position
 * counted from 1: at() gives null for one that is absent or rejected, and problemAt() then tells
 * why. The loaded table is shared state, so the packaged fixture and the broken-record test reset
 * it when they are done.
 */
#include "app/drawalphabet/config/WriteConfigs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/data/LessonTables.h"
#include "app/utils/CodePackages.h"
#include "engine/fs/SearchPaths.h"
#include "engine/testing/Capture.h"
#include "tests/support/CaseNames.h"

namespace {

using engine::codec::Json;

class PackagedWriteConfigs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything that can fail: gtest runs TearDown even after a fatal failure in
    // SetUp, and TearDown puts these roots back.
    saved_ = engine::fs::searchPaths().roots();
    engine::fs::searchPaths().set({"res/"});
    CodePackages::clear();
    ASSERT_TRUE(LessonTables::load());
    ASSERT_TRUE(WriteConfigs::load());
  }
  void TearDown() override {
    CodePackages::clear();
    LessonTables::reset();
    WriteConfigs::reset();
    engine::fs::searchPaths().set(saved_);
  }
  std::vector<std::string> saved_;
};

// Strokes of the school letter forms and which of them are dots.
const std::map<char, int> kStrokes = {{'a', 2}, {'o', 1}, {'e', 1}, {'i', 2}, {'u', 2}, {'v', 4}, {'b', 2},
                                      {'p', 2}, {'m', 3}, {'f', 2}, {'d', 2}, {'t', 2}, {'n', 2}, {'l', 1},
                                      {'g', 2}, {'k', 2}, {'h', 2}, {'j', 2}, {'q', 2}, {'x', 2}, {'z', 1},
                                      {'c', 1}, {'s', 1}, {'r', 2}, {'y', 2}, {'w', 2}};
// Stroke numbers count from 1 within the letter, so 'v' has its dots as strokes 3 and 4.
const std::map<char, std::vector<int>> kDots = {{'i', {2}}, {'v', {3, 4}}, {'j', {2}}};

TEST_F(PackagedWriteConfigs, EveryLessonFindsItsRecordAndEveryRecordKeepsTheRules) {
  int dots = 0, strokes = 0;
  for (const CourseRecord& lesson : CourseConfig()) {
    SCOPED_TRACE(lesson.content);
    const WriteRecord* r = WriteConfigs::at(WriteConfigs::positionFor(lesson.studyOrdeId));
    // Stops the test here, because the checks below dereference the record.
    ASSERT_NE(r, nullptr) << WriteConfigs::problemAt(lesson.studyOrdeId);
    EXPECT_EQ(r->spellChar, lesson.content);
    EXPECT_EQ(WriteConfigs::checkRecord(*r), "");
    int want = 0;
    std::vector<int> wantDots;
    for (char c : r->spellChar) {
      // Dots are shifted by the strokes of the letters before them, so this must run before want
      // grows. In "ai", 'a' brings want to 2, and the dot of 'i' becomes stroke 2 + 2 = 4 of 4.
      for (int d : kDots.count(c) ? kDots.at(c) : std::vector<int>{}) wantDots.push_back(want + d);
      want += kStrokes.at(c);
    }
    EXPECT_EQ(r->drawNum, want);
    std::vector<int> haveDots;
    for (int k = 0; k < r->drawNum; ++k) {
      // A stroke with a single check point is a dot; k + 1 turns the index into a stroke number
      // comparable with wantDots.
      if (r->checkPos[static_cast<std::size_t>(k)].size() == 1) haveDots.push_back(k + 1);
    }
    EXPECT_EQ(haveDots, wantDots);
    dots += static_cast<int>(haveDots.size());
    strokes += r->drawNum;
    const engine::Color3B ink = r->spellChar == "e" ? engine::Color3B{254, 88, 168} : engine::Color3B{254, 88, 68};
    EXPECT_EQ(r->writeColor, ink);
    // The first three lessons have no line height of their own; the later ones must have one.
    EXPECT_EQ(r->lineGridPosY.has_value(), lesson.studyOrdeId > 3);
    if (r->spellChar == "b" || r->spellChar == "p") {
      EXPECT_EQ(r->penType, Json::array({r->spellChar, 150}));
    }
  }
  // The loop would also pass over an empty or shortened lesson list; these totals catch that, and
  // they change whenever a lesson is added or removed.
  EXPECT_EQ(dots, 25);
  EXPECT_EQ(strokes, 209);
}

TEST_F(PackagedWriteConfigs, AnAbsentOrLowIndexTakesRecordOne) {
  EXPECT_EQ(WriteConfigs::positionFor(0), 1);
  EXPECT_EQ(WriteConfigs::positionFor(-3), 1);
  EXPECT_EQ(WriteConfigs::at(WriteConfigs::positionFor(0))->spellChar, "a");
  // Position 63 is the last record, so 64 is the first one past the end.
  EXPECT_EQ(WriteConfigs::at(63)->spellChar, "ying");
  EXPECT_EQ(WriteConfigs::at(64), nullptr);
  EXPECT_NE(WriteConfigs::problemAt(64).find("no record 64"), std::string::npos);
}

// A valid two-stroke record that the other tests damage in one place: a vertical line, then a dot.
// The dot's guide point (103, 504) lies 5 from its check point (100, 500); the broken case moves
// it to (110, 504), about 10.8 away.
Json goodRecord() {
  return Json::parse(R"({"spellChar": "i", "drawNum": 2, "penType": [90, 100], "writeColor": [254, 88, 68],
    "drawPoint": [100, 300], "fruit": {"scale": 1.2, "type": 4}, "lineGridPosY": 441,
    "starPos": [[[92, 440], [92, 60]], [[103, 504]]], "checkPos": [[[100, 440], [100, 60]], [[100, 500]]]})");
}

struct BrokenCase {
  const char* what;
  const char* pointer;  // JSON pointer of the field to change
  const char* value;    // JSON text, or "" to remove the field
  const char* rule;     // part of the reported problem
};

class BrokenRecords : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecords, AreReportedByRecordAndRuleAndKeptOut) {
  const auto& c = GetParam();
  Json broken = goodRecord();
  const Json::json_pointer where(c.pointer);
  // Tests the first character, so an empty text selects removal.
  if (*c.value) {
    broken[where] = Json::parse(c.value);
  } else {
    // Pointer parts are strings: "/starPos/0/1" has an array as parent and needs its last part as
    // a number, while "/spellChar" is erased by key.
    Json& parent = broken[where.parent_pointer()];
    if (parent.is_array()) {
      parent.erase(std::stoul(where.back()));
    } else {
      parent.erase(where.back());
    }
  }
  // The good record comes first to show that a broken neighbour does not take it out of the table.
  Json list = Json::array({goodRecord(), broken});
  // Must exist before the load, because the problem is logged while loading.
  engine::testing::Capture capture;
  // One broken record does not make the load fail; its problem is kept under its position.
  ASSERT_EQ(WriteConfigs::loadFromText(list.dump()), "");
  EXPECT_NE(WriteConfigs::at(1), nullptr);
  EXPECT_EQ(WriteConfigs::at(2), nullptr) << c.what;
  EXPECT_NE(WriteConfigs::problemAt(2).find("WriteConfigs record 2"), std::string::npos);
  EXPECT_NE(WriteConfigs::problemAt(2).find(c.rule), std::string::npos) << WriteConfigs::problemAt(2);
  EXPECT_TRUE(capture.logged(c.rule));
  WriteConfigs::reset();
}

// Each case changes one field. Removing "/starPos/0/1", for example, leaves one guide point
// against two check points, which is reported as rule 2.
INSTANTIATE_TEST_SUITE_P(
    WriteConfigs, BrokenRecords,
    ::testing::Values(BrokenCase{"stroke lists shorter than drawNum", "/drawNum", "3", "rule 1"},
                      BrokenCase{"guide and check points differ in number", "/starPos/0/1", "", "rule 2"},
                      BrokenCase{"dot guide point too far", "/starPos/1/0", "[110, 504]", "rule 3"},
                      BrokenCase{"segment of length 0", "/checkPos/0/1", "[100, 440]", "rule 5"},
                      BrokenCase{"penType list of the wrong length", "/penType", "[90]", "rule 6"},
                      BrokenCase{"penType of another kind", "/penType", "\"x\"", "neither a number nor a list"},
                      BrokenCase{"fruit type outside 1-9", "/fruit/type", "10", "fruit.type"},
                      BrokenCase{"a point of three numbers", "/checkPos/0/0", "[1, 2, 3]", "not a point"},
                      BrokenCase{"no spellChar", "/spellChar", "", "spellChar"}),
    testsupport::ByName());

TEST(WriteConfigs, FirstStrokeDotBreaksRuleFour) {
  Json r = goodRecord();
  // Both lists are swapped together, so each stroke keeps matching points and only the order, dot
  // first, is wrong.
  r["starPos"] = Json::parse("[[[103, 504]], [[92, 440], [92, 60]]]");
  r["checkPos"] = Json::parse("[[[100, 500]], [[100, 440], [100, 60]]]");
  EXPECT_NE(WriteConfigs::parseRecord(r).problem.find("rule 4"), std::string::npos);
}

TEST(WriteConfigs, ATableThatIsNotAListLoadsNothing) {
  // Valid JSON of the wrong kind here, and text that does not parse at all below; both must return
  // a problem.
  EXPECT_NE(WriteConfigs::loadFromText("{}"), "");
  EXPECT_NE(WriteConfigs::loadFromText("[{"), "");
}

TEST(WriteConfigs, RecordsGoBackToTheTableNotation) {
  // Goes from JSON to a record and back, so a change to the notation has to be made in both
  // parseRecord and toJson.
  auto parsed = WriteConfigs::parseRecord(goodRecord());
  ASSERT_TRUE(parsed.record) << parsed.problem;
  Json back = WriteConfigs::toJson(*parsed.record);
  EXPECT_EQ(back["checkPos"], goodRecord()["checkPos"]);
  EXPECT_EQ(back["writeColor"], goodRecord()["writeColor"]);
  EXPECT_EQ(back["lineGridPosY"], 441);
}

}  // namespace
