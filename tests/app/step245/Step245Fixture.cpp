/*
 * Runs one chosen template inside a real lesson and records what it does over time. enter()
 * registers the scene under test at the path of a suitable lesson step, puts idle scenes at the
 * other template paths and starts the course there. runUntil() and advance() then move the harness
 * frame by frame and poll the animation log after each frame, so animations are seen only while
 * time passes through these two. Sounds and completions are read from the audio and log records,
 * which a test has to clear itself between runs.
 */
#include "Step245Fixture.h"

#include <map>

#include "app/data/LessonTables.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "app/scenes/pinyinCourse/step2/Step2Templets.h"
#include "app/scenes/pinyinCourse/step4/VoiceTone.h"
#include "app/scenes/pinyinCourse/step4/openCard.h"
#include "app/scenes/pinyinCourse/step5/Step5Templets.h"
#include "engine/audio/OggDuration.h"
#include "engine/fs/SearchPaths.h"
#include "engine/ui/Widget.h"

namespace {

// Stands for the templates of the other steps: it never ends.
class Parked : public BaseScene {
 public:
  std::string_view className() const override { return "Parked"; }
};

// Keyed by template id and built on first use. The ids listed here are the ones enter() can put
// under test; the constructor parks the rest.
const std::map<int, SceneFactory>& ownTemplets() {
  static const std::map<int, SceneFactory> factories = {
      {20, [](const Args&) { return engine::make<SoundRecord>(); }},
      {21, [](const Args&) { return engine::make<washaShip>(); }},
      {22, [](const Args&) { return engine::make<pearBasket>(); }},
      {40, VoiceTone::create},
      {41, openCard::create},
      {50, [](const Args&) { return engine::make<RollerCoaster>(); }},
      {51, [](const Args&) { return engine::make<smallCar>(); }},
      {52, [](const Args&) { return engine::make<Skiing>(); }},
  };
  return factories;
}

const std::string kRes = POPOLO_SOURCE_DIR "/res/";

}  // namespace

void AnimationLog::watch(const std::string& name, SkeletonAnimMgr::DisplayPtr display, bool current, double now) {
  const std::string playing = display ? display->getAnimationName() : "";
  // With `current` set, an animation already running is logged at once. Otherwise it only becomes
  // the state that later polls are compared with.
  if (current && !playing.empty()) entries_.push_back({name, playing, now});
  watched_.push_back({name, display, playing, display && display->isPlaying()});
}

void AnimationLog::poll(double now) {
  for (auto& w : watched_) {
    // The log holds no ownership, so a display that has gone with its scene is passed over and its
    // earlier entries stay.
    auto display = w.display.lock();
    if (!display) continue;
    const std::string& name = display->getAnimationName();
    const bool playing = display->isPlaying();
    // A start is a new name, or the same name going from stopped to playing. "start0" that stops
    // and plays again gives two entries, while one replayed without being seen stopped gives just
    // one.
    if (!name.empty() && (name != w.last || (playing && !w.playing))) entries_.push_back({w.name, name, now});
    w.last = name;
    w.playing = playing;
  }
}

std::vector<std::string> AnimationLog::sequence() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.display + ":" + e.animation);
  return out;
}

// Gives the first matching start, or -1 if there was none.
double AnimationLog::startOf(const std::string& display, const std::string& animation) const {
  for (const auto& e : entries_) {
    if (e.display == display && e.animation == animation) return e.at;
  }
  return -1.0;
}

Step245Test::Step245Test() {
  for (const TempletRecord& t : TempletConfig()) {
    // A lesson that goes on to another step then lands in a scene that does nothing, which keeps
    // that step out of the records.
    if (!ownTemplets().contains(t.id)) registerScene(t.path, [](const Args&) { return engine::make<Parked>(); });
  }
  showHomeStub();
}

