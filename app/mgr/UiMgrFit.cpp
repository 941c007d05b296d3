#include <algorithm>

#include "app/app/LayoutFields.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/BaseScene.h"
#include "app/views/BaseLayer.h"
#include "engine/platform/ScreenFit.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "src/config.h"

namespace UiMgr {
namespace {

constexpr const char* kPinnedPanels[] = {
    "Panel_alignCenter",      "Panel_alignLeftTop",     "Panel_alignCenterTop",
    "Panel_alignRightTop",    "Panel_alignCenterLeft",  "Panel_alignCenterRight",
    "Panel_alignBottomLeft",  "Panel_alignBottomRight", "Panel_alignBottomCenter",
};
constexpr const char* kFilledPanels[] = {
    "Panel_alignCenterAll",   "Panel_alignCenterAll_1", "Panel_alignCenterAll_2",
    "Panel_alignCenterAll_3", "Panel_alignCenterAll_4", "Panel_alignCenterAll_5",
};
constexpr const char* kStretchedPanel = "Panel_alignCenterAll6";

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Centre, Bottom };

struct Pin {
  Horizontal h;
  Vertical v;
};

Pin pinFor(int alignPosition) {
  switch (alignPosition) {
    case kAlignLeftTop: return {Horizontal::Left, Vertical::Top};
    case kAlignCenterTop: return {Horizontal::Centre, Vertical::Top};
    case kAlignRightTop: return {Horizontal::Right, Vertical::Top};
    case kAlignCenterLeft: return {Horizontal::Left, Vertical::Centre};
    case kAlignCenterRight: return {Horizontal::Right, Vertical::Centre};
    case kAlignBottomLeft: return {Horizontal::Left, Vertical::Bottom};
    case kAlignBottomRight: return {Horizontal::Right, Vertical::Bottom};
    case kAlignBottomCenter: return {Horizontal::Centre, Vertical::Bottom};
    default: return {Horizontal::Centre, Vertical::Centre};
  }
}

float visibleWidth() { return config::CONFIG_SCREEN_WIDTH; }
float visibleHeight() { return config::CONFIG_SCREEN_HEIGHT; }
// Offsets of the visible area inside the design-sized layout root.
float offsetX() { return config::isFixedHeight() ? getOffsetX() : 0.f; }
float offsetY() { return config::isFixedWidth() ? getOffsetY() : 0.f; }

}  // namespace

void doFit(const LayoutFields& owner) {
  for (int i = 0; i < static_cast<int>(std::size(kPinnedPanels)); ++i) {
    if (auto* panel = owner.find(kPinnedPanels[i])) align(panel, i + 1);
  }
  for (const char* name : kFilledPanels) {
    if (auto* panel = owner.find(name)) unequalRatioFilling(panel);
  }
  if (auto* panel = owner.find(kStretchedPanel)) {
    panel->setScale(visibleWidth() / config::RES_SIZE_WIDTH, visibleHeight() / config::RES_SIZE_HEIGHT);
  }
}

void refitScreens() {
  auto* scene = dynamic_cast<BaseScene*>(engine::Director::instance().getRunningScene().get());
  if (!scene) return;
  scene->refitScreen();
  for (const auto& name : openLayerNames())
    if (auto layer = getLayerByName(name); layer && layer->getParent() == scene) layer->refitScreen();
}

void adoptScreenFit(const engine::ScreenFit& fit) {
  config::adoptVisibleSize(fit.visibleSize);
  refitScreens();
}

void align(engine::Node* node, int alignPosition, float offsetx, float offsety) {
  if (!node || !(config::isFixedWidth() || config::isFixedHeight())) return;
  const engine::Size size = node->getContentSize();
  const engine::Vec2 anchor = node->getAnchorPoint();
  const float w = visibleWidth(), h = visibleHeight();
  const float dx = offsetX(), dy = offsetY();
  const Pin pin = pinFor(alignPosition);
  float x = 0.f, y = 0.f;
  switch (pin.h) {
    case Horizontal::Left: x = dx + anchor.x * size.width; break;
    case Horizontal::Centre: x = w / 2.f + dx - (0.5f - anchor.x) * size.width; break;
    case Horizontal::Right: x = w + dx - (1.f - anchor.x) * size.width; break;
  }
  switch (pin.v) {
    case Vertical::Top: y = h + dy - (1.f - anchor.y) * size.height; break;
    case Vertical::Centre: y = h / 2.f + dy - (0.5f - anchor.y) * size.height; break;
    case Vertical::Bottom: y = dy + anchor.y * size.height; break;
  }
  node->setPosition(x + offsetx, y + offsety);
}

void unequalRatioFilling(engine::Node* parent) {
  if (!parent) return;
  const float sx = visibleWidth() / config::RES_SIZE_WIDTH;
  const float sy = visibleHeight() / config::RES_SIZE_HEIGHT;
  parent->setScale(sx, sy);
  const float m = std::min(sx, sy);
  for (const auto& child : parent->getChildren()) child->setScale(m / sx, m / sy);
}

float getScaleH() { return visibleHeight() / visibleWidth() * 1.5f; }
float getOffsetY() { return (config::RES_SIZE_HEIGHT - config::CONFIG_SCREEN_HEIGHT) / 2.f; }
float getOffsetX() { return (config::RES_SIZE_WIDTH - config::CONFIG_SCREEN_WIDTH) / 2.f; }

void fitListView(engine::ui::ListView* listView) {
  if (!listView) return;
  const engine::Size size = listView->getContentSize();
  if (config::isFixedWidth()) {
    listView->setContentSize({config::RES_SIZE_WIDTH, visibleHeight() - (config::RES_SIZE_HEIGHT - size.height)});
  } else if (config::isFixedHeight()) {
    listView->setContentSize({visibleWidth() - (config::RES_SIZE_WIDTH - size.width), config::RES_SIZE_HEIGHT});
  }
}

}  // namespace UiMgr
