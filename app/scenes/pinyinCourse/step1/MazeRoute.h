#pragma once
// The maze's route table: for the pumpkin run to, the times of the vertical
// and the horizontal leg and the runner's animations on each and on
// arrival. The times are fixed per pumpkin, whatever the distances.
#include <string_view>

namespace maze {

inline constexpr int kPumpkins = 7;

struct Leg {
  float verticalTime;
  float horizontalTime;
  std::string_view verticalAnimation;
  std::string_view horizontalAnimation;
  std::string_view arrivalAnimation;
};

// moveDirXy: pumpkin 1 to 7.
const Leg& moveDirXy(int pumpkin);

}  // namespace maze
