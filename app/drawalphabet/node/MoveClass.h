#pragma once
// Keeps the pen of one traced stroke on the stroke's polyline of check
// points. Each touch move hands over the finger's displacement; only the
// part along the current segment's direction counts, the pen never goes
// back, stops exactly at each corner and then follows the next segment.
// Within 40 px of a corner (not the last point) a finger that already turns
// toward the next segment pushes the pen on by 15 px per move.
// All points are in the pen's parent space.
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

class MoveClass {
 public:
  static constexpr float kCornerRadius = 40.f;
  static constexpr float kCornerPush = 15.f;

  // What the constraint reads and moves: the pen.
  class Father {
   public:
    virtual ~Father() = default;
    virtual engine::Vec2 point() const = 0;
    virtual void p(engine::Vec2 position) = 0;
    virtual void moveFinish(bool manualStop) = 0;
  };

  // Axis flags of a segment: 1 when it moves on that axis, 2 on its dominant
  // axis (a tie goes to x).
  struct Direction {
    int isX = 0;
    int isY = 0;
    bool isIncreasingX = false;
    bool isIncreasingY = false;
  };

  explicit MoveClass(Father& father);

  void initMovePoint();
  // Takes the segment starting at currentPointIndex; corner help off.
  void getPoint12();
  void iscorner();
  // The new pen position for a finger displacement of (disx, disy).
  engine::Vec2 judgeDrawMove(engine::Vec2 targetPoint, float disx, float disy);
  void completePtoP();
  void setWordBtn();
  float getDrawX(float y) const;
  float getDrawY(float x) const;

  std::vector<engine::Vec2> crtMovePoints;
  std::size_t currentPointIndex = 1;  // from 1, as the segment's start
  engine::Vec2 point1, point2;
  Direction direction, nextDirection;
  bool openFuzzy = false;

 private:
  engine::Vec2 priorityX(engine::Vec2 target, float disx, float disy);
  engine::Vec2 priorityY(engine::Vec2 target, float disx, float disy);

  Father& father_;
};
