#pragma once
// One question at the pond: a fisher holds up the item written; four fish
// swim back and forth, each sounding its option when tapped. The child
// drags the hook onto the fish that sounds like the sign and lets go.
#include <array>
#include <memory>

#include "app/scenes/pinyinCourse/step6/ListeningGame.h"
#include "engine/input/EventListener.h"

namespace engine {
class DrawNode;
}

class Fishing : public ListeningGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.Fishing";
  static constexpr int kTempletId = 72;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<Fishing>(); }

  Fishing();
  void onEnterTransitionFinish() override;
  void onExit() override;

  // For tests: whether the fish mover and the line follower run.
  bool fishSwimming() const;
  bool lineFollowing() const;

 private:
  struct Fish {
    engine::Node* place = nullptr;
    Display display;
    ListeningRules::Option option;
    float speed = 0.f;
    engine::Size size;  // its bounding box when built, in screen units
  };

  void AddTouch();
  void addDrawLine();
  void clearLine();
  void UpData(float dt);
  void playTitleSound();
  void intervalVoice();
  void removeScheduler();
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void release(const Fish* caught);
  void UpMove();
  void onClickFishsBtn(int place);
  void startMover();
  void stopMover();
  void startFollower();
  void stopFollower();
  const Fish* fishAt(engine::Vec2 world) const;
  bool checkBeRight(const Fish& fish) const;
  void catchRight(const Fish& fish);
  void catchWrong();
  void missed();
  void hookBack(std::function<void()> arrived);

  Display fisher_;
  std::array<Fish, 4> fish_;
  int vtoneIndex = 0;
  engine::Node* hook_ = nullptr;
  engine::Vec2 hookStart_;
  engine::Size hookSize_;
  float turnScale_ = 1.f;
  std::shared_ptr<engine::DrawNode> line_;
  engine::TouchListenerPtr listener_;
  bool isTounchXing = false;
  bool isplaySound = false;
  bool isCatching_ = false;  // the right fish was caught: the hook is done
  bool pullingIn_ = false;   // the right fish is being pulled in
};
