/*
 * Pins down helpers that treat a Json value as either a list or a record, mostly through tables of
 * inputs and expected results. Lists are addressed by zero-based position and records by name,
 * both carried in the variant Key, and a key of the wrong kind simply finds nothing. Copying and
 * collecting helpers return a new value, while the removal helpers change their argument in place.
 * Scalars are mostly tolerated as empty containers, but mixing a list with a record in a copy
 * throws.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/utils/StructuredHelpers.h"
#include "engine/base/Random.h"
#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/testing/Capture.h"

namespace {

using helpers::Json;
using helpers::Key;

TEST(StructuredHelpers, TheSharedEmptyRecordRefusesWrites) {
  const auto& shared = helpers::empty();
  EXPECT_TRUE(static_cast<const Json&>(shared).is_object());
  EXPECT_TRUE(shared.value().empty());
  // Reading a missing name yields null and must not create the entry, as the emptiness check at
  // the end confirms.
  EXPECT_TRUE(shared["anything"].is_null());
  EXPECT_THROW(shared.set("a", 1), helpers::ReadOnlyError);
  EXPECT_THROW(shared.append(1), helpers::ReadOnlyError);
  // A hand-written try is used to check the text as well, and catching by the base class shows
  // that ReadOnlyError is a std::logic_error.
  try {
    shared.erase("a");
    FAIL() << "erase went through";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "This is a read-only table!");
  }
  // The same object is handed out on each call, which is why a write that got through would be
  // seen by all its users.
  EXPECT_EQ(&helpers::empty(), &shared);
  EXPECT_TRUE(shared.value().empty()) << "still empty after the refused writes";
}

TEST(StructuredHelpers, CopyOverwritesUnlessToldNotTo) {
  struct Case {
    Json source, target;
    bool replace;
    Json expected;
  };
  // A null target stands for a fresh container. Without replace, keys already present in the
  // target win: [1,2,3] into [9] keeps 9 at position 0 and fills positions 1 and 2, giving
  // [9,2,3]. A scalar source has no entries, so the target comes back unchanged.
  const Case cases[] = {
      {{{"a", 1}, {"b", 2}}, nullptr, true, {{"a", 1}, {"b", 2}}},
      {{{"a", 1}, {"b", 2}}, {{"a", 9}, {"c", 3}}, true, {{"a", 1}, {"b", 2}, {"c", 3}}},
      {{{"a", 1}, {"b", 2}}, {{"a", 9}}, false, {{"a", 9}, {"b", 2}}},
      {Json::array({1, 2, 3}), Json::array({9}), true, Json::array({1, 2, 3})},
      {Json::array({1, 2, 3}), Json::array({9}), false, Json::array({9, 2, 3})},
      {Json(5), Json::array({9}), true, Json::array({9})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helpers::copy(c.source, c.target, c.replace), c.expected) << c.source << " into " << c.target;
  }
  EXPECT_THROW(helpers::copy(Json::array({1}), Json{{"a", 1}}), std::invalid_argument);
}

TEST(StructuredHelpers, DeepCopyWithoutReplaceAppends) {
  struct Case {
    Json source, target;
    bool replace;
    Json expected;
  };
  const Json nested = {{"k", Json::array({1, 2})}};
  // Unlike copy, a clash here loses nothing. For [1,2] into [9], position 0 is taken, so 1 goes to
  // position 1; that takes the place of 2, which goes to position 2, giving [9,1,2]. In the record
  // case "a" is taken and its value lands under "1", the next number after the existing "0", while
  // "b" is free and keeps its name.
  const Case cases[] = {
      // Each taken key pushes the entry to the end, which takes the next key too.
      {Json::array({1, 2}), Json::array({9}), false, Json::array({9, 1, 2})},
      {Json::array({1, 2, 3}), Json::array({7, 8}), false, Json::array({7, 8, 1, 2, 3})},
      {Json::array({1, 2}), Json::array({9}), true, Json::array({1, 2})},
      {Json::array({1, 2}), nullptr, false, Json::array({1, 2})},
      {{{"a", 1}, {"b", 2}}, {{"a", 0}, {"0", "x"}}, false, {{"a", 0}, {"0", "x"}, {"1", 1}, {"b", 2}}},
      {{{"a", 1}}, {{"a", 0}}, true, {{"a", 1}}},
      {nested, nullptr, false, nested},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helpers::deepCopy(c.source, c.target, c.replace), c.expected) << c.source << " into " << c.target;
  }
  // The copy is its own: changing it leaves the source alone.
  Json copied = helpers::deepCopy(nested);
  copied["k"].push_back(3);
  EXPECT_EQ(nested["k"].size(), 2u);
}

TEST(StructuredHelpers, CopyTableAndJoinCollectValues) {
  // Records are walked in name order, so 1 (under "a") comes before 2 (under "b"), and both follow
  // the 0 already in the target.
  EXPECT_EQ(helpers::copyTable(Json{{"b", 2}, {"a", 1}}, Json::array({0})), Json::array({0, 1, 2}));
  // Elements are taken as they are: the inner list stays one element and is not flattened.
  EXPECT_EQ(helpers::copyTable(Json::array({Json::array({1})})), Json::array({Json::array({1})}));
  EXPECT_THROW(helpers::copyTable(Json::array({1}), Json::object()), std::invalid_argument);
  // Each list or record contributes its values one level deep, a scalar contributes itself, and an
  // empty list adds nothing.
  EXPECT_EQ(helpers::join({Json::array({1, 2}), Json{{"x", 3}}, Json("four"), Json::array()}),
            Json::array({1, 2, 3, "four"}));
  EXPECT_EQ(helpers::join({}), Json::array());
}

TEST(StructuredHelpers, RemovalsTakeTheFirstMatchOnly) {
  // The value 1 stands at positions 0 and 2, so a removal that took every match would leave a
  // shorter list than expected.
  Json list = Json::array({1, 2, 1, Json{{"a", 1}}});
  EXPECT_TRUE(helpers::rmArrayValue(list, 1));
  EXPECT_EQ(list, Json::array({2, 1, Json{{"a", 1}}}));
  // Matching is by content: the argument is a separate record that merely has equal fields.
  EXPECT_TRUE(helpers::removeValue(list, Json{{"a", 1}}));
  EXPECT_FALSE(helpers::removeValue(list, 7));
  EXPECT_FALSE(helpers::rmMapValue(list, 2)) << "a list is not a map";
  EXPECT_EQ(list, Json::array({2, 1}));

  // "a" and "b" share the value 1. The first match in name order is "a", so "b" survives.
  Json record = {{"a", 1}, {"b", 1}, {"c", 2}};
  EXPECT_TRUE(helpers::removeValue(record, 1));
  EXPECT_EQ(record, (Json{{"b", 1}, {"c", 2}}));
  EXPECT_FALSE(helpers::rmArrayValue(record, 2));

  EXPECT_EQ(helpers::removeKey(record, Key{"c"}), Json(2));
  // nullopt tells an absent key apart from a removed value, even one that was null.
  EXPECT_EQ(helpers::removeKey(record, Key{"c"}), std::nullopt);
  // The explicit size_t selects the position alternative of Key. Removing position 0 from [2,1]
  // returns 2 and moves 1 down into its place.
  EXPECT_EQ(helpers::removeKey(list, Key{std::size_t{0}}), Json(2));
  EXPECT_EQ(list, Json::array({1}));
  EXPECT_EQ(helpers::removeKey(list, Key{std::size_t{5}}), std::nullopt);
  EXPECT_EQ(helpers::removeKey(list, Key{"0"}), std::nullopt) << "a name is no list position";
}

TEST(StructuredHelpers, KeysAndSizes) {
  const Json record = {{"a", 1}, {"b", Json::array({2})}};
  const Json list = Json::array({"x", "y"});
  EXPECT_TRUE(helpers::hasKey(record, Key{"a"}));
  // A number is not looked up as a name or as the nth entry of a record.
  EXPECT_FALSE(helpers::hasKey(record, Key{std::size_t{0}}));
  EXPECT_TRUE(helpers::hasKey(list, Key{std::size_t{1}}));
  EXPECT_FALSE(helpers::hasKey(list, Key{std::size_t{2}}));
  EXPECT_FALSE(helpers::hasKey(Json(3), Key{"a"}));
  EXPECT_EQ(helpers::size(record), 2u);
  EXPECT_EQ(helpers::count(list), 2u);
  // Text is a scalar here, so its size is 0 and not its length.
  EXPECT_EQ(helpers::size(Json("text")), 0u);

  EXPECT_EQ(helpers::getKey(list, "y"), Key{std::size_t{1}});
  EXPECT_EQ(helpers::getKey(record, Json::array({2})), Key{"b"});
  EXPECT_EQ(helpers::getKey(list, "z"), std::nullopt);
  // The name form turns a position into text and reports a missing value as an empty string, where
  // getKey gives nullopt.
  EXPECT_EQ(helpers::getKeyName(list, "y"), "1");
  EXPECT_EQ(helpers::getKeyName(record, 1), "a");
  EXPECT_EQ(helpers::getKeyName(record, 5), "");
}

TEST(StructuredHelpers, ContainsIncludeAndIncludes) {
  const Json list = Json::array({1, "a", Json{{"x", 1}, {"y", Json::array({2})}}, nullptr});
  struct Case {
    Json container, value;
    bool contains, include;
  };
  // Scalars compare by value in both functions, so 1.0 finds the integer 1. Null is found by
  // include alone, a null container holds nothing, and a record is searched through its values,
  // not its names.
  const Case cases[] = {
      {list, 1, true, true},
      {list, 1.0, true, true},
      {list, "a", true, true},
      {list, 2, false, false},
      // Records: contains compares identity (never a copy), include field by field.
      {list, Json{{"x", 1}, {"y", Json::array({2})}}, false, true},
      {list, Json{{"x", 1}}, false, false},
      {list, nullptr, false, true},
      {nullptr, 1, false, false},
      {Json{{"k", "a"}}, "a", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helpers::contains(c.container, c.value), c.contains) << c.value;
    EXPECT_EQ(helpers::include(c.container, c.value), c.include) << c.value;
  }
  // A list as second argument asks for every one of its elements, each matched as include does, so
  // the field order inside the record is irrelevant. An empty list asks for nothing and passes; a
  // scalar is looked up as a single value.
  EXPECT_TRUE(helpers::includes(list, Json::array({"a", Json{{"y", Json::array({2})}, {"x", 1}}})));
  EXPECT_FALSE(helpers::includes(list, Json::array({"a", 2})));
  EXPECT_TRUE(helpers::includes(list, Json::array()));
  EXPECT_TRUE(helpers::includes(list, "a"));
}

TEST(StructuredHelpers, ArraysMapsAndEquality) {
  struct Case {
    Json value;
    bool isArray, isMap;
  };
  // An empty object counts as an array and not as a map, so a map needs at least one named entry
  // and no value is both.
  const Case cases[] = {
      {Json::array({1, 2}), true, false}, {Json::array(), true, false}, {Json::object(), true, false},
      {Json{{"a", 1}}, false, true},      {Json(1), false, false},      {Json(), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helpers::isArray(c.value), c.isArray) << c.value;
    EXPECT_EQ(helpers::isMap(c.value), c.isMap) << c.value;
  }
  EXPECT_TRUE(
      helpers::equal(Json{{"a", Json::array({1, Json{{"b", 2}}})}}, Json{{"a", Json::array({1, Json{{"b", 2}}})}}));
  // Element order matters in lists, and no conversion is made between the text "1" and the number
  // 1.
  EXPECT_FALSE(helpers::equal(Json{{"a", Json::array({1, 2})}}, Json{{"a", Json::array({2, 1})}}));
  EXPECT_FALSE(helpers::equal(Json("1"), Json(1)));
}

TEST(StructuredHelpers, WalksTakeTheirKeysAtTheStart) {
  const Json record = {{"b", 2}, {"a", 1}, {"c", 3}};
  // Names come out sorted, whatever order the record was written in.
  EXPECT_EQ(helpers::iterator(record), (std::vector<Key>{"a", "b", "c"}));
  EXPECT_EQ(helpers::iterator(Json::array({7, 8})), (std::vector<Key>{std::size_t{0}, std::size_t{1}}));
  EXPECT_TRUE(helpers::iterator(Json(1)).empty());
  // The comparator receives keys, not values, so it looks the values up itself: 3, 2, 1 in falling
  // order gives c, b, a. Its std::get calls need keys that are names and would throw on a list
  // position.
  const auto byValue = [&record](const Key& a, const Key& b) {
    return record[std::get<std::string>(a)] > record[std::get<std::string>(b)];
  };
  EXPECT_EQ(helpers::sortIterator(record, byValue), (std::vector<Key>{"c", "b", "a"}));
  EXPECT_EQ(helpers::sortIterator(record), (std::vector<Key>{"a", "b", "c"}));

  // A fixed seed makes the draws repeatable. Three positions have 3! = 6 orders, and 300 draws
  // leave practically no chance of missing one.
  engine::random::seed(3);
  const Json list = Json::array({0, 1, 2});
  std::set<std::vector<std::size_t>> orders;
  for (int i = 0; i < 300; ++i) {
    auto order = helpers::randomIterator(list);
    ASSERT_EQ(std::set<std::size_t>(order.begin(), order.end()), (std::set<std::size_t>{0, 1, 2}));
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 6u) << "every order of three positions comes up";
  // Random walks are defined for lists only; a record yields no positions.
  EXPECT_TRUE(helpers::randomIterator(record).empty());
}

TEST(StructuredHelpers, SaveWritesTheTextForm) {
  engine::fs::TemporaryFolder folder{"popolo-helpers"};
  // The test never creates "sub", so a successful save also shows that missing folders are made on
  // the way.
  const std::string path = folder.path() + "sub/value.txt";
  EXPECT_TRUE(helpers::save(Json{{"a", 1}}, path, "cfg"));
  const auto text = engine::fs::readFile(path);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text.value().starts_with("cfg = {")) << text.value();
  // The prefix "cfg = " is six characters long, so the remainder starts at the brace and must
  // parse as plain JSON.
  EXPECT_EQ(engine::codec::parseJson(text.value().substr(6)), (Json{{"a", 1}}));
  // Without a name there is no prefix, and the earlier contents of the same file are replaced.
  EXPECT_TRUE(helpers::save(Json::array({1}), path));
  EXPECT_EQ(engine::codec::parseJson(engine::fs::readFile(path).value()), Json::array({1}));
  // A folder in the way of the file: reported, false.
  engine::testing::Capture capture;
  // "sub" exists as a folder since the first save, so it cannot be opened as a file.
  EXPECT_FALSE(helpers::save(Json(1), folder.path() + "sub"));
  EXPECT_TRUE(capture.logged("save: "));
}

}  // namespace
