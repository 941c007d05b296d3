#pragma once
// Helpers shared by the mini-games and a few screens: shuffles and distinct
// random draws over the shared generator, the finger hand guide, the button
// bounce and a text-width estimate.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace GameUtils {

// Uniform shuffle in place (Fisher-Yates).
template <typename T>
std::vector<T>& randomTable(std::vector<T>& list) {
  const long long n = static_cast<long long>(list.size());
  for (long long i = 0; i < n; ++i) {
    const long long j = engine::random::uniform(i, n - 1);
    if (j > i) std::swap(list[i], list[j]);
  }
  return list;
}

// Mixes by swapping each position with one drawn from the whole list (not a
// uniform shuffle), then keeps the first `count` entries.
template <typename T>
std::vector<T>& random_table(std::vector<T>& list, std::optional<std::size_t> count = std::nullopt) {
  const long long n = static_cast<long long>(list.size());
  for (long long i = 0; i < n; ++i) {
    const long long r = engine::random::uniform(0, n - 1);
    std::swap(list[i], list[r]);
  }
  if (count && *count < list.size()) list.resize(*count);
  return list;
}

// `count` distinct whole numbers from m to n in the order drawn, after seeding
// the shared generator with the current second; the whole range in rising
// order (and no seeding) when it holds fewer than `count`.
std::vector<int> randomEx(int m, int n, int count);
// m to n in rising order.
std::vector<int> fillNum(int m, int n);
// 1 to m.
std::vector<int> fillNum(int m);

// Values copy deeply in C++; kept for the callers that copy tables before
// changing them.
template <typename T>
T deepcopy(const T& value) {
  return value;
}

// Adds the finger image "common/finger.png" at `start` (z-order 1024), pulsing
// for ever, or, with an end position, pulsing and sliding to it for ever.
engine::NodePtr addHandGuide(engine::Node* parent, engine::Vec2 start,
                             std::optional<engine::Vec2> end = std::nullopt);
void removeHandGuide(const engine::NodePtr& guide);

// The squash-and-stretch bounce; ignored while the node is bouncing.
void playBtnClickEffect(engine::Node* node, std::function<void()> onDone = {}, bool forever = false);

// Characters of the UTF-8 text times the font size.
float widthSingle(std::string_view text, float fontSize);

}  // namespace GameUtils
