/*
 * Converts the marker nodes of a loaded layout into a tracing record and writes it as text. The
 * constructor loads the layout and runs print at once, so that first run uses the default letter,
 * pen type, fruit type and marker limit; changing these public members and calling print again
 * gives another record. print lets readRecord fill and check the record, formats it with
 * recordText and writes it to outputPath. Problems travel back as plain text, with the empty text
 * meaning success.
 */
#include "app/scenes/TestScene.h"

#include <cmath>
#include <cstdio>

#include "app/app/Services.h"
#include "app/mgr/UiMgr.h"
#include "engine/base/Log.h"
#include "engine/fs/Files.h"
#include "engine/fs/UserFolders.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Widget.h"

namespace {

using engine::codec::Json;

// The cast cuts toward zero. Marker points arrive already floored, so -3.5 has become -4 and
// prints as -4, where the cast alone would give -3.
std::string pointText(engine::Vec2 p) {
  return "[" + std::to_string(static_cast<long long>(p.x)) + ", " + std::to_string(static_cast<long long>(p.y)) + "]";
}

// A comma follows each point and stroke, the last ones too. A stroke of (10, 20) and (30, 40)
// becomes [[10, 20], [30, 40], ], so the text is not strict JSON.
std::string strokesText(const char* name, const std::vector<StrokePoints>& strokes) {
  std::string text = "\t\"" + std::string(name) + "\": [\n";
  for (const auto& stroke : strokes) {
    text += "\t\t[";
    for (engine::Vec2 p : stroke) text += pointText(p) + ", ";
    text += "],\n";
  }
  return text + "\t],\n";
}

// The markers "<prefix><k>_1", "<prefix><k>_2", ... of a stroke panel, up to
// the first missing number or `max`, floored to whole pixels.
StrokePoints markers(const engine::Node& panel, const std::string& prefix, int k, int max, float* firstScale) {
  StrokePoints points;
  for (int i = 1; i <= max; ++i) {
    const engine::Node* marker = panel.getChildByName(prefix + std::to_string(k) + "_" + std::to_string(i));
    if (!marker) break;
    if (i == 1 && firstScale) *firstScale = marker->getScaleX();
    const engine::Vec2 p = marker->getPosition();
    points.push_back({std::floor(p.x), std::floor(p.y)});
  }
  return points;
}

}  // namespace

std::shared_ptr<BaseScene> TestScene::create(const Args&) { return engine::make<TestScene>(); }

TestScene::TestScene() {
  loadCsbRes(kLayout);
  // Has to follow loadCsbRes, because the letter node is looked up among the layout's fields.
  print();
}

void TestScene::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_back"), [this](engine::ui::Widget*) { onClickUIBtn(); });
}

void TestScene::onClickUIBtn() { UiMgr::showScene("MainScene"); }

std::string TestScene::outputPath() const {
  const std::string set = appSettings().text(kOutputSetting);
  return set.empty() ? engine::fs::writablePath() + kDefaultOutput : set;
}

