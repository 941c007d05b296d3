/*
 * Turns a JSON list of tracing records into typed, checked records held by position in one shared
 * table. The small readers throw RecordError at the first fault; parseRecord catches it and, when
 * the fields are readable, applies checkRecord to the whole. A broken record leaves an empty slot
 * and a problem text, so the positions after it do not shift. loadFromText fills a fresh table and
 * puts it in place at the end, while load adds the package reading and the reporting.
 */
#include "app/drawalphabet/config/WriteConfigs.h"

#include <cmath>
#include <stdexcept>

#include "app/data/LessonTables.h"
#include "app/utils/CodePackages.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/fs/SearchPaths.h"

namespace {

using engine::codec::Json;

// The two lists run in parallel: entry i of problems is empty exactly when entry i of records
// holds a record.
struct Table {
  std::vector<std::optional<WriteRecord>> records;
  std::vector<std::string> problems;
  // Tells a list that was read but is empty from no list read at all.
  bool loaded = false;
};

Table& table() {
  static Table instance;
  return instance;
}

struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The caller checks first that value is an object. The result refers into value and lasts as long
// as it does.
const Json& member(const Json& value, const char* name) {
  auto it = value.find(name);
  if (it == value.end()) throw RecordError(std::string("`") + name + "` is missing");
  return *it;
}

float number(const Json& value, const std::string& what) {
  if (!value.is_number()) throw RecordError(what + " is not a number");
  return value.get<float>();
}

// Both coordinates are read under the same name, so a message names the point or stroke but not
// the axis.
engine::Vec2 point(const Json& value, const std::string& what) {
  if (!value.is_array() || value.size() != 2) throw RecordError(what + " is not a point [x, y]");
  return {number(value[0], what), number(value[1], what)};
}

// Refuses an empty stroke, which lets checkRecord read the first point of a stroke without asking.
// An empty outer list passes here and falls to the stroke count rule.
std::vector<StrokePoints> strokes(const Json& value, const char* name) {
  if (!value.is_array()) throw RecordError(std::string("`") + name + "` is not a list of strokes");
  std::vector<StrokePoints> out;
  for (std::size_t k = 0; k < value.size(); ++k) {
    const std::string what = std::string("`") + name + "` stroke " + std::to_string(k + 1);
    if (!value[k].is_array() || value[k].empty()) throw RecordError(what + " is not a list of points");
    StrokePoints points;
    for (const auto& p : value[k]) points.push_back(point(p, what));
    out.push_back(std::move(points));
  }
  return out;
}

engine::Color3B colour(const Json& value) {
  if (!value.is_array() || value.size() != 3) throw RecordError("`writeColor` is not [r, g, b]");
  std::uint8_t c[3];
  for (int i = 0; i < 3; ++i) {
    // The range is tested on the int, before the cast to eight bits: 256 would otherwise wrap to 0
    // and pass as a colour.
    if (!value[i].is_number_integer() || value[i].get<int>() < 0 || value[i].get<int>() > 255) {
      throw RecordError("`writeColor` holds a value outside 0 to 255");
    }
    c[i] = static_cast<std::uint8_t>(value[i].get<int>());
  }
  return {c[0], c[1], c[2]};
}

Json pointJson(engine::Vec2 p) {
  auto tidy = [](float v) {
    const double rounded = std::round(static_cast<double>(v) * 100.0) / 100.0;
    return rounded == std::floor(rounded) ? Json(static_cast<long long>(rounded)) : Json(rounded);
  };
  return Json::array({tidy(p.x), tidy(p.y)});
}

Json strokesJson(const std::vector<StrokePoints>& lists) {
  Json out = Json::array();
  for (const auto& stroke : lists) {
    Json points = Json::array();
    for (auto p : stroke) points.push_back(pointJson(p));
    out.push_back(std::move(points));
  }
  return out;
}

std::string recordName(int position, const std::string& spellChar) {
  return "WriteConfigs record " + std::to_string(position) + (spellChar.empty() ? "" : " (" + spellChar + ")");
}

}  // namespace

