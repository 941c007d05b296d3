#pragma once
// The tap target of a dot stroke: one guide-dot picture. A touch that
// begins anywhere on the trace letter's box counts; its release (wherever
// the finger is by then) paints a small cross of ink on the target and
// moves on to the next stroke or the end of the letter. One touch at a time.
#include <memory>
#include <optional>
#include <string>

#include "engine/input/EventListener.h"
#include "engine/ui/ImageView.h"

class Writing;

class GuideFruit : public engine::ui::ImageView {
 public:
  static constexpr float kCross = 10.f;  // half the cross's width and height

  static std::shared_ptr<GuideFruit> create(Writing* main, const std::string& iconPath, float scale);
  GuideFruit(Writing* main, const std::string& iconPath, float scale);
  std::string_view className() const override { return "GuideFruit"; }

  void bindTouch();
  void unbindTouch();
  void remove();

  engine::Rect alphabetBox;

 private:
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);

  Writing* _main;
  engine::TouchListenerPtr listener_;
  std::optional<int> touchId_;
};
