#pragma once
// The loading overlay with the "jz_donghua" animation of the animation folder.
#include <memory>

#include "app/component/LoadingOverlay.h"

class Transit : public LoadingOverlay {
 public:
  Transit();
  static std::shared_ptr<Transit> create() { return engine::make<Transit>(); }
  std::string_view className() const override { return "Transit"; }

  const engine::skeleton::ArmatureDisplayPtr& jz_donghua() const { return display(); }
};
