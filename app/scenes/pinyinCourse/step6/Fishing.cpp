/*
 * Runs a single fishing question in which two scheduled jobs share the scene: the mover swims the
 * fish, and the follower redraws the line while the hook travels home by itself. The constructor
 * builds the pond, and playTitleSound opens input once both opening sounds have ended. A drag
 * passes from onTouchBegan to release, which hands over to catchRight, catchWrong or missed. Those
 * three send the hook back through hookBack, and the follower it starts must be stopped when the
 * hook arrives. isTounchXing stays set from the grab until the hook is ready again, so one drag is
 * handled at a time.
 */
#include "app/scenes/pinyinCourse/step6/Fishing.h"

#include <cmath>

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/GameUtils.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "src/config.h"

namespace {
constexpr const char* kBegin = "sound/voiceStep6/fishBegin.ogg";
constexpr const char* kPrompt = "sound/voiceStep6/zi_yin3.ogg";
constexpr const char* kMover = "fishMover";
constexpr const char* kFollower = "fishLineFollower";
constexpr const char* kRepeat = "fishPromptRepeat";
constexpr float kTick = 0.01f;
constexpr float kRepeatInterval = 20.f;
constexpr float kHookReach = 50.f;
constexpr float kTurnAt = 100.f;
constexpr float kGoOnFrom = 300.f;
constexpr int kLineZ = 5;
const engine::Color4F kLineColour{90.f / 255.f, 90.f / 255.f, 90.f / 255.f, 1.f};
}  // namespace

Fishing::Fishing() : ListeningGame(kTempletId, 4) {
  openLayout("pinyinCourse/step6/fishing/FishingLayer");
  addSheet();
  startMusic();
  SkeletonAnimMgr::loadDatas({{"pinyinCourse/step6/fishing/fish/fish_ske.json",
                               "pinyinCourse/step6/fishing/fish/fish_tex.json", "fish"}});
  fisher_ = buildDisplay("fish", "fish", field("Node_popolo"));
  play(fisher_, "start0", {}, 0);
  buildWinDisplay();

  std::vector<std::string> initials;
  if (lesson_.isInitial()) {
    initials = ListeningRules::shuffledInitials(CourseMgr::getSmTitle(lesson_.courseId, lesson_.content));
  }
  const auto options = ListeningRules::makeOptions(lesson_, ListeningRules::optionTones(), initials);
  vtoneIndex = ListeningRules::drawTargetTone(lesson_);
  const std::string shown = ListeningRules::shownFrame(lesson_, sheet_, vtoneIndex);
  if (fisher_) {
    auto sign = engine::ui::ImageView::create(shown, engine::ui::ImageSource::Frame);
    SkeletonAnimMgr::setDisplay(fisher_, "py", sign);
  }

  std::vector<int> looks{1, 2, 3, 4};
  GameUtils::randomTable(looks);
  engine::Node* pond = field("Panel_bottomCenter");
  std::vector<std::string> sounds;
  for (int i = 0; i < 4; ++i) {
    Fish& fish = fish_[i];
    fish.place = pond->getChildByName("Node_" + std::to_string(i + 1));
    fish.option = options[i];
    fish.display = buildDisplay("fish1", "fish", fish.place);
    play(fish.display, "start" + std::to_string(looks[i]));
    if (fish.display) {
      // The tap area is a child of the fish's display, so its box is needed in that display's own
      // space.
      const Box box = localBox(fish.display.get());
      auto area = UiMgr::createNullBotton(fish.display.get(), box.size.width, box.size.height, box.centre.x,
                                          box.centre.y);
      area->setName("Button_fish" + std::to_string(i + 1));
      onTap(area.get(), [this, i] { onClickFishsBtn(i); });
    }
    const float magnitude = std::abs(fish.place->getScaleX());
    // The sign of the x scale is the swimming direction that UpData reads: the first two fish
    // start to the right with a negative scale, the other two to the left.
    fish.place->setScaleX(i < 2 ? -magnitude : magnitude);
    fish.speed = static_cast<float>(engine::random::uniform(100, 150));
    // Only the size is kept, because the fish moves; fishAt takes the current centre from the
    // place itself.
    const engine::Rect world = pond->getNodeToWorldTransform().apply(fish.place->getCascadeBoundingBox());
    fish.size = world.size;
    sounds.push_back(ListeningRules::optionSound(lesson_, fish.option));
  }
  // The fish turn at one size, read once from the last place.
  turnScale_ = std::abs(fish_[3].place->getScaleX());
  logQuestion(1, 1, shown, sounds);

  hook_ = field("Sprite_xing");
  hookStart_ = hook_->getPosition();
  hookSize_ = hook_->getBoundingBox().size;
  addDrawLine();
  AddTouch();
  startMover();
}

void Fishing::onEnterTransitionFinish() {
  ListeningGame::onEnterTransitionFinish();
  playTitleSound();
}

