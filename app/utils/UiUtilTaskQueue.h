#pragma once
// A queue of tasks kept on a node (its properties "task_queue" and
// "task_running"): tasks run one at a time in the order queued, each 0.01 s
// after the previous one ended, as delayed actions of the node. They run
// only while the node runs actions; once its actions are stopped while a
// task waits, the queue stays stopped and later tasks only join it.
#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace UiUtil {

using Task = std::function<void()>;
using TaskQueue = std::vector<Task>;
inline constexpr const char* kTaskQueueKey = "task_queue";
inline constexpr const char* kTaskRunningKey = "task_running";
inline constexpr float kTaskDelay = 0.01f;

// Appends the task and starts the runner unless it is running.
void runTaskOnNode(engine::Node* node, Task task);
// The runner: takes the next task and runs it after the delay, then goes on;
// with none left it clears "task_running".
void runTask_(engine::Node* node);

}  // namespace UiUtil
