#pragma once
// A lazily filled list: grafted onto an existing list view, it makes every
// row an empty placeholder of the row's size and builds a row's content only
// while the row lies in the load window (the view grown by half its size on
// every side), dropping it when the row leaves. Rows count from 1.
//
// After attachTo the list's own item operations throw "The ListView method
// is protected by TableView"; rows are reached through getCellItems and
// getCellItemByIndex. Its scrolling operations stay usable. A caller's
// scroll listener goes through addScrollViewEventListener and runs after
// the table's own.
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"

namespace TableView {

using SizeSource = std::function<engine::Size(engine::ui::ListView* listView, int index)>;
// A new node with the content of row `index`.
using LoadSource = std::function<engine::NodePtr(engine::ui::ListView* listView, int index)>;
// Told after the row's children were removed.
using UnloadSource = std::function<void(engine::ui::ListView* listView, int index)>;
using ScrollListener = std::function<void(engine::ui::ListView* listView, engine::ui::ScrollEventType type)>;

inline constexpr const char* kProtectedError = "The ListView method is protected by TableView";
inline constexpr const char* kJumpRangeError = "Wrong index range";
inline constexpr const char* kPositionRangeError = "Wrong index range......";

// The first call on a list view sets the load window from its size now and
// installs the table; a later one only replaces the three sources.
void attachTo(engine::ui::ListView* listView, SizeSource sizeSource, LoadSource loadSource,
              UnloadSource unloadSource);
bool isAttached(const engine::ui::ListView* listView);

// Drops every loaded row, then makes `total` placeholders; builds nothing.
void initDefaultItems(engine::ui::ListView* listView, int total);
// On the next frame (cancelling a jump or window update still pending):
// moves the inner container so that row `index` shows at the view's end
// (its top or right edge at the view's), within the start of the list, and
// rebuilds the window around it. An index outside 1..n throws kJumpRangeError
// then.
void jumpTo(engine::ui::ListView* listView, int index);
// The inner container coordinate jumpTo(index) sets; throws
// kPositionRangeError outside 1..n.
float getInnerPosByIndex(const engine::ui::ListView* listView, int index);
// Replaces the caller's scroll listener.
void addScrollViewEventListener(engine::ui::ListView* listView, ScrollListener listener);

// A placeholder at position index (1..n+1) / the row there removed; the
// loaded run shifts with them.
void insertRow(engine::ui::ListView* listView, int index);
void deleteRow(engine::ui::ListView* listView, int index);

// Every row, and the row at position index (null outside 1..n), of any list.
const std::vector<engine::ui::WidgetPtr>& getCellItems(const engine::ui::ListView* listView);
engine::ui::Widget* getCellItemByIndex(const engine::ui::ListView* listView, int index);

}  // namespace TableView
