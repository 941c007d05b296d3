/*
 * Turns the values of one JSON object into checked C++ values. The getters fetch a value through
 * take(), directly or by way of another getter, and take() records the key in read_. An absent key
 * gives an empty optional, or a null pointer from raw() and object(), while a value of the wrong
 * shape goes to fail(), which throws. finish() has to come last, because it compares the object's
 * keys with read_ and throws for one that no getter has recorded.
 */
#include "engine/layout/Properties.h"

#include <cmath>

namespace engine::layout {
namespace {

std::string inQuotes(std::string_view key) { return "'" + std::string(key) + "'"; }

// Refuses infinities and NaN too, so the range checks of the callers never compare against NaN,
// which would slip through them.
bool isFiniteNumber(const codec::Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA" into 3 or 4 channels; false when malformed.
bool parseHexColor(const std::string& text, std::uint8_t out[4], std::size_t& channels) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Seven characters give (7 - 1) / 2 = 3 channels, nine give 4. In "#FF8000" channel 1 reads
  // characters 3 and 4, '8' and '0', and becomes 8 * 16 + 0 = 128. With 3 channels out[3] keeps
  // what the caller put there.
  channels = (text.size() - 1) / 2;
  for (std::size_t i = 0; i < channels; ++i) {
    int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return true;
}

}  // namespace

Properties::Properties(const codec::Json& object, std::string typeName)
    : object_(object), type_(std::move(typeName)) {}

// Does not record the key, so finish() still reports one that was only tested here.
bool Properties::has(std::string_view key) const { return object_.contains(key); }

// The pointer leads into object_, so it is good only while that JSON lives unchanged. The key is
// recorded before its value is checked.
const codec::Json* Properties::take(std::string_view key) {
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  read_.insert(std::string(key));
  return &*it;
}

// Counts as reading the key but checks nothing about the value, so that is left to the caller.
const codec::Json* Properties::raw(std::string_view key) { return take(key); }

// Does not return, so getters may use the value right after a failed check, and scale() and
// choice() may end on this call.
void Properties::fail(std::string_view key, std::string_view expected) const {
  throw PropertyError("bad value for " + inQuotes(key) + ": expected " + std::string(expected));
}

std::optional<std::string> Properties::string(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) fail(key, "a text");
  return v->get<std::string>();
}

std::optional<float> Properties::number(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  if (!isFiniteNumber(*v)) fail(key, "a number");
  return v->get<float>();
}

std::optional<float> Properties::number(std::string_view key, float min, float max) {
  auto n = number(key);
  // Both bounds are allowed values; an absent key skips the test and stays empty.
  if (n && (*n < min || *n > max)) {
    fail(key, "a number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return n;
}

std::optional<int> Properties::integer(std::string_view key, int min, int max) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (!isFiniteNumber(*v)) fail(key, range);
  double d = v->get<double>();
  // Tested as a double before the cast, since casting a value outside the range of int is
  // undefined. 3.0 passes as 3, while 3.5 fails the floor test.
  if (d != std::floor(d) || d < min || d > max) fail(key, range);
  return static_cast<int>(d);
}

std::optional<bool> Properties::boolean(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) fail(key, "true or false");
  return v->get<bool>();
}

std::optional<Vec2> Properties::vec2(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  // The type and size tests come first, so || stops before a missing element is indexed.
  if (!v->is_array() || v->size() != 2 || !isFiniteNumber((*v)[0]) || !isFiniteNumber((*v)[1])) {
    fail(key, "[x, y]");
  }
  return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<Size> Properties::size(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  if (!v->is_array() || v->size() != 2 || !isFiniteNumber((*v)[0]) || !isFiniteNumber((*v)[1]) ||
      (*v)[0].get<float>() < 0.f || (*v)[1].get<float>() < 0.f) {
    fail(key, "[width, height], not negative");
  }
  return Size{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<Vec2> Properties::scale(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  // One number serves both axes: 2 becomes (2, 2). Negative factors pass, unlike the sides in
  // size().
  if (isFiniteNumber(*v)) return Vec2{v->get<float>(), v->get<float>()};
  if (v->is_array() && v->size() == 2 && isFiniteNumber((*v)[0]) && isFiniteNumber((*v)[1])) {
    return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
  }
  fail(key, "a number or [sx, sy]");
}

std::optional<std::array<float, 4>> Properties::fourNumbers(std::string_view key, std::string_view shape) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  bool ok = v->is_array() && v->size() == 4;
  // Does not run at all unless the value is an array of four, and stops at the first bad element.
  for (std::size_t i = 0; ok && i < 4; ++i) ok = isFiniteNumber((*v)[i]);
  if (!ok) fail(key, shape);
  return std::array<float, 4>{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                              (*v)[3].get<float>()};
}

std::optional<Rect> Properties::rect(std::string_view key) {
  auto n = fourNumbers(key, "[x, y, width, height]");
  if (!n) return std::nullopt;
  return Rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

namespace {

// A colour value with 3 channels, or with 3 or 4 when `alpha` is allowed.
bool parseColor(const codec::Json& v, bool alpha, Color4B& out) {
  // Alpha starts opaque, so a colour of three channels such as "#FF8000" ends as (255, 128, 0,
  // 255).
  std::uint8_t c[4] = {0, 0, 0, 255};
  std::size_t channels = 0;
  bool ok = false;
  if (v.is_string()) {
    ok = parseHexColor(v.get<std::string>(), c, channels);
  } else if (v.is_array()) {
    ok = v.size() == 3 || v.size() == 4;
    channels = v.size();
    for (std::size_t i = 0; ok && i < channels; ++i) {
      ok = v[i].is_number_integer() && v[i].get<int>() >= 0 && v[i].get<int>() <= 255;
      if (ok) c[i] = static_cast<std::uint8_t>(v[i].get<int>());
    }
  }
  // Without `alpha` a fourth channel is an error even when it is 255; it is not dropped silently.
  if (!ok || (channels == 4 && !alpha)) return false;
  out = Color4B{c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

std::optional<Color4B> Properties::color4(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  Color4B c;
  if (!parseColor(*v, true, c)) fail(key, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] of 0..255");
  return c;
}

std::optional<Color3B> Properties::color3(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  Color4B c;
  if (!parseColor(*v, false, c)) fail(key, "a colour \"#RRGGBB\" or [r, g, b] of 0..255");
  return Color3B{c.r, c.g, c.b};
}

std::optional<PictureRef> Properties::picture(std::string_view key) {
  const codec::Json* v = take(key);
  if (!v) return std::nullopt;
  const char* expected = "a file name, {\"file\": name} or {\"frame\": name, \"sheet\": sheet}";
  if (v->is_string()) {
    if (v->get<std::string>().empty()) fail(key, expected);
    return PictureRef{v->get<std::string>(), ui::ImageSource::File, {}};
  }
  if (!v->is_object()) fail(key, expected);
  PictureRef ref;
  for (const auto& [k, value] : v->items()) {
    if (!value.is_string() || value.get<std::string>().empty()) fail(key, expected);
    if (k == "file" || k == "frame") {
      // Empty strings were refused above, so a name already set means that both "file" and "frame"
      // are present, in either order.
      if (!ref.name.empty()) fail(key, expected);
      ref.name = value.get<std::string>();
      ref.source = k == "file" ? ui::ImageSource::File : ui::ImageSource::Frame;
    } else if (k == "sheet") {
      ref.sheet = value.get<std::string>();
    } else {
      fail(key, expected);
    }
  }
  // Waits for the end of the loop because the verdict depends on all keys together. A sheet alone
  // fails for want of a name, and a sheet beside "file" fails because only a frame can have one. A
  // frame without a sheet is accepted.
  if (ref.name.empty() || (!ref.sheet.empty() && ref.source != ui::ImageSource::Frame)) fail(key, expected);
  return ref;
}

std::optional<Scale9Ref> Properties::scale9(std::string_view key) {
  // Looks without take(), because the array form is left to rect(), which records the key itself.
  const codec::Json* v = object_.contains(key) ? &object_.at(std::string(key)) : nullptr;
  if (!v) return std::nullopt;
  if (v->is_boolean()) {
    take(key);
    return Scale9Ref{v->get<bool>(), {}};
  }
  if (!v->is_array()) {
    take(key);
    fail(key, "true, false or the cap insets [x, y, width, height]");
  }
  // The key is known to be present, so rect() either returns a value or throws, and the
  // dereference never meets an empty optional.
  return Scale9Ref{true, *rect(key)};
}

// Callers cast the index to an enum, so the order of `choices` matters. With "left" and "right",
// the text "right" gives 1, and "up" fails with both names listed in the message.
std::optional<std::size_t> Properties::choice(std::string_view key, std::initializer_list<std::string_view> choices) {
  auto s = string(key);
  if (!s) return std::nullopt;
  std::size_t i = 0;
  std::string list;
  for (std::string_view c : choices) {
    if (*s == c) return i;
    list += (i ? ", \"" : "\"") + std::string(c) + "\"";
    ++i;
  }
  fail(key, "one of " + list);
}

const codec::Json* Properties::object(std::string_view key) {
  const codec::Json* v = take(key);
  if (v && !v->is_object()) fail(key, "an object");
  return v;
}

// Covers the keys of this object only; a nested one from object() needs its own reader and its own
// finish().
void Properties::finish() const {
  for (const auto& [key, value] : object_.items()) {
    if (!read_.count(key)) throw PropertyError("unknown property " + inQuotes(key) + " for a " + type_);
  }
}

}  // namespace engine::layout
