#pragma once
// Colour checks on screenshots, at design coordinates (y up) of a frame whose
// design and pixel sizes are equal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Image.h"

namespace pixels {

inline engine::Color4B at(const engine::Image& img, float x, float y) {
  return img.pixel(int(x), img.height - 1 - int(y));
}

inline std::string text(engine::Color4B c) {
  std::string out = "(";
  for (int channel : {c.r, c.g, c.b, c.a}) out += std::to_string(channel) + ",";
  out.back() = ')';
  return out;
}

inline ::testing::AssertionResult near(engine::Color4B got, engine::Color4B want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << text(got) << ", want " << text(want);
}

// Pixels in a design rectangle whose colour is within `tolerance` of `want`.
inline int count(const engine::Image& img, engine::Rect r, engine::Color4B want, int tolerance) {
  int n = 0;
  for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
    for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x)
      if (near(at(img, float(x), float(y)), want, tolerance)) ++n;
  return n;
}

}  // namespace pixels
