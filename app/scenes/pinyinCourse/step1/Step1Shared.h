#pragma once
// What the step-1 games share: the letter picture of the lesson from one of
// the letter sheets, the letter's plain sound, and a fly-and-squash move.
#include <functional>
#include <string>

#include "app/utils/PinyinNames.h"
#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"

class BaseCourseTemplet;

namespace step1 {

// Loads the sheet (once).
void addLetterSheet(PinyinNames::LetterSheet sheet);
// A new picture of the lesson's letter, a frame of the sheet.
engine::SpritePtr letterPicture(const BaseCourseTemplet& templet, PinyinNames::LetterSheet sheet);
std::string plainSound(const BaseCourseTemplet& templet);

// Stops the node's actions; moves it to `to` (sine-in) while scaling it to
// `scale` over moveTime; then four squash steps of squashTime each, to
// (s + 0.2, s - 0.2), (s - 0.2, s + 0.2), (s + 0.1, s - 0.1) and (s, s);
// then onEnd.
void moveAndScaleThenQTan(engine::Node& node, float scale, engine::Vec2 to, float moveTime, float squashTime,
                          std::function<void()> onEnd);

// A point of one node's space in another's.
engine::Vec2 carry(const engine::Node& from, engine::Vec2 point, const engine::Node& to);

}  // namespace step1
