#pragma once
// A running headless scene for widget tests, and a recorder of touch events.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"

namespace engine::ui::test {

inline const char* eventName(TouchEventType type) {
  switch (type) {
    case TouchEventType::Began: return "began";
    case TouchEventType::Moved: return "moved";
    case TouchEventType::Ended: return "ended";
    case TouchEventType::Canceled: return "canceled";
  }
  return "?";
}

struct UiScene {
  testing::Harness h;
  ScenePtr scene = make<Scene>();
  std::vector<std::string> events;

  UiScene() { h.runScene(scene); }

  // Records "<name>.<event>" for each touch event and "<name>.click".
  void record(Widget& w, const std::string& name) {
    w.addTouchEventListener([this, name](Widget*, TouchEventType t) { events.push_back(name + "." + eventName(t)); });
    w.addClickEventListener([this, name](Widget*) { events.push_back(name + ".click"); });
  }
};

}  // namespace engine::ui::test
