/*
 * Keeps one contiguous run of rows filled around the visible part of a list view, with the run's
 * bounds in a State stored on the list view itself. attachTo has to come first, then
 * initDefaultItems for the placeholders, then jumpTo, because scrolling changes no row until a
 * jump has recorded the inner container's coordinate. After that a scroll event queues update,
 * which compares coordinates to find the direction and has moveForward or moveBackward shift the
 * run through load and drop. insertRow and deleteRow renumber the run directly.
 */
#include "app/utils/TableView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/scene/Actions.h"

namespace TableView {
namespace {

using engine::ui::ListView;
using engine::ui::Widget;
using engine::ui::WidgetPtr;

constexpr const char* kStateKey = "TableView";

// Kept on the list view. The loaded rows are head..tail; the empty window is
// head 0, tail -1; an end is absent only after a move past the whole window.
struct State {
  SizeSource sizeSource;
  LoadSource loadSource;
  UnloadSource unloadSource;
  ScrollListener scrollCB;
  std::optional<int> head = 0, tail = -1;
  // Inner container coordinate on the scroll axis at the last jump or directional update. It is
  // empty from initDefaultItems until the next jump, and update moves nothing meanwhile.
  std::optional<float> innerP;
  engine::Size window;  // the view's size at the first attachTo
  std::function<void()> guard;
};

// The pointer form of any_cast gives null for a value of another type instead of throwing, so such
// a property reads as not attached. The property owns the State; the pointer returned here does
// not keep it alive.
State* stateOf(const ListView* listView) {
  if (!listView) return nullptr;
  auto* held = listView->getProperty(kStateKey);
  if (!held) return nullptr;
  auto* state = std::any_cast<std::shared_ptr<State>>(held);
  return state ? state->get() : nullptr;
}

State& requireState(const ListView* listView) {
  State* state = stateOf(listView);
  if (!state) throw std::logic_error("TableView is not attached to this list view");
  return *state;
}

// The list's own item operations, with the guard lifted for the call.
class Unguarded {
 public:
  // The destructor puts the saved guard back, also when an exception passes through. Instances may
  // nest: an inner one saves and restores the already empty guard, and the outermost brings back
  // the real one. A temporary lifts the guard until the end of its full expression.
  explicit Unguarded(const ListView* listView) : list_(const_cast<ListView*>(listView)) {
    saved_ = list_->getItemsGuard();
    list_->setItemsGuard({});
  }
  ~Unguarded() { list_->setItemsGuard(std::move(saved_)); }
  Unguarded(const Unguarded&) = delete;
  Unguarded& operator=(const Unguarded&) = delete;
  ListView* operator->() const { return list_; }