void Step245Test::enter(int courseId, int templetId) {
  const CourseRecord* course = findCourse(courseId);
  ASSERT_NE(course, nullptr);
  const StudyOrder* order = findStudyOrder(course->studyOrdeId);
  ASSERT_NE(order, nullptr);
  int step = 0;
  // Looks for a step made of exactly this template. Steps are counted from 1, so 0 means not found
  // yet and also ends the loop at the first match.
  for (std::size_t i = 0; i < order->order.size() && step == 0; ++i) {
    if (order->order[i].size() == 1 && order->order[i][0] == templetId) step = static_cast<int>(i) + 1;
  }
  // Failing that, a step of the same group of ten will do: for template 21 a step holding 20
  // matches, as both give 2 when divided by 10.
  for (std::size_t i = 0; i < order->order.size() && step == 0; ++i) {
    if (order->order[i].size() == 1 && order->order[i][0] / 10 == templetId / 10) step = static_cast<int>(i) + 1;
  }
  ASSERT_GT(step, 0) << "no step of lesson " << courseId << " for template " << templetId;
  const int own = order->order[static_cast<std::size_t>(step - 1)][0];
  // Parks every template first, because an earlier enter() may have left its scene registered. The
  // wanted scene then goes to the path of the step's own template: for 21 in a step holding 20,
  // that is the path of 20.
  for (const auto& [id, factory] : ownTemplets()) {
    registerScene(findTemplet(id)->path, [](const Args&) { return engine::make<Parked>(); });
  }
  registerScene(findTemplet(own)->path, ownTemplets().at(templetId));
  CourseMgr::start(courseId, step);
  harness.frames(1);
}

bool Step245Test::runUntil(const std::function<bool()>& pred, double seconds) {
  // The condition is tested before each frame and once more after the last, so one that becomes
  // true on the final frame still counts.
  for (double t = 0; t < seconds; t += engine::testing::Harness::kFrame) {
    if (pred()) return true;
    harness.frames(1);
    anims.poll(harness.now());
  }
  return pred();
}

void Step245Test::advance(double seconds) {
  // Rounded to the nearest whole frame, so a division that comes out just below a whole number
  // does not lose a frame.
  const int frames = static_cast<int>(seconds / engine::testing::Harness::kFrame + 0.5);
  for (int i = 0; i < frames; ++i) {
    harness.frames(1);
    anims.poll(harness.now());
  }
}

std::vector<Step245Test::Played> Step245Test::effects() const {
  std::vector<Played> out;
  for (const auto& r : audio.played()) {
    // Music is left out, and the path is turned into its resource key so that it compares with
    // names relative to res.
    if (!r.music) out.push_back({resourceKey(r.path), r.time});
  }
  return out;
}

double Step245Test::startOf(const std::string& path, int nth) const {
  for (const auto& e : effects()) {
    // nth counts from 1. It goes down only when the path matches, since the second test is not
    // reached otherwise.
    if (e.path == path && --nth == 0) return e.at;
  }
  return -1.0;
}

double Step245Test::lengthOf(const std::string& path) const {
  // Measures the file in res even when a shadow folder is in use. An unreadable file fails the
  // test and counts as 0 s.
  const auto length = engine::readOggDuration(kRes + path);
  EXPECT_TRUE(length.seconds.has_value()) << path << ": " << length.error;
  return length.seconds.value_or(0.0);
}

// Counts log lines, so the number runs on until the capture is cleared.
int Step245Test::completions() const { return linesContaining(BaseCourseTemplet::kCompleteLog); }

std::vector<std::string> Step245Test::linesStarting(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& line : capture.lines()) {
    // Searching backwards from position 0 can match only at the start of the line.
    if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
  }
  return out;
}

// The given folder is searched first, and files it lacks still come from res.
void Step245Test::shadowRes(const std::string& path) { engine::fs::searchPaths().set({path, kRes}); }

void Step245Test::tapBack() {
  auto* scene = dynamic_cast<BaseScene*>(harness.scene());
  ASSERT_NE(scene, nullptr);
  auto* back = scene->field("Button_back");
  const engine::Size size = back->getContentSize();
  // The middle of the button is converted to world space, as the tap takes a point on the screen.
  harness.tap(back->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
}
