/*
 * Drives a lesson as a small state machine over one shared state: the study order, the step and
 * the position within it, both counted from 1. start checks the tables and enters a step; each
 * completed template then calls completeEachTempletHandler, which moves to the next position, the
 * next step or the result popup. Scores collect in a shared list along the way. An opening counter
 * tells a delayed pass-over whether its template is still current.
 */
#include "app/mgr/CourseMgr.h"

#include <algorithm>
#include <stdexcept>

#include "app/app/SceneRegistry.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/RemoteDataMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "app/utils/GameUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace CourseMgr {
namespace {

struct State {
  int courseId = 0;
  std::string content;
  const CourseRecord* courseConfig = nullptr;
  int studyOrdeId = 0;
  // Null until a start has found its lesson and order; the completion handler takes null as no
  // lesson running.
  const StudyOrder* studyOrder = nullptr;
  int totoalStep = 1;
  int curStep = 1;
  int totalIndex = 1;
  int stepIndex = 1;
  std::shared_ptr<AnswerScores> answerScore = std::make_shared<AnswerScores>();
  bool resultShown = false;
  // Counts template openings, so a pending pass-over of an unbuilt template
  // knows whether it is still the one running.
  unsigned long long opening = 0;
};

State& state() {
  static State s;
  return s;
}

std::string lessonPrefix() { return "lesson " + std::to_string(state().courseId) + ": "; }

// Needs a study order to be set; curStep 1 reads entry 0.
const StudyStep& runningStep() { return state().studyOrder->order.at(static_cast<std::size_t>(state().curStep - 1)); }

void passOverUnbuilt(unsigned long long opening) {
  // Waiting a frame lets the current call finish, so a row of unbuilt templates is passed one per
  // frame instead of by nested calls.
  engine::Director::instance().getScheduler().performInNextFrame([opening] {
    // Another template opened in the meantime has raised the counter, and completing now would
    // skip that one.
    if (state().opening != opening || state().resultShown) return;
    completeEachTempletHandler();
  });
}

void enterTemplet(int position) {
  State& s = state();
  // Relies on enterStep having set curStep and totalIndex. The checks come before any change, so a
  // failure here leaves the position as it was.
  if (position < 1 || position > s.totalIndex) {
    throw std::runtime_error("课程" + std::to_string(s.courseId) + "的第" + std::to_string(s.curStep) + "环节只有" +
                             std::to_string(s.totalIndex) + "个模板");
  }
  const int templetId = runningStep().at(static_cast<std::size_t>(position - 1));
  const TempletRecord* templet = getCourseTempletInfo(templetId);
  if (!templet) {
    throw std::runtime_error("课程" + std::to_string(s.courseId) + "的模板" + std::to_string(templetId) + "不存在");
  }
  // The position is set before the scene is shown, so a scene that asks for its step or template
  // id while being built gets the new values.
  s.stepIndex = position;
  const unsigned long long opening = ++s.opening;
  const std::string line =
      lessonPrefix() + "step " + std::to_string(s.curStep) + " template " + std::to_string(templetId);
  if (!hasScene(templet->path)) {
    engine::log::info(line + " not built, skipped");
    passOverUnbuilt(opening);
    return;
  }
  engine::log::info(line);
  UiMgr::showScene(templet->path);
}

void enterStep(int step, int position) {
  State& s = state();
  if (step < 1 || step > s.totoalStep) {
    throw std::runtime_error("课程" + std::to_string(s.courseId) + "只有" + std::to_string(s.totoalStep) + "个环节");
  }
  const StudyStep& entry = s.studyOrder->order.at(static_cast<std::size_t>(step - 1));
  // Checked against the new step's own size before curStep changes, so the old step stays current
  // when this throws.
  if (position < 1 || position > static_cast<int>(entry.size())) {
    throw std::runtime_error("课程" + std::to_string(s.courseId) + "的第" + std::to_string(step) + "环节只有" +
                             std::to_string(entry.size()) + "个模板");
  }
  s.curStep = step;
  s.totalIndex = static_cast<int>(entry.size());
  enterTemplet(position);
}

void fillScoresTo(std::size_t count) {
  while (state().answerScore->size() < count) state().answerScore->push_back(0);
}

void showResult() {
  State& s = state();
  s.resultShown = true;
  // Makes a pending pass-over out of date.
  ++s.opening;
  auto scene = engine::Director::instance().getRunningScene();
  // The cast gives null when the running scene is not a course template, and then there is nothing
  // to halt.
  if (auto* templet = dynamic_cast<BaseCourseTemplet*>(scene.get())) templet->halt();
  UiMgr::popLayer(kResultLayer);
}

}  // namespace

void reset() { state() = State{}; }

void start(int courseId, int step, int position) {
  State& s = state();
  const CourseRecord* course = getCourseConfig(courseId);
  if (!course) {
    s.courseConfig = nullptr;
    throw std::runtime_error("没有找到课程" + std::to_string(courseId));
  }
  const StudyOrder* order = getStudyOrder(course->studyOrdeId);
  if (!order || order->order.empty()) {
    s.courseConfig = nullptr;
    throw std::runtime_error("课程" + std::to_string(courseId) + "没有学习顺序" + std::to_string(course->studyOrdeId));
  }
  s.courseConfig = course;
  s.courseId = course->id;
  s.content = course->content;
  s.studyOrdeId = course->studyOrdeId;
  s.studyOrder = order;
  s.totoalStep = static_cast<int>(order->order.size());
  // A new list instead of a cleared one, so whoever still holds the previous lesson's list keeps
  // its scores.
  s.answerScore = std::make_shared<AnswerScores>();
  s.resultShown = false;
  // Cancels a pass-over still waiting from the previous lesson.
  ++s.opening;
  enterStep(step, position);
}

