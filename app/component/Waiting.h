#pragma once
// The loading overlay with the "daiji" animation of the animation folder.
#include <memory>

#include "app/component/LoadingOverlay.h"

class Waiting : public LoadingOverlay {
 public:
  Waiting();
  static std::shared_ptr<Waiting> create() { return engine::make<Waiting>(); }
  std::string_view className() const override { return "Waiting"; }

  const engine::skeleton::ArmatureDisplayPtr& daiji() const { return display(); }
};
