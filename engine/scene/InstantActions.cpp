/*
 * Each action applies its whole effect in one update() and ignores the progress value; those that
 * change a node do nothing without a target.
 */
#include "engine/scene/InstantActions.h"

#include "engine/base/ErrorBoundary.h"

namespace engine {

void CallFunc::update(float) {
  if (fn_) guarded("action call", fn_);
}

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

void RemoveSelf::update(float) {
  if (target_) target_->removeFromParent(cleanup_);
}

}  // namespace engine