void completeEachTempletHandler() {
  State& s = state();
  if (!s.studyOrder) {
    engine::log::warn("没有正在进行的课程，忽略模板完成");
    return;
  }
  if (s.resultShown) {
    engine::log::info("已显示结算，忽略模板完成（课程" + std::to_string(s.courseId) + "）");
    return;
  }
  if (s.stepIndex < s.totalIndex) {
    // Before a further template of the same step the list is padded to four, one short of the full
    // five: scores 1, 0 become 1, 0, 0, 0. Moving on to another step does not pad.
    fillScoresTo(kListeningScores - 1);
    enterTemplet(s.stepIndex + 1);
    return;
  }
  if (s.curStep < s.totoalStep) {
    enterStep(s.curStep + 1, 1);
    return;
  }
  // Adds the fifth score only to a list of exactly four, such as one padded above. Any other
  // length, including an empty list, goes to the popup unchanged.
  if (s.answerScore->size() == kListeningScores - 1) s.answerScore->push_back(0);
  showResult();
}

const CourseRecord* getCourseConfig(int courseId) { return findCourse(courseId); }
const StudyOrder* getStudyOrder(int studyOrderId) { return findStudyOrder(studyOrderId); }
const TempletRecord* getCourseTempletInfo(int templetId) { return findTemplet(templetId); }

int getCurCourseId() { return state().courseId; }
const std::string& getContent() { return state().content; }
const CourseRecord* getCurCourseConfig() { return state().courseConfig; }
StepInfo getStepInfo() { return {state().curStep, state().totoalStep}; }
StepIndexInfo getStepIndexInfo() { return {state().stepIndex, state().totalIndex}; }
int getStudyOrdeId() { return state().studyOrdeId; }

int getCurTempletId() {
  const State& s = state();
  // Without a study order runningStep would follow a null pointer, so 0 is returned first.
  if (!s.studyOrder || s.curStep > s.totoalStep) return 0;
  const StudyStep& step = runningStep();
  return s.stepIndex <= static_cast<int>(step.size()) ? step[static_cast<std::size_t>(s.stepIndex - 1)] : 0;
}

std::shared_ptr<const AnswerScores> getAnswerScore() { return state().answerScore; }

void setAnswerScore(int score) {
  if (state().resultShown) {
    engine::log::info("已显示结算，忽略答题结果（课程" + std::to_string(state().courseId) + "）");
    return;
  }
  state().answerScore->push_back(score);
}

bool isResultShown() { return state().resultShown; }

std::string CourseTypeName(int courseId) {
  // The tests run upwards and the first match wins: 199 gives "dym", 404 "qbym", 405 "hbym" and
  // 500 "zt".
  if (courseId < 200) return "dym";
  if (courseId < 300) return "sm";
  if (courseId < 400) return "fym";
  if (courseId <= 404) return "qbym";
  if (courseId < 500) return "hbym";
  return "zt";
}

std::string CourseTypeTitle(const std::string& typeName) {
  if (typeName == "dym") return "单韵母";
  if (typeName == "sm") return "声母";
  if (typeName == "fym") return "复韵母";
  if (typeName == "qbym") return "前鼻韵母";
  if (typeName == "hbym") return "后鼻韵母";
  if (typeName == "zt") return "整体认读";
  return {};
}

std::array<std::vector<CourseRecord>, 5> CourseTypeTable() {
  std::array<std::vector<CourseRecord>, 5> table;
  for (const CourseRecord& record : CourseConfig()) {
    // The 400s share one block here, though CourseTypeName splits them in two: lessons 404 and 405
    // both go to block 3.
    const std::size_t block = record.id < 200 ? 0 : record.id < 300 ? 1 : record.id < 400 ? 2 : record.id < 500 ? 3 : 4;
    table[block].push_back(record);
  }
  return table;
}

std::vector<std::string> getSmTitle(int courseId, const std::string& rightItem) {
  // Block 1 holds the lessons with ids 200 to 299. It is a fresh copy, so removing and drawing
  // entries does not touch the lesson table.
  std::vector<CourseRecord> initials = CourseTypeTable()[1];
  // Removes the given lesson so that its own content cannot be drawn as a wrong option.
  std::erase_if(initials, [courseId](const CourseRecord& r) { return r.id == courseId; });
  GameUtils::random_table(initials, 3);
  std::vector<std::string> titles;
  for (const CourseRecord& record : initials) titles.push_back(record.content);
  // The right answer is put last and not mixed in, so a caller that wants another order has to
  // shuffle.
  titles.push_back(rightItem);
  return titles;
}

void saveCurCourseInfo(int stars) {
  // 0 stars are saved as 1 and 5 as 3.
  const CourseResults items = {{state().courseId, std::clamp(stars, 1, 3)}};
  // The player record is updated before the server call, so it holds the stars even if sending
  // fails.
  PlayerInfoMgr::updateCourseInfoForStudied(items);
  RemoteDataMgr::saveCourseInfo(items);
}

}  // namespace CourseMgr
