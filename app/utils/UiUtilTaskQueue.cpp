/*
 * Runs tasks one by one as delayed actions, keeping the queue and a running flag in node
 * properties. Each finished task calls runTask_ again until the queue is empty.
 */
#include "app/utils/UiUtilTaskQueue.h"

#include "engine/scene/Actions.h"

using namespace engine;

namespace UiUtil {

void runTaskOnNode(Node* node, Task task) {
  if (!node) return;
  TaskQueue queue = node->getPropertyOr<TaskQueue>(kTaskQueueKey, {});
  queue.push_back(std::move(task));
  node->setProperty(kTaskQueueKey, std::move(queue));
  if (!node->getPropertyOr<bool>(kTaskRunningKey, false)) runTask_(node);
}

void runTask_(Node* node) {
  if (!node) return;
  TaskQueue queue = node->getPropertyOr<TaskQueue>(kTaskQueueKey, {});
  if (queue.empty()) {
    node->setProperty(kTaskRunningKey, false);
    return;
  }
  Task task = std::move(queue.front());
  queue.erase(queue.begin());
  // The shortened queue is stored before the task runs, so tasks it adds itself join the rest.
  node->setProperty(kTaskQueueKey, std::move(queue));
  node->setProperty(kTaskRunningKey, true);
  std::weak_ptr<Node> weak = node->weak_from_this();
  node->runAction(make<Sequence>(make<DelayTime>(kTaskDelay), make<CallFunc>([weak, task] {
    // The task may release the node, so the node is locked only afterwards.
    if (task) task();
    if (auto alive = weak.lock()) runTask_(alive.get());
  })));
}

}  // namespace UiUtil
