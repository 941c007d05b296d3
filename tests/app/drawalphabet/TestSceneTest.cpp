/*
 * Runs the scene that writes a tracing record from the markers laid out in it, and checks the file
 * it produces. The fixture points the scene's output setting at a file in its own folder before a
 * scene is shown. A test then moves, scales or removes markers, calls print(), and reads the file
 * back through parseRecordText. print() gives an empty string on success and otherwise a text
 * naming the problem. All of it is compiled only when POPOLO_DEVELOPER_TOOLS is defined.
 */
#ifdef POPOLO_DEVELOPER_TOOLS
#include "app/scenes/TestScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "WritingFixture.h"
#include "app/mgr/UiMgr.h"
#include "engine/layout/LayoutReader.h"

namespace {

using engine::codec::Json;

// A file that cannot be opened gives an empty string, not an error; the broken-record test relies
// on this to show that nothing was written.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The record text as the tracing step reads a hand override: comments after
// "//" and the comma after each value dropped.
Json parseRecordText(const std::string& text) {
  std::string body;
  std::istringstream in(text);
  // Without "//" in the line, find gives npos and substr keeps the whole line. The cut does not
  // look at quotes, so no string value may contain "//".
  for (std::string line; std::getline(in, line);) body += line.substr(0, line.find("//")) + "\n";
  // Strict JSON has no comma before a closing bracket: "[1, 2,\n]" becomes "[1, 2]".
  body = std::regex_replace(body, std::regex(R"(,\s*([\]}]))"), "$1");
  // Cuts what follows the outermost closing brace, such as the comma after the record. With no
  // brace at all, npos + 1 wraps to 0 and the body becomes empty.
  body = body.substr(0, body.find_last_of('}') + 1);
  return Json::parse(body);
}

class RecordTool : public WritingTest {
 protected:
  // The base class and the output member are initialised before this body runs, so the path is
  // complete when it is stored.
  RecordTool() { settings.set(TestScene::kOutputSetting, output); }
  std::string output = folder.path() + "record.txt";
};

TEST_F(RecordTool, RoundTripOfTheRecordOfP) {
  UiMgr::showScene(TestScene::kSceneName);
  harness.frames(2);
  const std::string text = readText(output);
  ASSERT_FALSE(text.empty());
  // Compared as raw text, because tabs, comments and line breaks are lost once the record is
  // parsed.
  EXPECT_NE(text.find("\t\"spellChar\": \"p\", //拼音字母\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t//笔刷路径(相对字母)\n\t\"checkPos\": [\n\t\t[["), std::string::npos) << text;
  const Json written = parseRecordText(text);
  const WriteRecord* p = WriteConfigs::at(8);
  ASSERT_EQ(p->spellChar, "p");
  EXPECT_EQ(written["drawNum"], p->drawNum);
  EXPECT_EQ(written["penType"], 150) << "a one-entry list gives every stroke its brush";
  EXPECT_EQ(written["writeColor"], Json::array({254, 88, 68}));
  EXPECT_EQ(written["lineGridPosY"], 400);
  EXPECT_EQ(written["drawPoint"], Json::array({280, 480}));
  EXPECT_EQ(written["fruit"]["type"], 1);
  // The scale is expected with one decimal: 1.44 * 10 rounds to 14, which gives 1.4.
  EXPECT_DOUBLE_EQ(written["fruit"]["scale"].get<double>(), std::round(p->fruit.scale * 10) / 10);
  for (std::size_t k = 0; k < p->checkPos.size(); ++k) {
    ASSERT_EQ(written["checkPos"][k].size(), p->checkPos[k].size());
    for (std::size_t i = 0; i < p->checkPos[k].size(); ++i) {
      // Check points are written floored to whole numbers, while the guide points below must come
      // back equal to the stored ones.
      EXPECT_EQ(written["checkPos"][k][i][0], std::floor(p->checkPos[k][i].x));
      EXPECT_EQ(written["checkPos"][k][i][1], std::floor(p->checkPos[k][i].y));
      EXPECT_EQ(written["starPos"][k][i][0], p->starPos[k][i].x);
    }
  }
  // What it wrote is a record the table takes.
  EXPECT_EQ(WriteConfigs::parseRecord(written).problem, "");
  // Its back button leads home.
  auto* scene = dynamic_cast<TestScene*>(harness.scene());
  ASSERT_NE(scene, nullptr);
  scene->onClickUIBtn();
  harness.frames(2);
  EXPECT_EQ(harness.scene()->className(), "MainScene");
}

// A scene on a layout of our own, with the markers placed by the test.
class Markers : public RecordTool {
 protected:
  TestScene* open() {
    UiMgr::showScene(TestScene::kSceneName);
    harness.frames(2);
    return dynamic_cast<TestScene*>(harness.scene());
  }
  engine::Node* marker(TestScene* scene, const std::string& name) { return scene->field(name); }
};

TEST_F(Markers, FlooredPointsAndScales) {
  TestScene* scene = open();
  ASSERT_NE(scene, nullptr);
  // Rounding would give 74 and 497, so the expected 73 and 496 can only come from flooring.
  scene->field("dot1_1")->setPosition({73.95f, 496.61f});
  scene->field("fruit2_1")->setScale(1.44f);  // the last stroke's first guide marker
  ASSERT_EQ(scene->print(), "");
  const Json written = parseRecordText(readText(output));
  EXPECT_EQ(written["checkPos"][0][0], Json::array({73, 496}));
  EXPECT_EQ(written["fruit"]["scale"], 1.4);
}

TEST_F(Markers, AGapEndsTheStrokeAndABrokenRecordIsNotWritten) {
  TestScene* scene = open();
  const std::size_t points = scene->field("Panel_dot2")->getChildrenCount();
  ASSERT_GT(points, 2u);
  // The same number is removed from both panels, so guide and check points still agree in count
  // and the record stays valid.
  scene->field("Panel_dot2")->removeChildByName("dot2_3");
  scene->field("Panel_fruit2")->removeChildByName("fruit2_3");
  ASSERT_EQ(scene->print(), "");
  EXPECT_EQ(parseRecordText(readText(output))["checkPos"][1].size(), 2u) << "markers 1, 2, 4 ... give two points";

  // The stem cut to one point makes the first stroke a dot: reported, not written.
  std::remove(output.c_str());
  scene->field("Panel_dot1")->removeChildByName("dot1_2");
  scene->field("Panel_fruit1")->removeChildByName("fruit1_2");
  EXPECT_NE(scene->print().find("rule"), std::string::npos);
  // The file of the first print was deleted above, so text found here could only come from the
  // failed one.
  EXPECT_TRUE(readText(output).empty());
  EXPECT_GE(linesContaining("描红记录未写出"), 1);
}

TEST_F(Markers, AMissingGuidePanelOrLetterNodeIsReported) {
  TestScene* scene = open();
  scene->field("Panel_fruit")->removeChildByName("Panel_fruit2");
  EXPECT_NE(scene->print().find("no guide panel Panel_fruit2"), std::string::npos);
  // Panel_fruit2 is still gone at this second print, which must nevertheless name the missing
  // letter node.
  scene->letter = "b";
  EXPECT_NE(scene->print().find("no node named b"), std::string::npos);
}

TEST_F(Markers, ScaleOneIsWrittenWithOneDecimalAndListsJoinWithoutSpaces) {
  TestScene* scene = open();
  scene->field("fruit2_1")->setScale(1.f);
  ASSERT_EQ(scene->print(), "");
  // Searched in the raw text, since 1 and 1.0 compare equal after parsing.
  EXPECT_NE(readText(output).find("\"scale\": 1.0,"), std::string::npos);
  scene->penType = Json::array({"p", 150});
  ASSERT_EQ(scene->print(), "");
  EXPECT_NE(readText(output).find("\"penType\": [\"p\",150], //"), std::string::npos);
}

}  // namespace
#endif
