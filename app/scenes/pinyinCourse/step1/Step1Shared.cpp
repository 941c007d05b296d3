/*
 * Finds the picture and sound of a lesson's letter from the templet's courseName and content, and
 * moves nodes and points about.
 */
#include "app/scenes/pinyinCourse/step1/Step1Shared.h"

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"

namespace step1 {

void addLetterSheet(PinyinNames::LetterSheet sheet) {
  engine::spriteFrameCache().addSpriteFramesWithFile(PinyinNames::letterSheetFile(sheet));
}

engine::SpritePtr letterPicture(const BaseCourseTemplet& templet, PinyinNames::LetterSheet sheet) {
  // The frame must be in the cache already, so addLetterSheet has to run for the same sheet first.
  return engine::Sprite::createWithSpriteFrameName(
      PinyinNames::letterFrame(sheet, templet.courseName, templet.content));
}

std::string plainSound(const BaseCourseTemplet& templet) {
  return PinyinNames::plainSound(templet.content, templet.courseName);
}

void moveAndScaleThenQTan(engine::Node& node, float scale, engine::Vec2 to, float moveTime, float squashTime,
                          std::function<void()> onEnd) {
  using namespace engine;
  // Ends a move still in progress, whose onEnd then never runs.
  node.stopAllActions();
  const float s = scale;
  // With scale 1, moveTime 0.2 and squashTime 0.1, onEnd runs after 0.2 + 4 x 0.1 = 0.6 s.
  node.runAction(make<Sequence>(
      make<Spawn>(make<EaseSineIn>(make<MoveTo>(moveTime, to)), make<ScaleTo>(moveTime, s)),
      make<ScaleTo>(squashTime, s + 0.2f, s - 0.2f), make<ScaleTo>(squashTime, s - 0.2f, s + 0.2f),
      make<ScaleTo>(squashTime, s + 0.1f, s - 0.1f), make<ScaleTo>(squashTime, s, s),
      make<CallFunc>([onEnd = std::move(onEnd)] {
        if (onEnd) onEnd();
      })));
}

engine::Vec2 carry(const engine::Node& from, engine::Vec2 point, const engine::Node& to) {
  // World space is the common ground between the two nodes.
  return to.convertToNodeSpace(from.convertToWorldSpace(point));
}

}  // namespace step1
