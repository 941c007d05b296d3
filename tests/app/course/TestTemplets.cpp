/*
 * Puts a predictable game in place of each lesson template, so that lesson flow can be tested
 * without playing. registerTestTemplets binds a factory to every template path; the scene it makes
 * builds its layout in the constructor and starts its timers only once the enter transition has
 * finished. From then on the timers hand over the scores and end the game, and onExit cancels
 * whatever is still pending.
 */
#include "TestTemplets.h"

#include "app/app/MyApp.h"
#include "app/data/LessonTables.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/Const.h"
#include "app/utils/PushCenter.h"
#include "engine/ui/Text.h"

TempletPlan defaultPlan(int templetId) {
  // Integer division drops the last digit: 62 gives 6 and 73 gives 7.
  const int family = templetId / 10;
  if (family == 6) return {4.5f, {1, 1, 1, 1}, 1.f};
  if (family == 7) return {1.5f, {1}, 1.f};
  return {1.f, {}, 1.f};
}

TestTemplet::TestTemplet(int templetId, TempletPlan plan) : templetId_(templetId), plan_(std::move(plan)) {
  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(templetId_);
  addWinDisplay();
  addMascot();
  field<engine::ui::Text>("Text_templet")->setString("template " + std::to_string(templetId_) + " · " + content);
}

void TestTemplet::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  isCanTounch = true;
  const bool fourQuestions = plan_.scores.size() == 4;
  for (std::size_t k = 0; k < plan_.scores.size(); ++k) {
    const int score = plan_.scores[k];
    scheduleOnce(
        [this, k, score, fourQuestions] {
          // The score goes in before the step event, so a listener already finds it recorded.
          setAnswerScore(score);
          if (fourQuestions && k < 3) theApp().pushCenter->pushEvent(std::string(CustomEvent::UPDATED_GAME_STEP));
        },
        plan_.scoreInterval * static_cast<float>(k + 1), "score" + std::to_string(k));
  }
  if (plan_.endAfter >= 0.f) scheduleOnce([this] { completeHandler(); }, plan_.endAfter, "end");
}

void TestTemplet::onExit() {
  // The timers capture this, so they are cancelled before the base class leaves the scene.
  stopAllActions();
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}

void registerTestTemplets(const std::map<int, TempletPlan>& plans) {
  for (const TempletRecord& templet : TempletConfig()) {
    auto it = plans.find(templet.id);
    const TempletPlan plan = it == plans.end() ? defaultPlan(templet.id) : it->second;
    // The plan is captured by value, because the caller's map may be gone when the scene is made.
    registerScene(templet.path, [id = templet.id, plan](const Args&) { return engine::make<TestTemplet>(id, plan); });
  }
}

void unregisterTestTemplets() {
  for (const TempletRecord& templet : TempletConfig()) unregisterScene(templet.path);
}
