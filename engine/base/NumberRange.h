#pragma once
// Numbers from outside (replies, stored files, settings) become integers only
// through here: a cast of a double outside int's range is undefined.
#include <cmath>

namespace engine {

// `value` truncated toward zero and clamped to [lo, hi]; `lo` for NaN.
inline int clampToInt(double value, int lo, int hi) {
  if (std::isnan(value) || value <= lo) return lo;
  if (value >= hi) return hi;
  return static_cast<int>(value);
}

// `value` clamped to [lo, hi]; `lo` for NaN.
inline double clampNumber(double value, double lo, double hi) {
  if (std::isnan(value) || value <= lo) return lo;
  return value >= hi ? hi : value;
}

}  // namespace engine
