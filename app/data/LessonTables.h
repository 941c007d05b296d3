#pragma once
// The lesson tables: the mini-game templates, the study orders and the lesson
// list, read from the loaded code packages ("game64.zip" or "game32.zip" for
// the process's word size, found through the search paths so that an updated
// package wins over the packaged one).
#include <string>
#include <string_view>
#include <vector>

struct TempletRecord {
  int id = 0;
  std::string name;
  std::string path;  // scene name
};

// One step of a study order: one template id, or the last step's two
// listening games played one after the other.
using StudyStep = std::vector<int>;

struct StudyOrder {
  int id = 0;
  std::vector<StudyStep> order;
};

struct CourseRecord {
  int id = 0;
  std::string content;  // the pinyin item, "v" for ü
  int studyOrdeId = 0;  // position in the list, 1 to 63
};

namespace LessonTables {

inline constexpr std::string_view kTempletEntry = "data/TempletConfig.json";
inline constexpr std::string_view kStudyOrderEntry = "data/StudyOrders.json";
inline constexpr std::string_view kCourseEntry = "data/CourseConfig.json";

// The package that holds the tables, by base name.
inline constexpr std::string_view kPackageBaseName = "game";

// Reads the three tables from the loaded code packages (loading the "game"
// package first when none is loaded) and resets courseData. A missing or
// broken package or entry is reported (naming it) and false is returned; the
// tables then stay as they were.
bool load();
// The same from the three JSON texts; the empty text on success, else why not.
std::string loadFromTexts(std::string_view templets, std::string_view studyOrders,
                          std::string_view courses);

// Empty tables.
void reset();

}  // namespace LessonTables

const std::vector<TempletRecord>& TempletConfig();
const std::vector<StudyOrder>& StudyOrders();
const std::vector<CourseRecord>& CourseConfig();

// Lookups by id; null when there is none.
const TempletRecord* findTemplet(int id);
const StudyOrder* findStudyOrder(int id);
const CourseRecord* findCourse(int id);
