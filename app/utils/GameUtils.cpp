/*
 * Offers independent helpers for number lists, looping and one-shot node animations, text width
 * and list scrolling. The number helpers share the engine's generator, which randomEx reseeds for
 * later users too. The animations are built as action sequences and left to run on the node, with
 * a property on the node marking a bounce in progress. The two list functions turn positions into
 * percentages of the scroll range, that is, inner size minus visible size.
 */
#include "app/utils/GameUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"

namespace GameUtils {

namespace {

constexpr const char* kBouncingProperty = "GameUtils.bouncing";
constexpr int kHandGuideZ = 1024;

// Scaling and fading run side by side, so the step lasts one duration and also brings the opacity
// to full.
engine::FiniteTimeActionPtr squash(float duration, float sx, float sy) {
  return engine::make<engine::Spawn>(engine::make<engine::ScaleTo>(duration, sx, sy),
                                     engine::make<engine::FadeTo>(duration, std::uint8_t{255}));
}

}  // namespace

// Both ends are included; m greater than n gives an empty list.
std::vector<int> fillNum(int m, int n) {
  std::vector<int> list;
  for (int i = m; i <= n; ++i) list.push_back(i);
  return list;
}

std::vector<int> fillNum(int m) { return fillNum(1, m); }

std::vector<int> randomEx(int m, int n, int count) {
  std::vector<int> pool = fillNum(m, n);
  if (static_cast<long long>(pool.size()) < count) return pool;
  // Whole seconds are used, so equal arguments within the same second give the same draw.
  engine::random::seed(static_cast<std::uint64_t>(std::floor(engine::clock::wallSeconds())));
  std::vector<int> result;
  for (int k = 0; k < count; ++k) {
    const auto at = engine::random::uniform(0, static_cast<long long>(pool.size()) - 1);
    result.push_back(pool[at]);
    // Removing the drawn entry keeps the results distinct: after 2 is taken from 1 to 5, the pool
    // is 1, 3, 4, 5.
    pool.erase(pool.begin() + at);
  }
  return result;
}

engine::NodePtr addHandGuide(engine::Node* parent, engine::Vec2 start, std::optional<engine::Vec2> end) {
  auto finger = engine::Sprite::create("common/finger.png");
  finger->setPosition(start);
  // Without a parent the finger is still returned, and the caller has to attach it.
  if (parent) parent->addChild(finger, kHandGuideZ);
  std::vector<engine::FiniteTimeActionPtr> loop{engine::make<engine::ScaleTo>(0.5f, 0.8f),
                                                engine::make<engine::ScaleTo>(0.5f, 1.0f)};
  // The slide follows the pulse, and Place jumps back to the start without animation. A round
  // takes 2.7 seconds with an end position and 1.2 without.
  if (end) {
    loop.push_back(engine::make<engine::MoveTo>(1.5f, *end));
    loop.push_back(engine::make<engine::Place>(start));
  }
  loop.push_back(engine::make<engine::DelayTime>(0.2f));
  finger->runAction(engine::make<engine::RepeatForever>(engine::make<engine::Sequence>(std::move(loop))));
  return finger;
}

void removeHandGuide(const engine::NodePtr& guide) {
  if (guide) guide->removeFromParent();
}

void playBtnClickEffect(engine::Node* node, std::function<void()> onDone, bool forever) {
  // An ignored call does not run onDone either. Without the flag, a call in mid-bounce would take
  // a squashed scale as the resting one.
  if (!node || node->getPropertyOr<bool>(kBouncingProperty, false)) return;
  node->setProperty(kBouncingProperty, true);
  // The steps multiply the node's own scale, so the last returns to it: a node at scale 2 goes to
  // 1.9 x 2.1, 2.1 x 1.9 and back to 2 x 2 in 0.21 seconds.
  const float sx = node->getScaleX();
  const float sy = node->getScaleY();
  // The node may go before the bounce ends; the action dies with it.
  auto finish = engine::make<engine::CallFunc>([node, onDone] {
    node->setProperty(kBouncingProperty, false);
    if (onDone) onDone();
  });
  // finish belongs to the repeated sequence here, so onDone runs after each 0.7-second round.
  if (forever) {
    node->runAction(engine::make<engine::RepeatForever>(engine::make<engine::Sequence>(
        squash(0.1f, 0.97f * sx, 1.02f * sy), squash(0.4f, 1.05f * sx, 0.95f * sy), squash(0.2f, sx, sy), finish)));
  } else {
    node->runAction(engine::make<engine::Sequence>(squash(0.05f, 0.95f * sx, 1.05f * sy),
                                                   squash(0.1f, 1.05f * sx, 0.95f * sy), squash(0.06f, sx, sy),
                                                   finish));
  }
}

// Steps from lead byte to lead byte, so a three-byte character counts once. Each character is
// taken as one font size wide: "Hi" at size 20 gives 40. A byte that is no multi-byte lead counts
// as one character.
float widthSingle(std::string_view text, float fontSize) {
  int characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (byte >= 0xC0 && byte <= 0xDF) {
      length = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
    } else if (byte >= 0xF0 && byte <= 0xF7) {
      length = 4;
    }
    i += length;
    ++characters;
  }
  return static_cast<float>(characters) * fontSize;
}

float getListViewPercent(const engine::ui::ListView* listView, float offset) {
  if (!listView) return 0.f;
  const engine::Size list = listView->getContentSize();
  const engine::Size inner = listView->getInnerContainerSize();
  const engine::Vec2 position = listView->getInnerContainerPosition();
  if (listView->getDirection() == engine::ui::ScrollDirection::Horizontal) {
    const float range = inner.width - list.width;
    if (range <= 0.f) return 0.f;
    return std::fabs(position.x + offset) / range * 100.f;
  }
  const float range = inner.height - list.height;
  // Besides preventing a division by zero, this guarantees that the lower bound of the clamp below
  // does not exceed 0.
  if (range <= 0.f) return 0.f;
  // The inner container stands at list height minus inner height when scrolled to the top and at 0
  // at the bottom, hence the subtraction from 100. With heights 100 and 300, y = -200 gives 0 and
  // y = -50 gives 75.
  const float y = std::clamp(position.y + offset, list.height - inner.height, 0.f);
  return 100.f - std::fabs(y) / range * 100.f;
}

float getListViewPercentByIndex(const engine::ui::ListView* listView, std::size_t index) {
  const engine::ui::Widget* item = listView ? listView->getItem(index) : nullptr;
  if (!item) return 0.f;
  const engine::Size list = listView->getContentSize();
  const engine::Size inner = listView->getInnerContainerSize();
  const engine::Size size = item->getContentSize();
  const engine::Vec2 anchor = item->getAnchorPoint();
  if (listView->getDirection() == engine::ui::ScrollDirection::Horizontal) {
    const float range = inner.width - list.width;
    if (range <= 0.f) return 0.f;
    // The anchor share of the width is taken off to get from the item's position to its left edge.
    const float left = item->getPositionX() - anchor.x * size.width;
    return std::clamp(left / range * 100.f, 0.f, 100.f);
  }
  const float range = inner.height - list.height;
  if (range <= 0.f) return 0.f;
  // y grows upwards, so the distance scrolled is measured down from the inner height. With heights
  // 100 and 300, a top edge at 250 gives 25 percent; one at 80 would give 110 and is held at 100,
  // the end of the range.
  const float top = item->getPositionY() + (1.f - anchor.y) * size.height;
  return std::clamp((inner.height - top) / range * 100.f, 0.f, 100.f);
}

}  // namespace GameUtils
