#pragma once
// The 63 tracing records, one per lesson item in lesson order: record k
// belongs to the lesson whose studyOrdeId is k. Read from the loaded code
// package with the lesson tables; every record is checked when it loads, and
// a broken one is reported (naming the record and the rule) and kept out.
// Points are in pixels of the item's trace letter image, origin bottom-left,
// y up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/codec/Json.h"

using StrokePoints = std::vector<engine::Vec2>;

struct WriteFruit {
  float scale = 1.f;
  int type = 1;  // guide-dot frame write/00<type>.png
};

struct WriteRecord {
  std::string spellChar;
  int drawNum = 0;
  engine::codec::Json penType;  // a number, or a list of drawNum numbers or "b"/"p"
  engine::Color3B writeColor;
  engine::Vec2 drawPoint;
  WriteFruit fruit;
  std::optional<float> lineGridPosY;
  std::vector<StrokePoints> starPos;
  std::vector<StrokePoints> checkPos;
};

namespace WriteConfigs {

inline constexpr std::string_view kEntry = "drawalphabet/config/WriteConfigs.json";
inline constexpr int kRecordCount = 63;
inline constexpr float kDefaultGridY = 400.f;

// Reads the table from the loaded code packages; false (reported) when the
// entry is missing or not a list. Broken records are reported one by one.
bool load();
// The same from the JSON text: the empty text when it is a list, else why not.
std::string loadFromText(std::string_view text);
void reset();
// Whether a table has been read since the last reset.
bool loaded();

// The record at a position from 1; null when there is none or it is broken.
const WriteRecord* at(int position);
// Why `at(position)` is null: the record's own fault, or that there is none.
std::string problemAt(int position);
// The position a lesson's studyOrdeId selects: 1 when it is below 1.
int positionFor(int studyOrdeId);

// The record of one JSON value, or the first broken rule (as the text).
struct Parsed {
  std::optional<WriteRecord> record;
  std::string problem;
};
Parsed parseRecord(const engine::codec::Json& value);
// The rules the template relies on; the empty text when it keeps them all.
std::string checkRecord(const WriteRecord& record);
// The record in the table's JSON notation.
engine::codec::Json toJson(const WriteRecord& record);

}  // namespace WriteConfigs
