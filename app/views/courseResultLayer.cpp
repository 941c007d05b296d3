/*
 * Scores a finished lesson as the popup is built, then plays the result over time. The constructor
 * loads the layout and skeletons, takes the lesson's state from CourseMgr, and calls
 * updateQuestion, which sets starCnt and may save it. playAnim then queues timed calls to
 * showStar, and these read starCnt when they fire. The two buttons share one flag, so the popup
 * acts on a single press.
 */
#include "app/views/courseResultLayer.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/PinyinNames.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLightSkeleton = "jiesuan/jiesu_faguang3/jiesu_faguang3_ske.json";
constexpr const char* kLightAtlas = "jiesuan/jiesu_faguang3/jiesu_faguang3_tex.json";
constexpr const char* kLightData = "jiesu_faguang3";
constexpr const char* kLightArmature = "jiesu_faguang";
constexpr const char* kStarSkeleton = "jiesuan/jiesu_xing/jiesu_xing_ske.json";
constexpr const char* kStarAtlas = "jiesuan/jiesu_xing/jiesu_xing_tex.json";
constexpr const char* kStarData = "jiesu_xing";
constexpr const char* kStarArmature = "jiesu_xing";
constexpr const char* kEmptyStar = "star_null";

std::string starPlace(int place) { return "Node_star" + std::to_string(place); }

}  // namespace

courseResultLayer::courseResultLayer() {
  loadCsbRes(kLayout);
  AudioMgr::stopEffect();
  engine::spriteFrameCache().addSpriteFramesWithFile(kLetterSheet);
  SkeletonAnimMgr::loadData(kLightSkeleton, kLightAtlas, kLightData);
  SkeletonAnimMgr::loadData(kStarSkeleton, kStarAtlas, kStarData);
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("btn_repeat"), [this](engine::ui::Widget*) { onClickRepeatBtn(); });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("btn_home"), [this](engine::ui::Widget*) { onClickHomeBtn(); });

  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  tabScore = CourseMgr::getAnswerScore();
  starCnt = 0;
  // Every place starts with its empty star; showStar later hides those that were earned.
  for (int place = 1; place <= kStars; ++place) {
    if (auto* empty = field(starPlace(place))->getChildByName(kEmptyStar)) empty->setVisible(true);
  }
  updateQuestion();
  playAnim();
}

std::shared_ptr<BaseLayer> courseResultLayer::create(const Args&) { return engine::make<courseResultLayer>(); }

// Even no right answer earns 1, so a starCnt of 0 means that the lesson was not scored.
int courseResultLayer::starsFor(int rightAnswers) {
  if (rightAnswers >= CourseMgr::kListeningScores) return 3;
  if (rightAnswers == CourseMgr::kListeningScores - 1) return 2;
  return 1;
}

void courseResultLayer::updateQuestion() {
  const std::string prefix = "lesson " + std::to_string(courseId) + ": ";
  // Too few scores: no mark is set, nothing is saved and starCnt stays 0, so the delayed showStar
  // calls all return at once.
  if (tabScore->size() < CourseMgr::kListeningScores) {
    engine::log::info("可能存在漏记录或者有复习直接跳过的");
    engine::log::info(prefix + "stars 0");
    return;
  }
  // The layout has five mark places; scores beyond them are not read.
  int right = 0;
  for (int i = 0; i < CourseMgr::kListeningScores; ++i) {
    // Only a score of exactly 1 counts as right. Scores count from 0 and marks from 1, so score 0
    // is shown by "result1".
    const bool correct = (*tabScore)[static_cast<std::size_t>(i)] == 1;
    auto* mark = field<engine::ui::ImageView>("result" + std::to_string(i + 1));
    mark->loadTexture(correct ? kRightFrame : kWrongFrame, engine::ui::ImageSource::Frame);
    mark->setVisible(true);
    if (correct) ++right;
  }
  starCnt = starsFor(right);
  engine::log::info(prefix + "stars " + std::to_string(starCnt));
  // Keeps the best result: with 3 stored, a new 2 is dropped, while an equal or higher count is
  // saved. A stored count of 0 or less lets any result through.
  const int stored = PlayerInfoMgr::getStarCntByCouurseId(courseId);
  if (stored > 0 && starCnt < stored) {
    engine::log::info("答过题，且之前答题星级比这次高！！ 不保存");
    return;
  }
  CourseMgr::saveCurCourseInfo(starCnt);
}

void courseResultLayer::playAnim() {
  light_ = SkeletonAnimMgr::buildArmatureDisplay(kLightArmature, kLightData);
  // Without a display the popup just goes on without the light.
  if (light_) {
    field("Node_guang")->addChild(light_);
    SkeletonAnimMgr::playAnimation(light_, "start0", {}, 0);
  }
  field<engine::ui::Text>("Text_type")->setString(CourseMgr::CourseTypeTitle(courseName) + "：");
  auto* letter = field<engine::ui::ImageView>("Image_py");
  letter->loadTexture(PinyinNames::letterFrame(PinyinNames::LetterSheet::QiPy1, courseName, content),
                      engine::ui::ImageSource::Frame);
  letter->setScale(kLetterScale);
  AudioMgr::playEffect(kWinSound);
  // Places 1, 2 and 3 fire at 0.5, 0.9 and 1.3 s. All are queued whatever the result; showStar
  // decides whether its place was earned.
  for (int place = 1; place <= kStars; ++place) {
    scheduleOnce([this, place] { showStar(place); }, kFirstStarDelay + kStarInterval * static_cast<float>(place - 1),
                 "courseResultLayer.star" + std::to_string(place));
  }
}

void courseResultLayer::showStar(int place) {
  // With 2 stars, places 1 and 2 play and place 3 returns before its sound.
  if (starCnt < place) return;
  AudioMgr::playEffect(kStarSound);
  auto* node = field(starPlace(place));
  auto star = SkeletonAnimMgr::buildArmatureDisplay(kStarArmature, kStarData);
  if (auto* empty = node->getChildByName(kEmptyStar)) empty->setVisible(false);
  if (!star) return;
  node->addChild(star);
  SkeletonAnimMgr::playAnimation(star, "start0", {}, 1);
}

void courseResultLayer::onClickRepeatBtn() {
  // The flag is not set back, so after either button both stay dead for this popup.
  if (pressed_) return;
  pressed_ = true;
  // Copied before closeSelf, so that the new start does not depend on a popup that is already
  // closing.
  const int lesson = courseId;
  closeSelf();
  CourseMgr::start(lesson, 1);
}

void courseResultLayer::onClickHomeBtn() {
  if (pressed_) return;
  pressed_ = true;
  closeSelf();
  UiMgr::showScene(kHomeScene);
}
