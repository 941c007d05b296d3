/*
 * Plain colour values that default to opaque white, with conversions that can run at compile time.
 * Going from bytes to floats divides by 255, so 51 becomes 0.2.
 */
#pragma once
// Colours: 8-bit RGB (node colour), 8-bit RGBA, float RGBA.
#include <cstdint>

namespace engine {

struct Color3B {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  // Only declared here, because the struct is still incomplete inside its own body; the constexpr
  // definitions follow below.
  static const Color3B WHITE, BLACK, RED, GREEN, BLUE;
};

struct Color4B {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(Color3B c, std::uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr explicit Color4F(Color4B c)
      : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  constexpr Color4F(Color3B c, float a_) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}
  constexpr bool operator==(const Color4F&) const = default;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};

// a * b / 255, rounded: how opacity and colour channels combine.
constexpr std::uint8_t mulChannel(std::uint8_t a, std::uint8_t b) {
  // The product is computed as int, so 255 * 255 fits. Adding 127 rounds to nearest: 100 * 2 is
  // 200, and 327 / 255 gives 1 where plain division gives 0. A factor of 255 leaves the other
  // value unchanged.
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace engine
