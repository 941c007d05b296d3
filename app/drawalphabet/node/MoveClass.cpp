/*
 * Keeps a dragged point on a line through a list of points. A finger step moves the target along
 * the main axis of the current segment, and the other coordinate is computed from the line.
 * Reaching the segment's end snaps to the corner and takes up the next segment, or reports
 * moveFinish after the last. Call initMovePoint first, then fill crtMovePoints, then call
 * getPoint12 before judgeDrawMove; iscorner refreshes the corner state from the father's current
 * point.
 */
#include "app/drawalphabet/node/MoveClass.h"

#include <cmath>

namespace {

// On each axis 1 marks a change and 2 the larger one, with x winning a tie. From (0, 0) to (30,
// -10), isX is 2 and increasing, and isY is 1 and not increasing.
MoveClass::Direction currentFlags(engine::Vec2 a, engine::Vec2 b) {
  MoveClass::Direction d;
  const float dx = b.x - a.x, dy = b.y - a.y;
  if (dx != 0.f) {
    d.isX = 1;
    d.isIncreasingX = dx > 0.f;
  }
  if (dy != 0.f) {
    d.isY = 1;
    d.isIncreasingY = dy > 0.f;
  }
  if (std::fabs(dx) >= std::fabs(dy)) {
    d.isX = 2;
  } else {
    d.isY = 2;
  }
  return d;
}

// Unlike currentFlags, sets the sense only for the larger axis, the one the corner push tests.
MoveClass::Direction nextFlags(engine::Vec2 a, engine::Vec2 b) {
  MoveClass::Direction d;
  const float dx = b.x - a.x, dy = b.y - a.y;
  if (dx != 0.f) d.isX = 1;
  if (dy != 0.f) d.isY = 1;
  if (std::fabs(dx) >= std::fabs(dy)) {
    d.isX = 2;
    d.isIncreasingX = dx > 0.f;
  } else {
    d.isY = 2;
    d.isIncreasingY = dy > 0.f;
  }
  return d;
}

// The finger moves along an axis in the wanted sense.
bool along(float dis, bool increasing) { return increasing ? dis > 0.f : dis < 0.f; }

}  // namespace

MoveClass::MoveClass(Father& father) : father_(father) { initMovePoint(); }

void MoveClass::initMovePoint() {
  currentPointIndex = 1;
  direction = {};
  nextDirection = {};
  openFuzzy = false;
  crtMovePoints.clear();
}

// Needs a point at currentPointIndex, or at() throws; a list of fewer than two points therefore
// fails here.
void MoveClass::getPoint12() {
  direction = {};
  nextDirection = {};
  openFuzzy = false;
  point1 = crtMovePoints.at(currentPointIndex - 1);
  point2 = crtMovePoints.at(currentPointIndex);
  direction = currentFlags(point1, point2);
  if (currentPointIndex + 1 < crtMovePoints.size()) {
    nextDirection = nextFlags(point2, crtMovePoints[currentPointIndex + 1]);
  }
}

void MoveClass::iscorner() {
  // With 4 points, index 3 is the last segment, as 4 - 3 is 1, and no corner lies beyond it.
  const bool lastSegment = crtMovePoints.size() - currentPointIndex <= 1;
  openFuzzy = !lastSegment && father_.point().distance(point2) < kCornerRadius;
}

engine::Vec2 MoveClass::judgeDrawMove(engine::Vec2 targetPoint, float disx, float disy) {
  // Following the larger axis keeps the divisor in getDrawY or getDrawX from being zero as long as
  // the two points differ.
  return direction.isX >= direction.isY ? priorityX(targetPoint, disx, disy) : priorityY(targetPoint, disx, disy);
}

engine::Vec2 MoveClass::priorityX(engine::Vec2 target, float disx, float disy) {
  // Near a corner the finger may already be turning into the next segment. On a rightward segment
  // followed by a rising one, a step of (1, 6) moves x by kCornerPush instead of 1, so the target
  // still reaches the corner. Otherwise steps against the segment's direction are ignored.
  const bool push = openFuzzy && std::fabs(disy) > std::fabs(disx) && nextDirection.isX < nextDirection.isY &&
                    along(disy, nextDirection.isIncreasingY);
  if (push) {
    target.x += direction.isIncreasingX ? kCornerPush : -kCornerPush;
  } else if (along(disx, direction.isIncreasingX)) {
    target.x += disx;
  }
  const bool rightward = point2.x > point1.x;
  if (rightward ? target.x >= point2.x : target.x <= point2.x) {
    // Copied first because completePtoP overwrites point2 with the next segment's end. Any
    // overshoot is dropped.
    const engine::Vec2 corner = point2;
    completePtoP();
    return corner;
  }
  if (rightward ? target.x <= point1.x : target.x >= point1.x) return point1;
  target.y = getDrawY(target.x);
  return target;
}

// The same steps as priorityX with the axes exchanged.
engine::Vec2 MoveClass::priorityY(engine::Vec2 target, float disx, float disy) {
  const bool push = openFuzzy && std::fabs(disx) > std::fabs(disy) && nextDirection.isX > nextDirection.isY &&
                    along(disx, nextDirection.isIncreasingX);
  if (push) {
    target.y += direction.isIncreasingY ? kCornerPush : -kCornerPush;
  } else if (along(disy, direction.isIncreasingY)) {
    target.y += disy;
  }
  const bool rising = point2.y > point1.y;
  if (rising ? target.y >= point2.y : target.y <= point2.y) {
    const engine::Vec2 corner = point2;
    completePtoP();
    return corner;
  }
  if (rising ? target.y <= point1.y : target.y >= point1.y) return point1;
  target.x = getDrawX(target.y);
  return target;
}

void MoveClass::completePtoP() {
  ++currentPointIndex;
  // With 3 points the index goes from 1 to 2 for the second segment, then to 3, which ends the
  // stroke.
  if (currentPointIndex == crtMovePoints.size()) {
    father_.moveFinish(false);
    direction = {};
    nextDirection = {};
    openFuzzy = false;
    return;
  }
  // Must precede setWordBtn, which sends the new point1, the corner just reached.
  getPoint12();
  setWordBtn();
}

void MoveClass::setWordBtn() { father_.p(point1); }

// On the segment from (0, 0) to (10, 20), y = 5 gives x = 2.5. The end points must differ in y.
float MoveClass::getDrawX(float y) const {
  return point1.x + (y - point1.y) * (point2.x - point1.x) / (point2.y - point1.y);
}

// The end points must differ in x.
float MoveClass::getDrawY(float x) const {
  return point1.y + (x - point1.x) * (point2.y - point1.y) / (point2.x - point1.x);
}
