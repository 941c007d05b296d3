/*
 * Draws entries at random positions out of a JSON array until it is empty, so the drawing order
 * becomes the order of the result.
 */
#include "app/utils/ListHelpers.h"

#include "engine/base/Random.h"

namespace helpers {

engine::codec::Json shuffle(engine::codec::Json& list) {
  auto shuffled = engine::codec::Json::array();
  if (!list.is_array()) return shuffled;
  while (!list.empty()) {
    const auto at = static_cast<std::size_t>(engine::random::uniform(0, static_cast<long long>(list.size()) - 1));
    shuffled.push_back(std::move(list[at]));
    // The emptied slot has to go before the next draw, or it could be drawn again.
    list.erase(at);
  }
  return shuffled;
}

}  // namespace helpers
