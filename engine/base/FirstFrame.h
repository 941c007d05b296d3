#pragma once
// A latch the application opens once its first frame is on the screen (or
// its run ends without one), so that work the first frame does not need can
// wait for it instead of competing with it: loading a library takes the
// dynamic loader's lock, which the first frame needs too.
#include <chrono>

namespace engine::first_frame {

void open();
// True once open; waits at most `limit` for that.
bool wait(std::chrono::milliseconds limit);

}  // namespace engine::first_frame
