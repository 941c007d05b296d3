/*
 * Keeps one entry per target node in a vector, with a hash index from node to slot, and steps the
 * actions of each unpaused entry once per update(). Removal goes in two stages: it first leaves a
 * hole (a null action, or an entry with a null target) and sets dirty_, then compact() closes the
 * holes and repairs the index. While updating_ is set the second stage waits for the end of
 * update(), so positions in both vectors hold still even when an action adds or removes others.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

// The pointer leads into entries_, so a new entry or a compaction invalidates it. A null target is
// never indexed and gives null.
ActionManager::Entry* ActionManager::find(Node* target) {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

// The paused argument counts only when this call creates the entry; a target that already has one
// keeps its current pause state.
void ActionManager::addAction(std::shared_ptr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* e = find(target);
  if (!e) {
    // The size before the push is the slot of the new entry: with three entries present it gets
    // slot 3.
    index_[target] = entries_.size();
    entries_.push_back(Entry{target, {}, paused});
    e = &entries_.back();
  }
  e->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(const std::shared_ptr<Action>& action) {
  if (!action) return;
  Node* target = action->getOriginalTarget();
  Entry* e = find(target);
  if (!e) return;
  for (auto& a : e->actions) {
    if (a == action) {
      a->stop();
      a.reset();
      dirty_ = true;
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (auto& a : e->actions) {
    if (a && a->getTag() == tag) {
      // The slot is emptied before stop() runs, and the local pointer keeps the action alive until
      // stop() returns.
      auto keep = std::move(a);
      dirty_ = true;
      keep->stop();
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  // The list is moved out and the entry detached before any stop() runs. If a stop() leads to an
  // addAction() for the same node, that makes a new entry instead of growing the one being torn
  // down.
  auto actions = std::move(e->actions);
  e->actions.clear();
  e->target = nullptr;  // the entry goes at the next compaction
  index_.erase(target);
  dirty_ = true;
  for (auto& a : actions) {
    if (a) a->stop();
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActions() {
  // The nodes are copied first because each removal outside an update compacts entries_, which
  // would shift it under a direct loop.
  std::vector<Node*> targets;
  for (auto& e : entries_) {
    if (e.target) targets.push_back(e.target);
  }
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

std::shared_ptr<Action> ActionManager::getActionByTag(int tag, Node* target) const {
  const Entry* e = find(target);
  if (!e) return nullptr;
  for (const auto& a : e->actions) {
    if (a && a->getTag() == tag) return a;
  }
  return nullptr;
}

// Holes left by removals are not counted; actions of a paused target are.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
  const Entry* e = find(target);
  if (!e) return 0;
  return static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                                [](const auto& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

// Slides the surviving entries down in order. With slots A, hole, C, entry C moves from slot 2 to
// 1, its index becomes 1 and the vector shrinks to two. An entry without actions goes too, and its
// pause flag with it.
void ActionManager::compact() {
  if (!dirty_) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    std::erase_if(e.actions, [](const auto& a) { return a == nullptr; });
    if (!e.target || e.actions.empty()) {
      // A detached entry lost its key when it was detached, and by now the node may own a newer
      // entry, so only a live target is erased here.
      if (e.target) index_.erase(e.target);
      continue;
    }
    if (out != i) entries_[out] = std::move(e);
    index_[entries_[out].target] = out;
    ++out;
  }
  entries_.resize(out);
  dirty_ = false;
}

void ActionManager::update(float dt) {
  // Adding an entry may still reallocate entries_, so the loop goes through entries_[i] each time
  // and holds no reference across a step.
  updating_ = true;
  // Entries added during the loop are stepped from the next frame on.
  for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
    if (entries_[i].paused || !entries_[i].target) continue;
    Node* target = entries_[i].target;
    // Keeps the node alive while its own action removes it from the tree.
    NodePtr hold = target->shared();
    // Actions run during this loop wait for the next frame.
    const std::size_t count = entries_[i].actions.size();
    for (std::size_t k = 0; k < count; ++k) {
      // This copy keeps the action alive if its own step removes it from the list.
      std::shared_ptr<Action> action = entries_[i].actions[k];
      if (!action) continue;
      action->step(dt);
      // The step may have removed this entry or this action.
      if (!entries_[i].target || entries_[i].actions.size() <= k) break;
      if (entries_[i].actions[k] == action && action->isDone()) {
        entries_[i].actions[k].reset();
        dirty_ = true;
        action->stop();
      }
      // A pause made by one action also holds back the later actions of the same target in this
      // frame.
      if (entries_[i].paused) break;
    }
  }
  updating_ = false;
  compact();
}

}  // namespace engine
