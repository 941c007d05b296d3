#pragma once
// The invisible pen of one traced stroke. It stands on the stroke's first
// check point, takes a touch that begins inside the trace letter's box,
// moves along the stroke through its path constraint by the finger's
// displacement, paints the ink behind it and plays the writing sound while
// the finger moves. The stroke ends when the constraint reaches the last
// check point (0.3 s later), or when the finger lifts less than 50 px from
// it (the pen glides there, the ink following). A lift farther away, or a
// cancelled touch, brings the finger demonstration back. One touch at a
// time: a second finger is ignored until the first lifts.
#include <memory>
#include <optional>
#include <string>

#include "app/drawalphabet/node/MoveClass.h"
#include "engine/input/EventListener.h"
#include "engine/render/Sprite.h"

class Writing;

class Pen : public engine::Sprite, public MoveClass::Father {
 public:
  static constexpr const char* kWriteSound = "pinyinCourse/step3/writing/writeSound.ogg";
  static constexpr float kFinishTolerance = 50.f;
  static constexpr float kGlideSpeed = 300.f;
  static constexpr float kFinishDelay = 0.3f;
  static constexpr float kPaintInterval = 1.f / 60.f;

  struct Params {
    Writing* main = nullptr;
    int gameType = 1;
    int handleNum = 1;
    int drawNum = 1;
    int guideDotNum = 0;
    std::string penPath;
  };
  static std::shared_ptr<Pen> create(const Params& params);
  explicit Pen(const Params& params);
  std::string_view className() const override { return "Pen"; }

  void comeIn();
  void remove();
  engine::Vec2 point() const override { return getPosition(); }
  void point(engine::Vec2 position) { setPosition(position); }
  void p(engine::Vec2 position) override { setPosition(position); }
  float scale() const { return getScaleX(); }
  void scale(float value) { setScale(value); }

  void bindTouch();
  void unbindTouch();
  void moveFinish(bool manualStop) override;

  bool isFinished() const { return _isFinish; }
  // The stroke's last check point, in the scene.
  engine::Vec2 endPoint() const { return _moveClass.crtMovePoints.back(); }

  engine::Rect alphabetBox;
  MoveClass _moveClass{*this};

 private:
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void onTouchCancelled(const engine::Touch& touch);
  void goOn();
  engine::Vec2 inLetter(engine::Vec2 scenePoint) const;

  Writing* _main;
  int _gameType;
  int _handleNum;
  int _drawNum;
  int _guideDotNum;
  std::string _penPath;
  bool _isFinish = false;
  float _x = 0.f, _y = 0.f;
  engine::Vec2 _startPos, _nowPos;
  engine::TouchListenerPtr listener_;
  std::optional<int> touchId_;
};
