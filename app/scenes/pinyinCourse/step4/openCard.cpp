/*
 * Opens a set of word cards one by one, each with two sounds. The constructor picks the card set,
 * fills the armature's slots with pictures and plays the intro; after kOpenDelay playCardAction
 * enters openNext, which runs one card and calls itself for the next. Within a card, control
 * passes between animation ends, sound ends and short timers. An empty armature name in set_ marks
 * a refused type, and both the constructor and onEnterTransitionFinish test it.
 */
#include "app/scenes/pinyinCourse/step4/openCard.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/scenes/pinyinCourse/SlotPictures.h"
#include "app/scenes/pinyinCourse/WhileAlive.h"
#include "app/utils/PinyinNames.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kSkeleton = "pinyinCourse/step4/openCard/smzt/smzt_ske.json";
constexpr const char* kAtlas = "pinyinCourse/step4/openCard/smzt/smzt_tex.json";
constexpr const char* kData = "smzt";

// Card 2 in phase 'b' gives "start2b".
std::string cardAnimation(int card, char phase) { return "start" + std::to_string(card) + phase; }

}  // namespace

// The item matters only for "zt", where "ri" has a single card and the rest have four. Other types
// fall through to an empty set, which callers recognise by its empty armature.
openCard::CardSet openCard::cardSetFor(const std::string& item, const std::string& type) {
  if (type == "sm" || type == "qbym" || type == "hbym") return {"sm4", 4, true};
  if (type == "zt") return item == "ri" ? CardSet{"zt1", 1, false} : CardSet{"zt4", 4, false};
  return {};
}

// Slot names must match those in the armature. For item "b", card 1 of a two-part set,
// "pinyin_1_ym" takes py/b1_1.png and "pinyin_1_sm" takes py/b1.png; a one-part set has just
// "pinyin_1" with the syllable picture.
std::vector<openCard::SlotPicture> openCard::slotPictures(const std::string& item, const CardSet& set) {
  std::vector<SlotPicture> out;
  for (int i = 1; i <= set.cards; ++i) {
    const std::string n = std::to_string(i);
    const std::string syllable = "py/" + item + n + ".png";
    const std::string final = "py/" + item + n + "_1.png";
    const std::string slot = "pinyin_" + n;
    if (set.twoPart) {
      out.push_back({slot + "_ym", final});
      out.push_back({slot + "_sm", syllable});
    } else {
      out.push_back({slot, syllable});
    }
    out.push_back({slot + "_tu", "pic/" + item + n + ".png"});
    out.push_back({slot + "_py", "py_zuci/" + item + n + "_1.png"});
    out.push_back({slot + "_zi", "py_zuci/" + item + n + ".png"});
    // Card 3 has a second syllable slot, "3a", which needs the same pictures as the first.
    if (i == 3 && set.twoPart) {
      out.push_back({"pinyin_3a_ym", final});
      out.push_back({"pinyin_3a_sm", syllable});
    } else if (i == 3) {
      out.push_back({"pinyin_3a", syllable});
    }
  }
  return out;
}

openCard::openCard() {
  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(kTempletId);
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  set_ = cardSetFor(content, courseName);
  if (set_.armature.empty()) {
    engine::log::info(kRefusedLog + courseName);
    return;
  }
  cardCnt = set_.cards;
  SkeletonAnimMgr::loadData(kSkeleton, kAtlas, kData);
  letter = SkeletonAnimMgr::buildArmatureDisplay(set_.armature, kData);
  if (!letter) {
    engine::log::warn("卡片动画 " + set_.armature + " 无法创建");
    return;
  }
  field("Node_card")->addChild(letter);
  for (const auto& [slot, picture] : slotPictures(content, set_)) {
    putPictureInSlot(letter, slot, kPictureFolder + picture, engine::ui::ImageSource::File);
  }
  // Held weakly so that the callback does not keep the display alive; lock() comes back empty once
  // the display is gone.
  std::weak_ptr<engine::skeleton::ArmatureDisplay> cards = letter;
  SkeletonAnimMgr::playAnimation(letter, "start0", [cards] {
    if (auto alive = cards.lock()) SkeletonAnimMgr::playAnimation(alive, "start1");
  });
}

std::shared_ptr<BaseScene> openCard::create(const Args&) { return engine::make<openCard>(); }

void openCard::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  if (set_.armature.empty()) {
    // No card set: hand back a frame later rather than strand the child.
    scheduleOnce([this] { completeHandler(); }, 0.f, "openCard.refused");
    return;
  }
  scheduleOnce([this] { playCardAction(); }, kOpenDelay, "openCard.open");
}

// Card number and sound count must restart together, because openNext derives the sound from
// soundCount_ and not from the card.
void openCard::playCardAction() {
  soundCount_ = 0;
  openNext(1);
}

void openCard::play(const std::string& animation, std::function<void()> then) {
  playAnimationThen(*this, letter, animation, std::move(then));
}

// Phase 'a' and the syllable start together; 1 s after the syllable ends comes 'b', and at its end
// 'c' starts with the word. 2 s after the word ends comes 'e', whose end opens the next card. Past
// the last card "start5" closes the set and completes the scene.
void openCard::openNext(int card) {
  if (card > cardCnt) {
    play("start5", [this] { completeHandler(); });
    return;
  }
  engine::log::info("lesson " + std::to_string(courseId) + ": card " + std::to_string(card));
  std::weak_ptr<engine::skeleton::ArmatureDisplay> cards = letter;
  auto follow = [cards](std::string next) {
    return [cards, next] {
      if (auto alive = cards.lock()) SkeletonAnimMgr::playAnimation(alive, next);
    };
  };
  // 'f' merely follows 'a' on the display. The sequence itself waits for the sound below, so the
  // length of these animations does not delay it.
  play(cardAnimation(card, 'a'), follow(cardAnimation(card, 'f')));
  // Each card raises the count twice, so card 3 uses sounds 5 and 6. Skipping one would shift the
  // sounds of the cards after it.
  ++soundCount_;
  AudioMgr::playEffect(PinyinNames::wordCardSound(content, soundCount_), whileAlive(*this, [this, card, follow] {
    scheduleOnce(
        [this, card, follow] {
          play(cardAnimation(card, 'b'), [this, card, follow] {
            // Like 'f' above, 'd' follows on its own and nothing waits for it.
            play(cardAnimation(card, 'c'), follow(cardAnimation(card, 'd')));
            ++soundCount_;
            AudioMgr::playEffect(PinyinNames::wordCardSound(content, soundCount_), whileAlive(*this, [this, card] {
              scheduleOnce([this, card] { play(cardAnimation(card, 'e'), [this, card] { openNext(card + 1); }); },
                           kAfterWord, "openCard.afterWord");
            }));
          });
        },
        kAfterSyllable, "openCard.afterSyllable");
  }));
}

void openCard::onExit() {
  SkeletonAnimMgr::stopAnimations(letter);
  stopAllActions();
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
