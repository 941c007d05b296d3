/*
 * Checks first whether the end of an animation can be reported, then takes one of two routes to
 * the continuation: the player's end callback, or a scheduled call on the owner. The first route
 * holds the owner weakly, the second relies on its scheduler.
 */
#include "app/scenes/pinyinCourse/AnimationWait.h"

#include <memory>

#include "engine/base/Log.h"

namespace {

// Why the end of the animation cannot come; empty when it can.
std::string whyNoEnd(const SkeletonAnimMgr::DisplayPtr& display, const std::string& animation) {
  if (!display) return "没有动画显示";
  if (!display->hasAnimation(animation)) return "动画 " + display->getArmatureName() + " 没有动作 " + animation;
  if (!display->getParent()) return "动画 " + display->getArmatureName() + " 不在场景中";
  return {};
}

}  // namespace

void playAnimationThen(engine::Node& owner, const SkeletonAnimMgr::DisplayPtr& display, const std::string& animation,
                       std::function<void()> then, int playTimes, float timeScale) {
  const std::string reason = whyNoEnd(display, animation);
  if (!reason.empty()) {
    engine::log::warn("等待动画结束: " + reason + "，下一帧继续");
    // A display without a parent still starts its animation, but with an empty end callback, so
    // `then` can run only through the scheduled call below.
    if (display && display->hasAnimation(animation)) SkeletonAnimMgr::playAnimation(display, animation, {}, playTimes, timeScale);
    if (!then) return;
    static unsigned long long counter = 0;
    // Each wait takes a new number, so two pending on one owner have different keys.
    owner.scheduleOnce(std::move(then), 0.f, "animationWait." + std::to_string(++counter));
    return;
  }
  std::weak_ptr<engine::Node> alive = owner.weak_from_this();
  SkeletonAnimMgr::playAnimation(
      display, animation,
      [alive, then = std::move(then)] {
        if (then && alive.lock()) then();
      },
      playTimes, timeScale);
}
