/*
 * Looks up how the runner gets to a pumpkin, from a constant table that is indexed by pumpkin
 * number.
 */
#include "app/scenes/pinyinCourse/step1/MazeRoute.h"

#include <stdexcept>
#include <string>

namespace maze {
namespace {
constexpr Leg kLegs[kPumpkins] = {
    {1.5f, 1.5f, "start7", "start3", "start3a"}, {1.f, 1.f, "start5", "start3", "start3a"},
    {0.8f, 2.f, "start5", "start3", "start3a"},  {1.f, 1.f, "start7", "start3", "start3a"},
    {1.f, 2.f, "start7", "start8", "start8a"},   {1.f, 2.f, "start7", "start8", "start8a"},
    {1.f, 2.5f, "start7", "start3", "start3a"},
};
}  // namespace

const Leg& moveDirXy(int pumpkin) {
  // Numbers start at 1, so pumpkin 7 reads kLegs[6]; 0 or 8 throws instead of reading outside the
  // table.
  if (pumpkin < 1 || pumpkin > kPumpkins) throw std::out_of_range("no pumpkin " + std::to_string(pumpkin));
  return kLegs[pumpkin - 1];
}

}  // namespace maze
