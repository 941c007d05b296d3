#pragma once
// The lesson runner: plays one lesson's study order, step by step and
// template by template, keeps the answer scores of its listening games,
// opens the result popup after the last step and saves the stars. Also the
// lesson types of lesson ids and the wrong options of the initials' quizzes.
//
// Each template opened logs "lesson ID: step S template T"; a template whose
// scene is not registered logs "lesson ID: step S template T not built,
// skipped" and is passed over at the next frame as the skip button would
// pass it. From the opening of the result popup until the next start, the
// runner takes no completion and no score, and the template beneath is
// halted.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/data/LessonTables.h"

namespace CourseMgr {

inline constexpr const char* kResultLayer = "courseResultLayer";
inline constexpr int kListeningScores = 5;

using AnswerScores = std::vector<int>;

struct StepInfo {
  int curStep = 1;
  int totoalStep = 1;
};
struct StepIndexInfo {
  int stepIndex = 1;
  int totalIndex = 1;
};

// Forgets the running lesson (as when freshly loaded).
void reset();

// Runs the lesson from that step (1 to the order's length) and template
// position within the step. Throws std::runtime_error with "没有找到课程" + id,
// "课程" + id + "只有" + n + "个环节" (a step out of range) or "课程" + id + "的第" +
// step + "环节只有" + n + "个模板" (a position out of range); no scene opens then.
void start(int courseId, int step = 1, int position = 1);
// The running template is over: the next template of the step, the next
// step, or the result popup (filling missing listening scores with 0).
void completeEachTempletHandler();

const CourseRecord* getCourseConfig(int courseId);
const StudyOrder* getStudyOrder(int studyOrderId);
const TempletRecord* getCourseTempletInfo(int templetId);

// 0 before the first start.
int getCurCourseId();
const std::string& getContent();
const CourseRecord* getCurCourseConfig();
StepInfo getStepInfo();
StepIndexInfo getStepIndexInfo();
int getStudyOrdeId();
// The template id running (0 before the first start).
int getCurTempletId();
// The running lesson's list itself: later appends show in it; start makes a
// new one.
std::shared_ptr<const AnswerScores> getAnswerScore();
// Appends a score (0 or 1); ignored while the result popup is shown.
void setAnswerScore(int score);
// Whether the result popup has opened since the last start.
bool isResultShown();

// "dym", "sm", "fym", "qbym" (400-404), "hbym" (405-499) or "zt".
std::string CourseTypeName(int courseId);
// The result popup's category name: "单韵母", "声母", "复韵母", "前鼻韵母",
// "后鼻韵母", "整体认读"; empty for an unknown type word.
std::string CourseTypeTitle(const std::string& typeName);
// The lessons in list order, split by id: below 200, 200s, 300s, 400s, 500
// and above. New lists at each call.
std::array<std::vector<CourseRecord>, 5> CourseTypeTable();
// Three other initials, drawn at random, then rightItem as the fourth.
std::vector<std::string> getSmTitle(int courseId, const std::string& rightItem);
// Saves { cno: running lesson, star: stars held to 1..3 } into the player
// record, then to the server (queued when that fails).
void saveCurCourseInfo(int stars);

}  // namespace CourseMgr
