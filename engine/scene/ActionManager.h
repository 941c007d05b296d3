#pragma once
// Runs the actions of every node, once per frame (as a system-priority update
// of the director's scheduler). Actions of a node that is not running or is
// paused do not advance. Adding and removing actions while they run is safe.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(std::shared_ptr<Action> action, Node* target, bool paused);
  void removeAction(const std::shared_ptr<Action>& action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  std::shared_ptr<Action> getActionByTag(int tag, Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Entry {
    Node* target = nullptr;
    std::vector<std::shared_ptr<Action>> actions;
    bool paused = false;
  };
  Entry* find(Node* target);
  const Entry* find(Node* target) const;
  void compact();

  std::vector<Entry> entries_;
  std::unordered_map<Node*, std::size_t> index_;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace engine