std::string TestScene::readRecord(WriteRecord& record) const {
  const engine::Node* node = hasField(letter) ? field(letter) : nullptr;
  if (!node) return "the layout has no node named " + letter;
  const engine::Node* dots = node->getChildByName("Panel_dot");
  const engine::Node* fruits = node->getChildByName("Panel_fruit");
  if (!dots) return "the node " + letter + " has no Panel_dot";
  // Each stroke's first guide marker overwrites this, so the last stroke decides the scale of the
  // whole record.
  float scale = 1.f;
  for (int k = 1; k <= kMaxStrokes; ++k) {
    const engine::Node* checks = dots->getChildByName("Panel_dot" + std::to_string(k));
    // Strokes count from 1 without gaps: with panels 1, 2 and 4 the record has two strokes.
    if (!checks) break;
    // A missing Panel_fruit is no error by itself; it shows up as a missing guide panel at the
    // first stroke.
    const engine::Node* guides = fruits ? fruits->getChildByName("Panel_fruit" + std::to_string(k)) : nullptr;
    if (!guides) return "stroke " + std::to_string(k) + " has no guide panel Panel_fruit" + std::to_string(k);
    record.checkPos.push_back(markers(*checks, "dot", k, max, nullptr));
    record.starPos.push_back(markers(*guides, "fruit", k, max, &scale));
    if (record.checkPos.back().empty()) return "stroke " + std::to_string(k) + " has no check marker";
    if (record.starPos.back().empty()) return "stroke " + std::to_string(k) + " has no guide marker";
  }
  record.spellChar = letter;
  record.drawNum = static_cast<int>(record.checkPos.size());
  // One stroke, or a list with one entry, stores the bare value: the default [150] becomes 150.
  // Several strokes with a longer list keep the list. The list needs at least one entry.
  record.penType = record.drawNum == 1 || penType.size() == 1 ? penType.at(0) : penType;
  record.writeColor = {254, 88, 68};
  record.lineGridPosY = WriteConfigs::kDefaultGridY;
  record.drawPoint = {280, 480};
  // Rounds to one decimal, 0.68 to 0.7, which matches the "%.1f" in recordText, so the checked
  // value is also the written one.
  record.fruit = {std::round(scale * 10.f) / 10.f, fruitType};
  // The loop ends quietly when the first panel is missing, so this case is caught here, with a
  // message that names the panel, before the general check.
  if (record.drawNum == 0) return "the node " + letter + " has no stroke panel Panel_dot1";
  return WriteConfigs::checkRecord(record);
}

std::string TestScene::recordText(const WriteRecord& r) {
  char scale[32];
  std::snprintf(scale, sizeof scale, "%.1f", static_cast<double>(r.fruit.scale));
  std::string pen = r.penType.is_array() ? "[" : r.penType.dump();
  if (r.penType.is_array()) {
    // Joins the entries without spaces, as in [150,160]; a single value is written bare.
    for (std::size_t i = 0; i < r.penType.size(); ++i) pen += (i ? "," : "") + r.penType[i].dump();
    pen += "]";
  }
  const float gridY = r.lineGridPosY.value_or(WriteConfigs::kDefaultGridY);
  std::string text = "{\n";
  text += "\t\"spellChar\": " + Json(r.spellChar).dump() + ", //拼音字母\n";
  text += "\t\"drawNum\": " + std::to_string(r.drawNum) + ", //总共几笔\n";
  text += "\t\"writeColor\": [" + std::to_string(r.writeColor.r) + ", " + std::to_string(r.writeColor.g) + ", " +
          std::to_string(r.writeColor.b) + "], //书写颜色\n";
  text += "\t\"penType\": " + pen + ", //笔刷类型(1、2...)\n";
  text += "\t\"lineGridPosY\": " + std::to_string(static_cast<long long>(gridY)) + ", //4线3格的位置Y 默认是400\n";
  text += "\t\"drawPoint\": " + pointText(r.drawPoint) + ", //写完后,动画添加的位置(相对字母)\n";
  text += "\t\"fruit\": {\"scale\": " + std::string(scale) + ", \"type\": " + std::to_string(r.fruit.type) +
          "}, //引导点(水果)的缩放值、类型(1-9)\n";
  text += "\t//引导点路径(相对字母)\n" + strokesText("starPos", r.starPos);
  text += "\t//笔刷路径(相对字母)\n" + strokesText("checkPos", r.checkPos);
  return text + "},\n";
}

std::string TestScene::print() {
  WriteRecord record;
  // Returns before the path is worked out or a file is written, so bad markers leave an earlier
  // output file as it was.
  if (std::string problem = readRecord(record); !problem.empty()) {
    engine::log::error("描红记录未写出 (" + letter + "): " + problem);
    return problem;
  }
  const std::string path = outputPath();
  if (auto written = engine::fs::writeFile(path, recordText(record)); !written) {
    engine::log::error("描红记录未写出: " + written.error());
    return written.error();
  }
  engine::log::info("描红记录已写出: " + path);
  return {};
}
