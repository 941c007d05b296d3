/*
 * Parses three JSON texts into typed lists and keeps them in one process-wide set that the lookups
 * search. The row readers throw TableError at the first bad field, loadFromTexts turns that into a
 * message, and load adds fetching the texts from the packages and reporting. The shared set is
 * replaced only after all three texts have parsed, so a failed load leaves the earlier lists
 * whole. Record pointers from the lookups point into those lists and must not be kept across a
 * successful load or a reset.
 */
#include "app/data/LessonTables.h"

#include <algorithm>
#include <stdexcept>

#include "app/data/CourseData.h"
#include "app/utils/CodePackages.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/codec/Json.h"
#include "engine/fs/SearchPaths.h"

namespace {

using engine::codec::Json;

struct Tables {
  std::vector<TempletRecord> templets;
  std::vector<StudyOrder> studyOrders;
  std::vector<CourseRecord> courses;
};

Tables& tables() {
  static Tables instance;
  return instance;
}

struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Json parseList(std::string_view text, std::string_view what) {
  engine::codec::JsonError error;
  auto value = engine::codec::parseJson(text, &error);
  if (!value) throw TableError(std::string(what) + ": not JSON (byte " + std::to_string(error.byte) + ")");
  if (!value->is_array()) throw TableError(std::string(what) + ": not a list");
  return *value;
}

// A missing field and one of the wrong type give the same message, which names the row through
// where.
int wholeField(const Json& row, const char* name, const std::string& where) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_number_integer()) throw TableError(where + ": `" + name + "` is not a whole number");
  return it->get<int>();
}

std::string textField(const Json& row, const char* name, const std::string& where) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_string()) throw TableError(where + ": `" + name + "` is not a text");
  return it->get<std::string>();
}

// Counts from 1 for the reader of the message: index 0 of CourseConfig becomes "CourseConfig row
// 1".
std::string rowName(std::string_view table, std::size_t index) {
  return std::string(table) + " row " + std::to_string(index + 1);
}

// Must come before the field readers, which look names up in the row. The result refers into list,
// so list has to outlive it.
const Json& rowAt(const Json& list, std::size_t i, const std::string& where) {
  if (!list[i].is_object()) throw TableError(where + ": not a record");
  return list[i];
}

// Each record of the table's list, as readRow(row, where) makes it.
template <typename Record, typename ReadRow>
std::vector<Record> readRows(std::string_view text, std::string_view table, ReadRow readRow) {
  const Json list = parseList(text, table);
  std::vector<Record> rows;
  // One bad row throws out of the loop, so a table is read whole or not at all.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = rowName(table, i);
    rows.push_back(readRow(rowAt(list, i, where), where));
  }
  return rows;
}

std::vector<TempletRecord> readTemplets(std::string_view text) {
  return readRows<TempletRecord>(text, "TempletConfig", [](const Json& row, const std::string& where) {
    return TempletRecord{wholeField(row, "id", where), textField(row, "name", where), textField(row, "path", where)};
  });
}

// Brings both notations to a list: 7 becomes {7}, and [7, 8] stays as it is. The separate test for
// an empty list is needed because all_of is true for no elements.
StudyStep readStep(const Json& step, const std::string& where) {
  if (step.is_number_integer()) return {step.get<int>()};
  if (step.is_array() && !step.empty() &&
      std::all_of(step.begin(), step.end(), [](const Json& id) { return id.is_number_integer(); })) {
    return step.get<StudyStep>();
  }
  throw TableError(where + ": a step is neither a template id nor a list of them");
}

std::vector<StudyOrder> readStudyOrders(std::string_view text) {
  return readRows<StudyOrder>(text, "StudyOrders", [](const Json& row, const std::string& where) {
    StudyOrder order{wholeField(row, "id", where), {}};
    auto steps = row.find("order");
    // An order without steps is refused, so each loaded order has a first step.
    if (steps == row.end() || !steps->is_array() || steps->empty()) {
      throw TableError(where + ": `order` is not a list of steps");
    }
    for (const auto& step : *steps) order.order.push_back(readStep(step, where));
    return order;
  });
}

std::vector<CourseRecord> readCourses(std::string_view text) {
  return readRows<CourseRecord>(text, "CourseConfig", [](const Json& row, const std::string& where) {
    return CourseRecord{wholeField(row, "id", where), textField(row, "content", where),
                        wholeField(row, "studyOrdeId", where)};
  });
}

// Searches from the front, so with duplicate ids the first record in table order wins.
template <typename Row>
const Row* findById(const std::vector<Row>& rows, int id) {
  auto it = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
  return it == rows.end() ? nullptr : &*it;
}

void reportTableError(const std::string& message) {
  engine::reportError("lesson tables: " + message, "LessonTables");
}

}  // namespace

namespace LessonTables {

std::string loadFromTexts(std::string_view templets, std::string_view studyOrders, std::string_view courses) {
  try {
    // Braced initialisers run left to right, so when several tables are broken the message is
    // about the first of templets, study orders and courses.
    Tables loaded{readTemplets(templets), readStudyOrders(studyOrders), readCourses(courses)};
    tables() = std::move(loaded);
  } catch (const TableError& e) {
    return e.what();
  }
  // The counters belong to the tables just replaced, so they start again only on success.
  courseData() = CourseData{};
  return {};
}

bool load() {
  std::string texts[3];
  const std::string_view entries[3] = {kTempletEntry, kStudyOrderEntry, kCourseEntry};
  // Packages that are already loaded are used as they are; the search paths matter only for the
  // first load.
  if (CodePackages::loadedArchives().empty()) {
    if (auto status = CodePackages::load({std::string(kPackageBaseName)}, engine::fs::searchPaths()); !status) {
      reportTableError(status.error());
      return false;
    }
  }
  // All three texts are in hand before any is parsed, so a missing entry returns with the tables
  // untouched.
  for (int i = 0; i < 3; ++i) {
    auto text = CodePackages::readModule(entries[i]);
    if (!text) {
      reportTableError(text.error());
      return false;
    }
    texts[i] = std::move(*text);
  }
  if (auto problem = loadFromTexts(texts[0], texts[1], texts[2]); !problem.empty()) {
    reportTableError(problem);
    return false;
  }
  return true;
}

// Leaves the courseData counters alone, unlike a successful load.
void reset() { tables() = Tables{}; }

}  // namespace LessonTables

// These lists are empty until a load succeeds. The reference stays good across loads, but its
// contents change with them.
const std::vector<TempletRecord>& TempletConfig() { return tables().templets; }
const std::vector<StudyOrder>& StudyOrders() { return tables().studyOrders; }
const std::vector<CourseRecord>& CourseConfig() { return tables().courses; }

const TempletRecord* findTemplet(int id) { return findById(tables().templets, id); }
const StudyOrder* findStudyOrder(int id) { return findById(tables().studyOrders, id); }
const CourseRecord* findCourse(int id) { return findById(tables().courses, id); }
