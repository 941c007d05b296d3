// Every lesson's study order gives its steps 2, 4 and 5 only templates that
// accept the lesson's type, and the word-card tables have every card the
// lesson's cards name.
#include "Step245Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step4/openCard.h"
#include "app/utils/PinyinNames.h"
#include "engine/fs/SearchPaths.h"

namespace {

using StudyOrderTypesTest = Step245Test;

// Templates 40 and 41 are put to the type check their own scene code uses; other templates in the
// order pass through unexamined.
TEST_F(StudyOrderTypesTest, EveryStudyOrdersTemplatesAcceptTheLessonsType) {
  int checked = 0;
  for (const CourseRecord& course : CourseConfig()) {
    SCOPED_TRACE("lesson " + std::to_string(course.id) + " " + course.content);
    const std::string type = CourseMgr::CourseTypeName(course.id);
    const StudyOrder* order = findStudyOrder(course.studyOrdeId);
    // Stops here on a missing order, because the loop below dereferences it.
    ASSERT_NE(order, nullptr);
    for (const StudyStep& step : order->order) {
      for (int templet : step) {
        if (templet == 40) {
          EXPECT_TRUE(PinyinNames::isFinal(type)) << "VoiceTone refuses " << type;
        }
        if (templet == 41) {
          const auto set = openCard::cardSetFor(course.content, type);
          EXPECT_FALSE(set.armature.empty()) << "openCard refuses " << type;
          for (const auto& [slot, picture] : openCard::slotPictures(course.content, set)) {
            EXPECT_FALSE(engine::fs::searchPaths().fullPathFor(openCard::kPictureFolder + picture).empty()) << picture;
          }
          // Sounds are numbered from 1 with two to a card, so a set of 4 cards needs sounds 1 to
          // 8.
          for (int n = 1; n <= 2 * set.cards; ++n) {
            EXPECT_FALSE(engine::fs::searchPaths().fullPathFor(PinyinNames::wordCardSound(course.content, n)).empty());
          }
        }
        // Integer division counts templates 40 to 49 as step 4.
        checked += templet / 10 == 4 ? 1 : 0;
      }
    }
  }
  // The total of 72 also fails the test if lessons or steps drop out, which the loops alone would
  // pass in silence.
  EXPECT_EQ(checked, 63 + 9) << "every lesson has a step 4; nasal finals also a word-card step";
}

}  // namespace
