/*
 * Starts lessons in the headless app and judges them from outside the games. Progress is read from
 * the captured log lines and sounds from the audio records, so a replay within one test adds to
 * the same sound counts. Time moves here only by the one frame in startLesson(); the tests play
 * the rest.
 */
#include "Step1Fixture.h"

#include "app/mgr/CourseMgr.h"
#include "engine/audio/OggDuration.h"
#include "engine/base/Clock.h"

namespace step1test {
namespace {

const std::string kRes = POPOLO_SOURCE_DIR "/res/";

}  // namespace

Step1Test::Step1Test(Screen screen) : HeadlessAppTest({.frameWidth = screen.width, .frameHeight = screen.height}) {
  showHomeStub();
}

// The id is kept because reachedStep2() searches the log for this lesson's line; the one frame
// brings the new scene on stage, where play() looks for it.
void Step1Test::startLesson(int id) {
  courseId = id;
  CourseMgr::start(id);
  harness.frames(1);
}

engine::Vec2 Step1Test::centreOf(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  return node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

std::vector<Step1Test::Played> Step1Test::effects() const {
  std::vector<Played> out;
  for (const auto& record : audio.played()) {
    if (record.music) continue;
    out.push_back({resourceKey(record.path), record.time});
  }
  return out;
}

int Step1Test::timesPlayed(const std::string& path) const {
  int n = 0;
  for (const auto& e : effects()) n += e.path == path;
  return n;
}

double Step1Test::lastPlayed(const std::string& path) const {
  double at = -1;
  for (const auto& e : effects())
    if (e.path == path) at = e.time;
  return at;
}

bool Step1Test::reachedStep2() const {
  const std::string line = "lesson " + std::to_string(courseId) + ": step 2";
  for (const auto& l : capture.lines())
    if (l.text.rfind(line, 0) == 0) return true;
  return false;
}

int Step1Test::completions() const {
  int n = 0;
  for (const auto& l : capture.lines()) n += l.text.find(BaseCourseTemplet::kCompleteLog) != std::string::npos;
  return n;
}

// Gives the effect's duration in seconds from its Ogg file, or 0 if that cannot be read; waits
// built on it then shrink to their margins.
double Step1Test::lengthOf(const std::string& path) const {
  return engine::readOggDuration(kRes + path).seconds.value_or(0.0);
}

}  // namespace step1test

namespace step1test {
double Step1Test::clock() { return engine::clock::frameSeconds(); }
}  // namespace step1test
