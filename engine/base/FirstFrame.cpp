#include "engine/base/FirstFrame.h"

#include <condition_variable>
#include <mutex>

namespace engine::first_frame {

namespace {

struct Latch {
  std::mutex mutex;
  std::condition_variable opened;
  bool isOpen = false;
};

// Never destroyed: threads still waiting at exit are not joined.
Latch& latch() {
  static Latch* l = new Latch;
  return *l;
}

}  // namespace

void open() {
  Latch& l = latch();
  {
    std::lock_guard lock(l.mutex);
    l.isOpen = true;
  }
  l.opened.notify_all();
}

bool wait(std::chrono::milliseconds limit) {
  Latch& l = latch();
  std::unique_lock lock(l.mutex);
  return l.opened.wait_for(lock, limit, [&l] { return l.isOpen; });
}

}  // namespace engine::first_frame
