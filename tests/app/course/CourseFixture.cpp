#include "CourseFixture.h"

#include "app/data/LessonTables.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"

CourseTest::CourseTest()
    : HeadlessAppTest({.searchPaths = {POPOLO_SOURCE_DIR "/tests/app/course/fixtures/", POPOLO_SOURCE_DIR "/res/"}}) {
  registerTestTemplets();
  showHomeStub();
}

CourseTest::~CourseTest() { unregisterTestTemplets(); }

void CourseTest::startLesson(int courseId, int step, int position) {
  CourseMgr::start(courseId, step, position);
  harness.frames(1);
}

courseResultLayer* CourseTest::playToResult(double seconds) {
  for (double t = 0; t < seconds && !resultPopup(); t += engine::testing::Harness::kFrame) harness.frames(1);
  return resultPopup();
}

courseResultLayer* CourseTest::resultPopup() const {
  return dynamic_cast<courseResultLayer*>(UiMgr::getLayerByName(CourseMgr::kResultLayer).get());
}

TestTemplet* CourseTest::templet() const { return dynamic_cast<TestTemplet*>(harness.scene()); }

void CourseTest::learnLessons(int count) {
  CourseResults results;
  for (int p = 0; p < count; ++p) results.push_back({CourseConfig().at(static_cast<std::size_t>(p)).id, 1});
  PlayerInfoMgr::updateCourseInfoForStudied(results);
}
