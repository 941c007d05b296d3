#pragma once
// Typed reading of one node object of a layout file. Every key read is
// marked; finish() then reports a key nobody read (an unknown property).
// Bad values throw PropertyError, which the reader turns into a LayoutError
// for the node.
#include <array>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/codec/Json.h"
#include "engine/ui/Widget.h"

namespace engine::layout {

struct PropertyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture named in a file: a file path, or a frame (of `sheet`, loaded
// on demand, or of a sheet the file lists).
struct PictureRef {
  std::string name;
  ui::ImageSource source = ui::ImageSource::File;
  std::string sheet;
};

// Nine-slice setting: on, with optional cap insets.
struct Scale9Ref {
  bool enabled = false;
  Rect insets;
};

class Properties {
 public:
  // `object` must outlive this reader.
  Properties(const codec::Json& object, std::string typeName);

  bool has(std::string_view key) const;
  const codec::Json* raw(std::string_view key);

  std::optional<std::string> string(std::string_view key);
  std::optional<float> number(std::string_view key);
  // A number within [min, max].
  std::optional<float> number(std::string_view key, float min, float max);
  std::optional<int> integer(std::string_view key, int min, int max);
  std::optional<bool> boolean(std::string_view key);
  std::optional<Vec2> vec2(std::string_view key);
  std::optional<Size> size(std::string_view key);
  // A number (both axes) or [sx, sy].
  std::optional<Vec2> scale(std::string_view key);
  // [x, y, w, h]
  std::optional<Rect> rect(std::string_view key);
  // Four numbers; `shape` names them in the error ("[left, top, right, bottom]").
  std::optional<std::array<float, 4>> fourNumbers(std::string_view key, std::string_view shape);
  // "#RRGGBB" or [r, g, b].
  std::optional<Color3B> color3(std::string_view key);
  // "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
  std::optional<Color4B> color4(std::string_view key);
  std::optional<PictureRef> picture(std::string_view key);
  // true / false, or the cap insets [x, y, w, h].
  std::optional<Scale9Ref> scale9(std::string_view key);
  // One of `choices`; answers its index.
  std::optional<std::size_t> choice(std::string_view key, std::initializer_list<std::string_view> choices);
  // A nested object (its keys are checked by another Properties).
  const codec::Json* object(std::string_view key);

  // Throws for the first key that was never read.
  void finish() const;

 private:
  const codec::Json* take(std::string_view key);
  [[noreturn]] void fail(std::string_view key, std::string_view expected) const;

  const codec::Json& object_;
  std::string type_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace engine::layout
