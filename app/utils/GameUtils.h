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
#include "engine/ui/ListView.h"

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

// Where a list stands in its scroll range, in percent (vertical: 0 at the
// top, horizontal: 0 at the left), with `offset` added to the inner
// container's position first; 0 for a list that cannot scroll.
float getListViewPercent(const engine::ui::ListView* listView, float offset = 0.f);
// The percent at which the item's leading edge (top or left) is at the
// list's leading edge, within the range; 0 for an item the list lacks or a
// list that cannot scroll. jumpToPercentVertical / Horizontal take it.
float getListViewPercentByIndex(const engine::ui::ListView* listView, std::size_t index);

}  // namespace GameUtils
