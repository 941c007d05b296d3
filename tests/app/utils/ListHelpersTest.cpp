/*
 * Checks that shuffling a Json list moves its entries into a new list, can produce every order,
 * and answers anything but a list with an empty list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/utils/ListHelpers.h"
#include "engine/base/Random.h"

namespace {

using engine::codec::Json;

TEST(ListHelpers, ShuffleMovesEveryEntryAndEmptiesTheList) {
  Json list = Json::array({1, "two", Json{{"three", 3}}, 1});
  const Json original = list;
  Json shuffled = helpers::shuffle(list);
  // The source stays an array, merely without entries, so callers can refill it.
  EXPECT_TRUE(list.is_array());
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(shuffled.size(), original.size());
  for (const auto& entry : original) {
    // The entry 1 occurs twice, so occurrences are compared; a mere search would miss a lost
    // duplicate.
    EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), entry), std::count(original.begin(), original.end(), entry));
  }
}

TEST(ListHelpers, ShuffleReachesEveryOrder) {
  engine::random::seed(5);
  std::set<Json> orders;
  for (int i = 0; i < 300; ++i) {
    Json list = Json::array({1, 2, 3});
    orders.insert(helpers::shuffle(list));
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST(ListHelpers, ShuffleLeavesAnythingButAListAlone) {
  for (Json value : {Json{{"a", 1}}, Json(3), Json(), Json::array()}) {
    const Json before = value;
    // The result is an empty array, never null.
    EXPECT_EQ(helpers::shuffle(value), Json::array());
    EXPECT_EQ(value, before);
  }
}

}  // namespace
