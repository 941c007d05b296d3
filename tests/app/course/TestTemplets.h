#pragma once
// Stand-ins for the lesson templates (tests only): a plain layout under the
// common overlay, the step music, and a game that gives its scores one by
// one and then ends after a set time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"

struct TempletPlan {
  // Seconds after entering until completeHandler; negative: never ends.
  float endAfter = 1.f;
  // Given at scoreInterval, 2 x scoreInterval, ...; a four-score game sends
  // "updated_game_step" after each of its first three.
  std::vector<int> scores;
  float scoreInterval = 1.f;
};

// Plays like a step-1..5 game (ends after 1 s), a four-question game (scores
// 1, 1, 1, 1 a second apart, ends 0.5 s after the last) or a one-question
// game (score 1 after 1 s, ends at 1.5 s), by the template id's family.
TempletPlan defaultPlan(int templetId);

class TestTemplet : public BaseCourseTemplet {
 public:
  static constexpr const char* kLayout = "courseTest/TestTemplet";

  TestTemplet(int templetId, TempletPlan plan);
  void onEnterTransitionFinish() override;
  void onExit() override;

  int templetId() const { return templetId_; }

 private:
  int templetId_;
  TempletPlan plan_;
};

// Registers a test template under every template path of the tables; plans
// found in `plans` (by template id) replace the default plan.
void registerTestTemplets(const std::map<int, TempletPlan>& plans = {});
void unregisterTestTemplets();
