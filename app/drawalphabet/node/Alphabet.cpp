/*
 * Shows a letter picture with a hidden eye animation at its draw point, and moves it through
 * action sequences for entrance, bounce and exit. Each sequence takes the scale at the call as its
 * base, and its upward and downward moves cancel, so a sequence that runs to its end leaves the
 * letter at its starting height. The callback is the last step of each.
 */
#include "app/drawalphabet/node/Alphabet.h"

#include "engine/scene/Actions.h"

namespace {

using engine::make;

// Both parts run at once over the same time; the scales are absolute targets, while dy is relative
// to the current height.
engine::FiniteTimeActionPtr squashMove(float duration, float sx, float sy, float dy) {
  return make<engine::Spawn>(make<engine::ScaleTo>(duration, sx, sy), make<engine::MoveBy>(duration, engine::Vec2{0, dy}));
}

engine::FiniteTimeActionPtr then(std::function<void()> callBack) {
  return make<engine::CallFunc>([callBack] {
    if (callBack) callBack();
  });
}

}  // namespace

// The constructor makes no eye, so a letter built without create has none until showEye is called.
std::shared_ptr<Alphabet> Alphabet::create(const Params& params) {
  auto letter = make<Alphabet>(params);
  letter->showEye();
  return letter;
}

Alphabet::Alphabet(const Params& params)
    : _main(params.main),
      _writeChar(params.writeChar),
      _spellchar(params.spellchar),
      _index(params.index),
      _drawPoint(params.drawPoint) {
  setTexture(params.writeLetterPath);
}

void Alphabet::showEye() {
  const std::string folder = kEyeFolder;
  SkeletonAnimMgr::loadData(folder + "yan_ske.json", folder + "yan_tex.json", kEyeData);
  eye = SkeletonAnimMgr::buildArmatureDisplay("yan", kEyeData);
  // Without its animation data the letter still works: eye stays null and setEyeVisible does
  // nothing.
  if (!eye) return;
  eye->setPosition(_drawPoint);
  eye->setVisible(false);
  addChild(eye);
}

void Alphabet::setEyeVisible(bool value) {
  if (!eye) return;
  eye->setVisible(value);
  if (value) SkeletonAnimMgr::playAnimation(eye, "start0", {}, kEyeBlinks);
}

void Alphabet::scaleComeIn(std::function<void()> callBack) {
  // Read before the scale is zeroed, since it is the size to grow back to: from 1 the letter goes
  // 0, then 0.8 by 1.2, then 1.
  const float s = scale();
  setScale(0.f);
  runAction(make<engine::Sequence>(make<engine::DelayTime>(0.2f), squashMove(0.25f, s - 0.2f, s + 0.2f, 50.f),
                                   squashMove(0.15f, s, s, -50.f), then(std::move(callBack))));
}

void Alphabet::bounceEffect(std::function<void()> callBack) {
  const float s = scale();
  runAction(make<engine::Sequence>(
      make<engine::DelayTime>(0.2f), squashMove(0.3f, s - 0.2f, s + 0.2f, 50.f), squashMove(0.2f, s + 0.1f, s - 0.1f, -50.f),
      squashMove(0.2f, s - 0.1f, s + 0.1f, 30.f), squashMove(0.2f, s + 0.1f, s - 0.1f, -30.f),
      make<engine::ScaleTo>(0.1f, s), make<engine::DelayTime>(0.9f), then(std::move(callBack))));
}

// minScale is an absolute scale, not a share of the current one. The letter stays in the scene;
// removing it is up to the callback.
void Alphabet::scaleLeave(std::function<void()> callBack, float minScale) {
  const float s = scale();
  runAction(make<engine::Sequence>(make<engine::DelayTime>(0.2f), squashMove(0.15f, s - 0.2f, s + 0.2f, 50.f),
                                   squashMove(0.2f, minScale, minScale, -50.f), then(std::move(callBack))));
}
