#pragma once
// Fades and pausing over whole node trees, and scrolling helpers for a
// scroll view (its box in its own space is the view rectangle, its inner
// container the scroll node).
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Node;
}
namespace engine::ui {
class ScrollView;
}

namespace UiUtil {

// Fades the node, and every descendant that does not take its opacity from
// its parent, to `opacity` over the duration; the callback runs once, when
// the node's own fade ends. Nothing for a null node.
void fadeActionAll(engine::Node* node, float duration, std::uint8_t opacity = 0,
                   std::function<void()> callback = {});
// Resumes (true) or pauses (false) the node and every descendant.
void activeNodeRec(engine::Node* node, bool active);

// Scrolls with no duration (or one of 0 or less) move at once through the
// view and then call the callback; others move the scroll node over the
// duration and call it when the move ends.
void scrollToTop(engine::ui::ScrollView* view, float duration = 0.f, std::function<void()> callback = {});
void scrollToBottom(engine::ui::ScrollView* view, float duration = 0.f, std::function<void()> callback = {});
void scrollToLeft(engine::ui::ScrollView* view, float duration = 0.f, std::function<void()> callback = {});
void scrollToRight(engine::ui::ScrollView* view, float duration = 0.f, std::function<void()> callback = {});
void scrollBy(engine::ui::ScrollView* view, float dx = 0.f, float dy = 0.f, float duration = 0.f,
              std::function<void()> callback = {});
// A missing coordinate stays the scroll node's present one.
void scrollTo(engine::ui::ScrollView* view, std::optional<float> x, std::optional<float> y, float duration = 0.f,
              std::function<void()> callback = {});

}  // namespace UiUtil