// Asks the scheduler instead of keeping a flag, so the answer stays true however the job was
// stopped.
bool Fishing::fishSwimming() const { return scheduler()->isScheduled(kMover, const_cast<Fishing*>(this)); }

bool Fishing::lineFollowing() const { return scheduler()->isScheduled(kFollower, const_cast<Fishing*>(this)); }

void Fishing::AddTouch() {
  listener_ = std::make_shared<engine::TouchListener>();
  listener_->swallowTouches = true;
  listener_->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
  listener_->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
  listener_->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
  // A drag the system cancels lets the hook go over no fish.
  listener_->onCancelled = [this](const engine::Touch&) {
    // Once the right fish is caught the hook is already on its way home, so a late cancel must not
    // start a second return.
    if (isTounchXing && !isCatching_) release(nullptr);
  };
  engine::EventDispatcher::instance().addTouchListener(listener_, hook_);
}

void Fishing::addDrawLine() {
  engine::Node* panel = field("Panel_line");
  // The node is created once and then cleared and redrawn on each call, so old segments do not
  // pile up.
  if (!line_) {
    line_ = engine::DrawNode::create();
    panel->addChild(line_, kLineZ);
  }
  line_->clear();
  const engine::Vec2 tip = positionFor(field("Sprite_1"), line_.get());
  // The line ends half the hook's height above its position; both ends are expressed in the space
  // of Panel_line, the parent of line_.
  const engine::Vec2 top = UiMgr::convertSpace(hook_->getParent(),
                                               hook_->getPosition() + engine::Vec2{0.f, hookSize_.height / 2.f}, panel);
  line_->drawSegment(tip, top, 1.f, kLineColour);
}

void Fishing::clearLine() {
  if (line_) line_->clear();
}

// Moves each fish by its speed and turns it off screen. With a width of 1000, a fish going right
// swims until x reaches 1100, then is mirrored and set to 1300. At speed 100 it needs two seconds
// to get back to 1100, which gives a pause before it reappears. The left side mirrors this with
// -100 and -300.
void Fishing::UpData(float dt) {
  const float width = config::CONFIG_SCREEN_WIDTH;
  for (Fish& fish : fish_) {
    engine::Node* place = fish.place;
    float x = place->getPositionX();
    if (place->getScaleX() < 0.f) {
      if (x < width + kTurnAt) {
        x += fish.speed * dt;
      } else {
        place->setScaleX(turnScale_);
        x = width + kGoOnFrom;
      }
    } else if (x > -kTurnAt) {
      x -= fish.speed * dt;
    } else {
      place->setScaleX(-turnScale_);
      x = -kGoOnFrom;
    }
    place->setPositionX(x);
  }
}

void Fishing::startMover() {
  if (fishSwimming()) return;
  // Scheduled directly because repeatEvery drops the elapsed time, which UpData needs to keep
  // speeds in units per second.
  scheduler()->schedule(
      [this](float dt) {
        if (!isOver()) UpData(dt);
      },
      this, kTick, engine::Scheduler::kRepeatForever, 0.f, kMover);
}

void Fishing::stopMover() { stopRepeat(kMover); }

void Fishing::startFollower() {
  if (lineFollowing()) return;
  repeatEvery(kFollower, kTick, [this] { UpMove(); });
}

void Fishing::stopFollower() { stopRepeat(kFollower); }

void Fishing::UpMove() { addDrawLine(); }

void Fishing::playTitleSound() {
  isCanTounch = false;
  AudioMgr::resetSyncEffect();
  // The two sounds are chained by their end callbacks, so neither taps nor drags are accepted
  // until the second has finished.
  playEffect(kBegin, [this] {
    playEffect(kPrompt, [this] {
      isCanTounch = true;
      intervalVoice();
    });
  });
}

void Fishing::intervalVoice() {
  // A repeat already running keeps its rhythm instead of starting its 20 seconds again.
  if (scheduler()->isScheduled(kRepeat, this)) return;
  repeatEvery(kRepeat, kRepeatInterval, [this] {
    AudioMgr::resetSyncEffect();
    playEffect(kPrompt);
  });
}

void Fishing::removeScheduler() { stopRepeat(kRepeat); }

// Sounds the tapped fish's option and holds the pond still for a second. isplaySound refuses
// further taps during that second, so sounds and restarts do not overlap.
void Fishing::onClickFishsBtn(int i) {
  if (!isCanTounch || isplaySound) return;
  isplaySound = true;
  playEffect(ListeningRules::optionSound(lesson_, fish_[i].option));
  stopMover();
  after(1.f, [this] {
    isplaySound = false;
    // The catch of the right fish keeps the pond still until it is in.
    if (!pullingIn_) startMover();
  });
}

