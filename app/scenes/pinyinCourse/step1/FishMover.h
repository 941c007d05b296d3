#pragma once
// How a fish of the fish game swims: 150 design units a second to its side,
// and once it is 100 beyond the visible edge it swims to, it turns and comes
// back from 400 beyond that edge. Edges are the visible screen's, taken in
// the fish's parent space, so a fish turns once it is out of sight on every
// screen shape.
namespace fish {

inline constexpr float kSpeed = 150.f;
inline constexpr float kTurnMargin = 100.f;
inline constexpr float kComeBackMargin = 400.f;

// -1 swims right (the picture mirrored), 1 swims left.
enum Direction { kRight = -1, kLeft = 1 };

struct Swimmer {
  float x = 0.f;
  int direction = kLeft;
};

enum class Turn { None, Left, Right };

// One run of the mover: either a stroke of speed x dt, or a turn (never
// both), given the visible edges in the fish's parent space.
Turn swim(Swimmer& fish, float dt, float visibleLeft, float visibleRight);

}  // namespace fish
