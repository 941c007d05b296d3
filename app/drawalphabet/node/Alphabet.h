#pragma once
// The trace letter: the item's letter picture in the middle of the screen,
// carrying the guide dots, the tap targets and the ink layer in its own
// pixel space (origin bottom-left); the eye animation shown on it at the
// end; and the come-in, bounce and leave animations (each calls back at its
// end).
#include <functional>
#include <memory>
#include <string>

#include "app/mgr/SkeletonAnimMgr.h"
#include "engine/render/Sprite.h"

class Writing;

class Alphabet : public engine::Sprite {
 public:
  static constexpr const char* kEyeFolder = "pinyinCourse/step3/writing/common/yan/";
  static constexpr const char* kEyeData = "yan";
  static constexpr int kEyeBlinks = 5;

  struct Params {
    Writing* main = nullptr;
    std::string writeChar;
    std::string spellchar;
    int index = 0;
    engine::Vec2 drawPoint;
    std::string writeLetterPath;
  };
  static std::shared_ptr<Alphabet> create(const Params& params);
  explicit Alphabet(const Params& params);
  std::string_view className() const override { return "Alphabet"; }

  void showEye();
  void setEyeVisible(bool value);
  float scale() const { return getScaleX(); }
  void scale(float value) { setScale(value); }

  void scaleComeIn(std::function<void()> callBack = {});
  void bounceEffect(std::function<void()> callBack = {});
  void scaleLeave(std::function<void()> callBack = {}, float minScale = 0.f);

  SkeletonAnimMgr::DisplayPtr eye;

 private:
  Writing* _main;
  std::string _writeChar;
  std::string _spellchar;
  int _index;
  engine::Vec2 _drawPoint;
};