bool Fishing::onTouchBegan(const engine::Touch& touch) {
  if (!isCanTounch || isTounchXing || isOver()) return false;
  const engine::Vec2 hook = UiMgr::convertSpace(hook_->getParent(), hook_->getPosition(), this);
  // The grab area is a square around the hook: with the hook at (400, 300), x from 350 to 450 and
  // y from 250 to 350 are accepted.
  if (std::abs(touch.location.x - hook.x) > kHookReach || std::abs(touch.location.y - hook.y) > kHookReach) {
    return false;
  }
  isTounchXing = true;
  // The prompt stays quiet during the drag; missed and catchWrong start its repeat again.
  removeScheduler();
  addDrawLine();
  return true;
}

void Fishing::onTouchMoved(const engine::Touch& touch) {
  if (!isTounchXing || isCatching_) return;
  hook_->setPosition(UiMgr::convertSpace(this, touch.location, hook_->getParent()));
  addDrawLine();
  playEffect("sound/voiceStep6/fish_la.ogg");
}

void Fishing::onTouchEnded(const engine::Touch& touch) {
  if (!isTounchXing || isCatching_) return;
  release(fishAt(touch.location));
}

// Tests the point against a box around each fish's current place. Where fish overlap, the one
// earlier in fish_ wins; null means open water.
const Fishing::Fish* Fishing::fishAt(engine::Vec2 world) const {
  for (const Fish& fish : fish_) {
    const engine::Vec2 centre = UiMgr::convertSpace(fish.place->getParent(), fish.place->getPosition(), this);
    if (std::abs(world.x - centre.x) <= fish.size.width / 2.f && std::abs(world.y - centre.y) <= fish.size.height / 2.f)
      return &fish;
  }
  return nullptr;
}

bool Fishing::checkBeRight(const Fish& fish) const {
  return ListeningRules::isRight(lesson_, fish.option, vtoneIndex);
}

// Decides how a drag ends. caught must point into fish_ or be null, since its place is found by
// pointer distance: &fish_[2] is 2 from the start and is logged as place 3. A drop on no fish is
// not logged as a pick.
void Fishing::release(const Fish* caught) {
  removeScheduler();
  AudioMgr::stopEffect();
  if (!caught) {
    missed();
    return;
  }
  const bool right = checkBeRight(*caught);
  logPick(static_cast<int>(caught - fish_.data()) + 1, right);
  right ? catchRight(*caught) : catchWrong();
}

// Brings the hook to its start in one second with the line redrawn on the way. The follower does
// not stop by itself, so whoever calls this has to stop it.
void Fishing::hookBack(std::function<void()> arrived) {
  startFollower();
  hook_->runAction(engine::make<engine::Sequence>(engine::make<engine::MoveTo>(1.f, hookStart_),
                                                  engine::make<engine::CallFunc>(guard(std::move(arrived)))));
}

void Fishing::catchRight(const Fish& fish) {
  // Neither this flag nor isTounchXing is cleared after a right catch, so the hook cannot be
  // dragged again.
  isCatching_ = true;
  pullingIn_ = true;
  // The mover sets x on every tick and would fight the MoveTo below.
  stopMover();
  // Nothing is left to do on arrival, because the fish's own one-second sequence clears up the
  // line and hook.
  hookBack([this, &fish] {});
  play(fisher_, "right0");
  engine::Node* place = fish.place;
  const engine::Vec2 to = UiMgr::convertSpace(hook_->getParent(), hookStart_, place->getParent());
  place->runAction(engine::make<engine::Sequence>(
      engine::make<engine::Spawn>(engine::make<engine::MoveTo>(1.f, to),
                                  engine::make<engine::ScaleTo>(1.f, place->getScaleX() / 2.f, place->getScaleY() / 2.f)),
      engine::make<engine::CallFunc>(guard([this, place] {
        place->setVisible(false);
        clearLine();
        hook_->setVisible(false);
        stopFollower();
        pullingIn_ = false;
        startMover();
        play(fisher_, "right1", [this] { playWinThen(true, [this] {
          scoreQuestion();
          endGame();
        }); });
      }))));
}

void Fishing::catchWrong() {
  ListeningGame::wrongPick();
  hookBack([this] {
    clearLine();
    hook_->setVisible(false);
    // Without this the next tick would draw the line again although the hook is hidden.
    stopFollower();
    playEffect("sound/voiceStep6/fish_wrong.ogg");
    play(fisher_, "wrong0", [this] {
      after(1.f, [this] {
        addDrawLine();
        hook_->setVisible(true);
        play(fisher_, "start0");
        // Cleared only now, so the hook cannot be grabbed while it is hidden.
        isTounchXing = false;
        intervalVoice();
      });
    });
  });
}

void Fishing::missed() {
  hookBack([this] {
    clearLine();
    stopFollower();
    // One last draw leaves the line at the resting hook, since the follower no longer does it.
    addDrawLine();
    isTounchXing = false;
    intervalVoice();
  });
}

void Fishing::onExit() {
  // The listener's callbacks hold a bare this and the dispatcher outlives the scene, so it is
  // taken out here.
  if (listener_) engine::EventDispatcher::instance().removeListener(listener_);
  ListeningGame::onExit();
}
