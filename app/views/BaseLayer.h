#pragma once
// Base of every popup: a dim full-screen mask that swallows touches, the
// popup's layout with its named nodes as fields, the pop-in and the close
// animation at whose end the popup removes itself. Popups are opened and
// closed by name through UiMgr::popLayer / closeLayer.
//
// Subclass constructors load their layout with loadCsbRes; onCloseHandler
// overrides call the base first, so their callbacks run after the popup is
// gone.
#include <memory>
#include <string>
#include <string_view>

#include "app/app/LayoutFields.h"
#include "engine/ui/Layout.h"

namespace engine {
class Scheduler;
}

class BaseLayer : public engine::ui::Layout {
 public:
  static constexpr std::uint8_t kMaskOpacity = 178;  // 70 %
  static constexpr float kPopDelay = 0.1f;
  static constexpr float kAnimationTime = 0.3f;

  BaseLayer();
  std::string_view className() const override { return "BaseLayer"; }

  // Loads the layout (transparent, centred on the visible screen), binds its
  // nodes, fits its alignment panels and pops it in 0.1 s later.
  void loadCsbRes(const std::string& csbFile);
  void parseChildrenName(engine::Node& node) { fields_.bindDescendants(node); }

  virtual void pop(float fitScaleX = 1.f, float fitScaleY = 1.f);
  // After the screen was fitted anew (a window resize): the mask over the
  // visible screen, the layout at its centre, the alignment panels fitted
  // again. Popups that place nodes by the visible size themselves extend it.
  virtual void refitScreen();
  // The close animation, then onCloseHandler. Only closeLayer calls it.
  virtual void doClose();
  // Removes the popup (with cleanup, which stops its timers).
  virtual void onCloseHandler();

  // Closes this popup: through closeLayer while it is the one registered
  // under its name, else (already replaced, or never registered) on its own.
  void closeSelf();
  bool isClosing() const { return closing_; }

  template <typename T = engine::Node>
  T* field(std::string_view name) const {
    return fields_.field<T>(name);
  }
  bool hasField(std::string_view name) const { return fields_.has(name); }
  const LayoutFields& fields() const { return fields_; }

  engine::ui::Layout* maskLayer() const { return maskLayer_.get(); }
  engine::Node* csbNode() const { return csbNode_.get(); }
  engine::Scheduler* scheduler() const { return scheduler_; }

  int layerIndex = 0;      // set by popLayer
  std::string layerName;   // the name it was opened under

 private:
  engine::ui::LayoutPtr maskLayer_;
  engine::NodePtr csbNode_;
  LayoutFields fields_;
  engine::Scheduler* scheduler_ = nullptr;
  bool closing_ = false;
};