namespace WriteConfigs {

// Gives either a record that keeps all the rules or no record and the first fault found. Only
// RecordError is caught, so other exceptions reach the caller.
Parsed parseRecord(const Json& value) {
  try {
    if (!value.is_object()) throw RecordError("not a record");
    WriteRecord r;
    const Json& spell = member(value, "spellChar");
    if (!spell.is_string()) throw RecordError("`spellChar` is not a text");
    r.spellChar = spell.get<std::string>();
    const Json& count = member(value, "drawNum");
    if (!count.is_number_integer()) throw RecordError("`drawNum` is not a whole number");
    r.drawNum = count.get<int>();
    // Kept as raw JSON because its valid shape depends on drawNum; checkRecord tests it.
    r.penType = member(value, "penType");
    r.writeColor = colour(member(value, "writeColor"));
    r.drawPoint = point(member(value, "drawPoint"), "`drawPoint`");
    const Json& fruit = member(value, "fruit");
    if (!fruit.is_object()) throw RecordError("`fruit` is not {scale, type}");
    r.fruit.scale = number(member(fruit, "scale"), "`fruit.scale`");
    const Json& type = member(fruit, "type");
    if (!type.is_number_integer()) throw RecordError("`fruit.type` is not a whole number");
    r.fruit.type = type.get<int>();
    // The one optional field: when absent it stays unset, but when present it must be a number, so
    // null is a fault.
    if (auto y = value.find("lineGridPosY"); y != value.end()) r.lineGridPosY = number(*y, "`lineGridPosY`");
    r.starPos = strokes(member(value, "starPos"), "starPos");
    r.checkPos = strokes(member(value, "checkPos"), "checkPos");
    // Comes after the fields are filled, as the rules compare them with one another.
    if (auto rule = checkRecord(r); !rule.empty()) return {std::nullopt, rule};
    return {std::move(r), {}};
  } catch (const RecordError& e) {
    return {std::nullopt, e.what()};
  }
}

// Returns at the first broken rule, and the order matters: the stroke counts are settled before
// strokes are indexed, and the point counts before points are compared.
std::string checkRecord(const WriteRecord& r) {
  if (r.drawNum < 1 || r.drawNum > 8) return "`drawNum` is not from 1 to 8";
  const auto n = static_cast<std::size_t>(r.drawNum);
  if (r.starPos.size() != n || r.checkPos.size() != n) return "rule 1: `starPos` or `checkPos` lacks drawNum strokes";
  for (std::size_t k = 0; k < n; ++k) {
    const std::string stroke = "stroke " + std::to_string(k + 1);
    if (r.starPos[k].size() != r.checkPos[k].size()) {
      return "rule 2: " + stroke + " has " + std::to_string(r.starPos[k].size()) + " guide and " +
             std::to_string(r.checkPos[k].size()) + " check points";
    }
    // A single check point marks a dot, and rule 2 has just shown that its guide point exists.
    // With the check point at (100, 100), a guide at (103, 104) is 5 px away and passes, while one
    // at (106, 108) is 10 px away and fails.
    if (r.checkPos[k].size() == 1 && r.starPos[k][0].distance(r.checkPos[k][0]) > 8.f) {
      return "rule 3: the guide point of dot " + stroke + " is more than 8 px from its check point";
    }
    // Only neighbours are compared, since two equal ones make a segment without direction. A
    // closed stroke may still come back to its starting point.
    for (std::size_t i = 1; i < r.checkPos[k].size(); ++i) {
      if (r.checkPos[k][i] == r.checkPos[k][i - 1]) return "rule 5: " + stroke + " repeats a check point";
    }
  }
  // drawNum is at least 1 here, so stroke 0 exists. Dots may only follow a first stroke of two or
  // more points.
  if (r.checkPos[0].size() < 2) return "rule 4: the first stroke is a dot";
  // A single number is accepted for any stroke count, while a list needs one entry per stroke:
  // with drawNum 3, [1, "b", "p"] passes and [1, "b"] fails.
  if (r.penType.is_array()) {
    if (r.penType.size() != n) return "rule 6: `penType` does not have drawNum entries";
    for (const auto& e : r.penType) {
      if (!e.is_number() && !(e.is_string() && (e == "b" || e == "p"))) return "`penType` holds an entry of another kind";
    }
  } else if (!r.penType.is_number()) {
    return "`penType` is neither a number nor a list";
  }
  if (r.fruit.type < 1 || r.fruit.type > 9) return "`fruit.type` is not from 1 to 9";
  return {};
}

// Points go through pointJson, so coordinates finer than a hundredth do not come back exactly; the
// fruit scale and lineGridPosY are written unrounded.
Json toJson(const WriteRecord& r) {
  Json out = {{"spellChar", r.spellChar},
              {"drawNum", r.drawNum},
              {"penType", r.penType},
              {"writeColor", Json::array({r.writeColor.r, r.writeColor.g, r.writeColor.b})},
              {"drawPoint", pointJson(r.drawPoint)},
              {"fruit", {{"scale", r.fruit.scale}, {"type", r.fruit.type}}},
              {"starPos", strokesJson(r.starPos)},
              {"checkPos", strokesJson(r.checkPos)}};
  // Written only when set, so that reading the result back leaves it unset too.
  if (r.lineGridPosY) out["lineGridPosY"] = *r.lineGridPosY;
  return out;
}

// The empty text means that the list was read, even if some or all of its records are broken; ask
// at and problemAt about each one.
std::string loadFromText(std::string_view text) {
  engine::codec::JsonError error;
  auto value = engine::codec::parseJson(text, &error);
  if (!value) return "WriteConfigs: not JSON (byte " + std::to_string(error.byte) + ")";
  if (!value->is_array()) return "WriteConfigs: not a list";
  Table loaded;
  loaded.loaded = true;
  for (std::size_t i = 0; i < value->size(); ++i) {
    Parsed parsed = parseRecord((*value)[i]);
    const int position = static_cast<int>(i) + 1;
    if (!parsed.record) {
      std::string spell;
      // The failed parse returned no record, so the name for the message is taken straight from
      // the JSON, if it is there as text.
      if (auto s = (*value)[i].find("spellChar"); (*value)[i].is_object() && s != (*value)[i].end() && s->is_string()) {
        spell = s->get<std::string>();
      }
      parsed.problem = recordName(position, spell) + ": " + parsed.problem;
      engine::log::error(parsed.problem);
    }
    // Pushed even when empty: this keeps the index equal to the position minus 1.
    loaded.records.push_back(std::move(parsed.record));
    loaded.problems.push_back(std::move(parsed.problem));
  }
  table() = std::move(loaded);
  return {};
}

// False stands for a failure of the whole table, which then stays as it was. Broken single records
// are logged by loadFromText and still give true.
bool load() {
  if (CodePackages::loadedArchives().empty()) {
    if (auto status = CodePackages::load({std::string(LessonTables::kPackageBaseName)}, engine::fs::searchPaths());
        !status) {
      engine::reportError("tracing records: " + status.error(), "WriteConfigs");
      return false;
    }
  }
  auto text = CodePackages::readModule(kEntry);
  if (!text) {
    engine::reportError("tracing records: " + text.error(), "WriteConfigs");
    return false;
  }
  if (auto problem = loadFromText(*text); !problem.empty()) {
    engine::reportError("tracing records: " + problem, "WriteConfigs");
    return false;
  }
  return true;
}

void reset() { table() = Table{}; }

bool loaded() { return table().loaded; }

// Position 1 is index 0; 0 and anything past the end give null. The pointer goes into the shared
// table, so it ends with the next successful load or reset.
const WriteRecord* at(int position) {
  const auto& records = table().records;
  if (position < 1 || position > static_cast<int>(records.size())) return nullptr;
  const auto& r = records[static_cast<std::size_t>(position - 1)];
  return r ? &*r : nullptr;
}

// Empty for a sound record, so the text has meaning only after at has given null.
std::string problemAt(int position) {
  const auto& t = table();
  if (position < 1 || position > static_cast<int>(t.records.size())) {
    return "WriteConfigs has no record " + std::to_string(position) + " (it holds " +
           std::to_string(t.records.size()) + ")";
  }
  return t.problems[static_cast<std::size_t>(position - 1)];
}

// Only the low end is bounded: 0 and -3 give 1, 5 gives 5, and a number past the last record is
// left for at to answer with null.
int positionFor(int studyOrdeId) { return studyOrdeId < 1 ? 1 : studyOrdeId; }

}  // namespace WriteConfigs