 private:
  ListView* list_;
  std::function<void()> saved_;
};

// Every direction other than Horizontal is treated as vertical.
bool vertical(const ListView* listView) { return listView->getDirection() != engine::ui::ScrollDirection::Horizontal; }

int rowCount(const ListView* listView) { return static_cast<int>(Unguarded(listView)->getItems().size()); }

Widget* row(const ListView* listView, int index) {
  return Unguarded(listView)->getItem(static_cast<std::size_t>(index - 1));
}

bool exists(const ListView* listView, int index) { return index >= 1 && index <= rowCount(listView); }

// Lower-left corner of a row in the inner container.
engine::Vec2 rowOrigin(const Widget& r) {
  const engine::Size s = r.getContentSize();
  return r.getPosition() - engine::Vec2{r.getAnchorPoint().x * s.width, r.getAnchorPoint().y * s.height};
}

bool inWindow(const ListView* listView, const State& state, int index) {
  const Widget* r = row(listView, index);
  if (!r) return false;
  const engine::Vec2 at = listView->getInnerContainer()->getPosition() + rowOrigin(*r);
  const engine::Size s = r->getContentSize();
  const float w = state.window.width, h = state.window.height;
  // Two spans meet when their centres are no further apart than half the sum of their lengths; the
  // window is 2w by 2h around the view's centre. With h 300 it spans -150 to 450. A row 100 high
  // at y -250 has its centre 350 from the view's, and the limit is (100 + 600) / 2 = 350, so a row
  // that just touches counts as inside.
  return std::fabs(at.x + s.width / 2.f - w / 2.f) <= (s.width + 2.f * w) / 2.f &&
         std::fabs(at.y + s.height / 2.f - h / 2.f) <= (s.height + 2.f * h) / 2.f;
}

bool holdsContent(const ListView* listView, int index) {
  const Widget* r = row(listView, index);
  return r && r->getChildrenCount() > 0;
}

// Without a load source, or when it returns null, the row stays an empty placeholder, yet the
// callers still count it in head..tail.
void load(ListView* listView, State& state, int index) {
  Widget* r = row(listView, index);
  if (!r || !state.loadSource) return;
  engine::NodePtr content = state.loadSource(listView, index);
  if (!content) return;
  content->setAnchorPoint({0.f, 0.f});
  content->setPosition(0.f, 0.f);
  r->addChild(content);
}

// The unload source is called for each row dropped, even one whose load produced no content.
void drop(ListView* listView, State& state, int index) {
  Widget* r = row(listView, index);
  if (!r) return;
  r->removeAllChildren();
  if (state.unloadSource) state.unloadSource(listView, index);
}

float innerCoordinate(const ListView* listView) {
  const engine::Vec2 p = listView->getInnerContainer()->getPosition();
  return vertical(listView) ? p.y : p.x;
}

// The row has to exist, since its pointer is used unchecked; both callers test the index first.
float jumpCoordinate(const ListView* listView, int index) {
  const Widget* r = row(listView, index);
  const engine::Vec2 origin = rowOrigin(*r);
  const engine::Size s = r->getContentSize();
  const engine::Size view = listView->getContentSize();
  // In a view 300 high, a row at y 500 with height 100 gives 300 - 600 = -300, which brings its
  // top edge to the view's. A row at y 100 would give 100, and the cap at 0 keeps the container
  // from being pulled past its start.
  if (vertical(listView)) return std::min(0.f, view.height - (origin.y + s.height));
  return std::min(0.f, view.width - (origin.x + s.width));
}

// Rows from `from` in steps of `step`: passed over while none is loaded and
// they lie outside the window, loaded while inside; the first outside after
// a load ends the walk. Returns the last row passed or loaded and whether any
// was loaded; `first` gets the first loaded.
struct Walk {
  int last;
  std::optional<int> first;
};
// With rows 11 and 12 outside, 13 to 16 inside and 17 outside, a walk from 11 gives first 13 and
// last 16. If no row up to the end is inside, first stays empty and last is the final row passed;
// if `from` does not exist, last is passedEnd.
Walk walkFrom(ListView* listView, State& state, int from, int step, int passedEnd) {
  Walk walk{passedEnd, std::nullopt};
  for (int i = from; exists(listView, i); i += step) {
    if (!inWindow(listView, state, i)) {
      if (walk.first) break;
      walk.last = i;
      continue;
    }
    load(listView, state, i);
    if (!walk.first) walk.first = i;
    walk.last = i;
  }
  return walk;
}

void moveForward(ListView* listView, State& state) {
  int& head = *state.head;
  int& tail = *state.tail;
  // While the tail is still inside, the run only grows at its end and shrinks at its start, so
  // rows in the middle keep their content. The head stops at the tail at the latest, because that
  // row is in the window.
  if (exists(listView, tail) && inWindow(listView, state, tail)) {
    while (exists(listView, tail + 1) && inWindow(listView, state, tail + 1)) load(listView, state, ++tail);
    while (head <= tail && exists(listView, head) && !inWindow(listView, state, head)) drop(listView, state, head++);
    return;
  }
  // The tail has left the window and a forward move carries the rows before it further out, so the
  // whole run goes. For the empty run 0..-1 this loop does nothing and the walk below starts at
  // row 1.
  for (int i = std::max(1, head); i <= tail; ++i) drop(listView, state, i);
  const int oldTail = tail;
  Walk walk = walkFrom(listView, state, std::max(1, oldTail + 1), +1, oldTail);
  state.tail = walk.last;
  if (walk.first) {
    state.head = walk.first;
  } else {
    // An empty head tells update to search back from tail, the last row the walk passed.
    state.head.reset();
  }
}

void moveBackward(ListView* listView, State& state) {
  int& head = *state.head;
  int& tail = *state.tail;
  // Mirror of moveForward: the run grows at its head and shrinks at its tail.
  if (exists(listView, head) && inWindow(listView, state, head)) {
    while (exists(listView, head - 1) && inWindow(listView, state, head - 1)) load(listView, state, --head);
    while (tail >= head && exists(listView, tail) && !inWindow(listView, state, tail)) drop(listView, state, tail--);
    return;
  }
  for (int i = std::max(1, head); i <= tail; ++i) drop(listView, state, i);
  // The empty run has no row to walk back from, so the walk starts at the list's end: with 20 rows
  // oldHead is 21 and the first row tried is 20.
  const int oldHead = head <= 0 ? rowCount(listView) + 1 : head;
  Walk walk = walkFrom(listView, state, oldHead - 1, -1, oldHead);
  state.head = walk.last;
  if (walk.first) {
    state.tail = walk.first;
  } else {
    state.tail.reset();
  }
}

// Runs one step after a scroll. A run with an absent end is completed from the end that is known,
// without looking at the direction; otherwise the change of coordinate picks the side to extend.
void update(ListView* listView) {
  State* found = stateOf(listView);
  if (!found) return;
  State& state = *found;
  if (!state.head) {
    for (int i = *state.tail; i >= 1; --i) {
      // A row outside the window or one that already has children ends the search, so no content
      // is added twice. The head follows each row loaded, which makes the run whole again.
      if (!inWindow(listView, state, i) || holdsContent(listView, i)) break;
      load(listView, state, i);
      state.head = i;
    }
    return;
  }
  if (!state.tail) {
    for (int i = *state.head; exists(listView, i); ++i) {
      if (!inWindow(listView, state, i) || holdsContent(listView, i)) break;
      load(listView, state, i);
      state.tail = i;
    }
    return;
  }
  if (!state.innerP) return;
  const float p = innerCoordinate(listView);
  // A vertical list shows later rows as its container moves up, a horizontal one as it moves left.
  // An unchanged coordinate takes the backward path.
  const bool forward = vertical(listView) ? p > *state.innerP : p < *state.innerP;
  state.innerP = p;
  if (forward) {
    moveForward(listView, state);
  } else {
    moveBackward(listView, state);
  }
}

void runJump(ListView* listView, int index) {
  State& state = requireState(listView);
  std::vector<int> before;
  // An absent end means nothing is loaded, so there is nothing to compare with or drop.
  if (state.head && state.tail)
    for (int i = std::max(1, *state.head); i <= *state.tail; ++i) before.push_back(i);
  if (!exists(listView, index)) throw std::out_of_range(kJumpRangeError);

  const float coordinate = jumpCoordinate(listView, index);
  auto* inner = listView->getInnerContainer();
  if (vertical(listView)) {
    inner->setPositionY(coordinate);
  } else {
    inner->setPositionX(coordinate);
  }
  // Recorded so that the next update measures its direction from the jump's target and not from
  // the position before it.
  state.innerP = coordinate;

  int head = 0, tail = -1;
  if (inWindow(listView, state, index)) {
    head = tail = index;
    while (exists(listView, head - 1) && inWindow(listView, state, head - 1)) --head;
    while (exists(listView, tail + 1) && inWindow(listView, state, tail + 1)) ++tail;
  }
  state.head = head;
  state.tail = tail;
  // Rows in both runs keep their content: going from 3..8 to 6..11 loads 9 to 11 and drops 3 to 5.
  // If the new run is 0..-1, every earlier row is above tail and is dropped.
  for (int i = head; i <= tail; ++i)
    if (std::find(before.begin(), before.end(), i) == before.end()) load(listView, state, i);
  for (int i : before)
    if (i < head || i > tail) drop(listView, state, i);
}

// The window update is queued as an action while the caller's listener runs at once, so the
// listener still sees the rows as they were before this event's update.
void onScroll(ListView* listView, engine::ui::ScrollEventType type) {
  State* state = stateOf(listView);
  if (!state) return;
  if (static_cast<int>(type) >= static_cast<int>(engine::ui::ScrollEventType::Scrolling)) {
    std::weak_ptr<engine::Node> alive = listView->weak_from_this();
    listView->runAction(engine::make<engine::Sequence>(engine::make<engine::DelayTime>(0.f),
                                                       engine::make<engine::CallFunc>([listView, alive] {
                                                         if (alive.lock()) update(listView);
                                                       })));
  }
  // The listener is copied before the call, so it may replace itself through
  // addScrollViewEventListener while it runs.
  if (ScrollListener listener = state->scrollCB) listener(listView, type);
}

}  // namespace

void attachTo(ListView* listView, SizeSource sizeSource, LoadSource loadSource, UnloadSource unloadSource) {
  if (!listView) return;
  if (State* state = stateOf(listView)) {
    // The loaded rows, the window and the listener stay as they are; new sizes reach the
    // placeholders only through initDefaultItems or insertRow.
    state->sizeSource = std::move(sizeSource);
    state->loadSource = std::move(loadSource);
    state->unloadSource = std::move(unloadSource);
    return;
  }
  auto state = std::make_shared<State>();
  state->sizeSource = std::move(sizeSource);
  state->loadSource = std::move(loadSource);
  state->unloadSource = std::move(unloadSource);
  state->window = listView->getContentSize();
  listView->setProperty(kStateKey, state);
  listView->setItemsGuard([] { throw std::logic_error(kProtectedError); });
  listView->addEventListener([listView](engine::ui::ScrollView*, engine::ui::ScrollEventType type) {
    onScroll(listView, type);
  });
}

bool isAttached(const ListView* listView) { return stateOf(listView) != nullptr; }

void initDefaultItems(ListView* listView, int total) {
  State& state = requireState(listView);
  // Rows are dropped before the placeholders are removed, so the unload source is called while
  // each row still exists.
  if (state.head && state.tail)
    for (int i = std::max(1, *state.head); i <= *state.tail; ++i) drop(listView, state, i);
  state.head = 0;
  state.tail = -1;
  state.innerP.reset();
  // Named, so the guard stays lifted to the end of the function, including during the sizeSource
  // calls below.
  Unguarded list(listView);
  list->removeAllItems();
  for (int i = 1; i <= total; ++i) {
    auto placeholder = engine::ui::Widget::create();
    placeholder->setAnchorPoint({0.f, 0.f});
    placeholder->setContentSize(state.sizeSource ? state.sizeSource(listView, i) : engine::Size{});
    list->pushBackCustomItem(placeholder);
  }
}

// A list view without a table throws here at once, whereas a wrong index throws only when the
// queued action runs. stopAllActions also ends actions the caller has started on this list view.
void jumpTo(ListView* listView, int index) {
  requireState(listView);
  listView->stopAllActions();
  std::weak_ptr<engine::Node> alive = listView->weak_from_this();
  listView->runAction(engine::make<engine::Sequence>(engine::make<engine::DelayTime>(0.f),
                                                     engine::make<engine::CallFunc>([listView, alive, index] {
                                                       if (alive.lock()) runJump(listView, index);
                                                     })));
}

// Needs no attached table, as it reads only the list's own layout.
float getInnerPosByIndex(const ListView* listView, int index) {
  if (!exists(listView, index)) throw std::out_of_range(kPositionRangeError);
  return jumpCoordinate(listView, index);
}

void addScrollViewEventListener(ListView* listView, ScrollListener listener) {
  requireState(listView).scrollCB = std::move(listener);
}

void insertRow(ListView* listView, int index) {
  State& state = requireState(listView);
  const int n = rowCount(listView);
  if (index < 1 || index > n + 1) throw std::out_of_range(kPositionRangeError);
  auto placeholder = engine::ui::Widget::create();
  placeholder->setAnchorPoint({0.f, 0.f});
  placeholder->setContentSize(state.sizeSource ? state.sizeSource(listView, index) : engine::Size{});
  Unguarded(listView)->insertCustomItem(placeholder, static_cast<std::size_t>(index - 1));
  // Only a run that really holds rows is renumbered; 0..-1 or an absent end is left alone.
  const bool loadedRun = state.head && state.tail && *state.head >= 1 && *state.head <= *state.tail;
  if (!loadedRun) return;
  // With 3..6 loaded, an insert at 3 gives 4..7 and the new row stays empty outside the run. An
  // insert at 5 gives 3..7 and fills row 5, and one at 7 changes nothing.
  if (index <= *state.head) {
    ++*state.head;
    ++*state.tail;
  } else if (index <= *state.tail) {
    ++*state.tail;
    load(listView, state, index);  // the run stays whole
  }
}

void deleteRow(ListView* listView, int index) {
  State& state = requireState(listView);
  if (!exists(listView, index)) throw std::out_of_range(kPositionRangeError);
  const bool loadedRun = state.head && state.tail && *state.head >= 1 && *state.head <= *state.tail;
  // Dropped before removal, while the index still names this row for the unload source.
  if (loadedRun && index >= *state.head && index <= *state.tail) drop(listView, state, index);
  Unguarded(listView)->removeItem(static_cast<std::size_t>(index - 1));
  if (!loadedRun) return;
  if (index < *state.head) {
    --*state.head;
    --*state.tail;
  } else if (index <= *state.tail) {
    --*state.tail;
    // Deleting the only loaded row, as in 4..4, leaves tail 3 below head 4, so the run returns to
    // its empty form.
    if (*state.tail < *state.head) {
      state.head = 0;
      state.tail = -1;
    }
  }
}

const std::vector<WidgetPtr>& getCellItems(const ListView* listView) { return Unguarded(listView)->getItems(); }

Widget* getCellItemByIndex(const ListView* listView, int index) {
  return index >= 1 && index <= rowCount(listView) ? row(listView, index) : nullptr;
}

}  // namespace TableView
