/*
 * Pins down the text format of play scripts: which lines parse, into which step, and the exact
 * words of each complaint. Two tables drive parsePlayScript, one of single good lines and one of
 * scripts that must be refused; the plain tests after them cover line numbering, failure messages
 * and reading from a file. A parse yields either a script or a line number with a reason, so the
 * tests check that the script is there before they look into it.
 */
#include "engine/testing/PlayScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>

namespace engine::testing {
namespace {

using Kind = PlayStep::Kind;

// One accepted line and the step it must give. The defaults are what a step holds in the fields
// its kind doesn't use, so a row lists values only as far as the last one that matters.
struct GoodLine {
  const char* name;
  const char* text;
  Kind kind;
  double seconds = 0.0;
  Vec2 from{}, to{};
  KeyCode key = KeyCode::None;
  const char* words = "";
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const GoodLine& c, std::ostream* out) { *out << c.name; }

class PlayScriptLine : public ::testing::TestWithParam<GoodLine> {};

// Compares every field, also those the kind doesn't use, so a value that leaks into the wrong
// field fails too.
TEST_P(PlayScriptLine, ParsesIntoItsStep) {
  const GoodLine& c = GetParam();
  const PlayParse parsed = parsePlayScript(c.text);
  // Stops the test here on a failed parse, since the next lines dereference the script.
  ASSERT_TRUE(parsed.script) << parsed.reason;
  ASSERT_EQ(parsed.script->steps.size(), 1u);
  const PlayStep& step = parsed.script->steps[0];
  EXPECT_EQ(step.kind, c.kind);
  EXPECT_EQ(step.line, 1);
  EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
  EXPECT_EQ(step.from, c.from);
  EXPECT_EQ(step.to, c.to);
  EXPECT_EQ(step.key, c.key);
  EXPECT_EQ(step.text, c.words);
}

// Two numbers after tap make a point, while a single number such as "7" is still a node name. Tap
// trims its name at both ends, but type drops only the leading blanks, so "type  13 800 " keeps
// its last space. The five drag numbers are the start, the end and then the seconds. The name of
// each row becomes part of the test name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlayScriptLine,
    ::testing::Values(
        GoodLine{"Wait", "wait 1.5", Kind::Wait, 1.5},
        GoodLine{"WaitZero", "wait 0", Kind::Wait, 0.0},
        GoodLine{"WaitIndentedWithCarriageReturn", "  \twait 2\r", Kind::Wait, 2.0},
        GoodLine{"TapName", "tap Button_ok", Kind::TapName, 0, {}, {}, KeyCode::None, "Button_ok"},
        GoodLine{"TapNameWithSpaces", "tap  my button ", Kind::TapName, 0, {}, {}, KeyCode::None, "my button"},
        GoodLine{"TapNumericName", "tap 7", Kind::TapName, 0, {}, {}, KeyCode::None, "7"},
        GoodLine{"TapPoint", "tap 640 400.5", Kind::TapPoint, 0, {640.f, 400.5f}},
        GoodLine{"TapPointNegative", "tap -10 +20", Kind::TapPoint, 0, {-10.f, 20.f}},
        GoodLine{"Drag", "drag 10 20 300 40 0.5", Kind::Drag, 0.5, {10.f, 20.f}, {300.f, 40.f}},
        GoodLine{"KeyBack", "key BACK", Kind::Key, 0, {}, {}, KeyCode::Back},
        GoodLine{"KeyEnter", "key ENTER", Kind::Key, 0, {}, {}, KeyCode::Enter},
        GoodLine{"KeyUp", "key UP", Kind::Key, 0, {}, {}, KeyCode::Up},
        GoodLine{"KeyDown", "key DOWN", Kind::Key, 0, {}, {}, KeyCode::Down},
        GoodLine{"KeyLeft", "key LEFT", Kind::Key, 0, {}, {}, KeyCode::Left},
        GoodLine{"KeyRight", "key RIGHT", Kind::Key, 0, {}, {}, KeyCode::Right},
        GoodLine{"TypeKeepsInnerAndTrailingSpace", "type  13 800 ", Kind::Type, 0, {}, {}, KeyCode::None,
                 "13 800 "},
        GoodLine{"TypeChinese", "type 小拼", Kind::Type, 0, {}, {}, KeyCode::None, "小拼"},
        GoodLine{"Shot", "shot out/home.png", Kind::Shot, 0, {}, {}, KeyCode::None, "out/home.png"},
        GoodLine{"Expect", "expect MainScene", Kind::Expect, 0, {}, {}, KeyCode::None, "MainScene"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script that must be refused, with the 1-based line to blame and the full reason.
struct BadLine {
  const char* name;
  const char* text;
  int line;
  const char* reason;
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class PlayScriptError : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptError, NamesTheLineAndWhatIsWrong) {
  const BadLine& c = GetParam();
  const PlayParse parsed = parsePlayScript(c.text);
  EXPECT_FALSE(parsed.script);
  EXPECT_EQ(parsed.line, c.line);
  EXPECT_EQ(parsed.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptError,
    ::testing::Values(
        BadLine{"UnknownStep", "wait 1\nclick ok", 2,
                "unknown step \"click\" (wait, tap, drag, key, type, shot, expect)"},
        BadLine{"StepWordsAreLowerCase", "WAIT 1", 1,
                "unknown step \"WAIT\" (wait, tap, drag, key, type, shot, expect)"},
        BadLine{"WaitWithoutTime", "wait", 1, "wait needs one number of seconds (0 or more)"},
        BadLine{"WaitNegative", "wait -1", 1, "wait needs one number of seconds (0 or more)"},
        BadLine{"WaitNotANumber", "wait 1s", 1, "wait needs one number of seconds (0 or more)"},
        BadLine{"WaitInfinite", "wait inf", 1, "wait needs one number of seconds (0 or more)"},
        BadLine{"WaitTwoNumbers", "wait 1 2", 1, "wait needs one number of seconds (0 or more)"},
        BadLine{"TapNothing", "# start\n\ntap   ", 3, "tap needs a node name or X Y"},
        BadLine{"DragTooFew", "drag 1 2 3 4", 1, "drag needs X1 Y1 X2 Y2 and a number of seconds (0 or more)"},
        BadLine{"DragNegativeTime", "drag 1 2 3 4 -1", 1,
                "drag needs X1 Y1 X2 Y2 and a number of seconds (0 or more)"},
        BadLine{"DragWord", "drag 1 2 x 4 1", 1, "drag needs X1 Y1 X2 Y2 and a number of seconds (0 or more)"},
        BadLine{"KeyUnknown", "key SPACE", 1, "key needs one of BACK, ENTER, UP, DOWN, LEFT, RIGHT"},
        BadLine{"KeyLowerCase", "key back", 1, "key needs one of BACK, ENTER, UP, DOWN, LEFT, RIGHT"},
        BadLine{"KeyTwo", "key UP DOWN", 1, "key needs one of BACK, ENTER, UP, DOWN, LEFT, RIGHT"},
        BadLine{"TypeNothing", "type  ", 1, "type needs the text to type"},
        BadLine{"ShotNoFile", "shot", 1, "shot needs a file name"},
        BadLine{"ExpectNoName", "expect\t", 1, "expect needs a scene or popup name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayScript, SkipsBlankAndCommentLinesAndKeepsFileLineNumbers) {
  const PlayParse parsed = parsePlayScript("# home and back\n\n  # indented comment\nwait 1\r\n\ntap ok\n");
  ASSERT_TRUE(parsed.script);
  ASSERT_EQ(parsed.script->steps.size(), 2u);
  EXPECT_EQ(parsed.script->steps[0].line, 4);
  EXPECT_EQ(parsed.script->steps[1].line, 6);
  // A script without steps is a valid parse, not an error.
  EXPECT_TRUE(parsePlayScript("").script->steps.empty());
  EXPECT_TRUE(parsePlayScript("# nothing\n").script->steps.empty());
}

TEST(PlayScript, FailureLines) {
  EXPECT_EQ(playFailureLine(3, "no node"), "play: line 3: no node");
  EXPECT_EQ(playFailureLine(0, "cannot read x"), "play: cannot read x");
}

TEST(PlayScript, LoadsAFileAndReportsOneThatCannotBeRead) {
  const std::string path = ::testing::TempDir() + "walk.play";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(path) << "wait 1\nexpect LoadingScene\n";
  const PlayParse loaded = loadPlayScript(path);
  ASSERT_TRUE(loaded.script) << loaded.reason;
  EXPECT_EQ(loaded.script->steps.size(), 2u);
  // Removing the file turns the same path into the unreadable one for the second half.
  std::remove(path.c_str());

  const PlayParse missing = loadPlayScript(path);
  EXPECT_FALSE(missing.script);
  EXPECT_EQ(missing.line, 0);
  // The tail is the system's own text for a missing file, so this check depends on the platform's
  // wording.
  EXPECT_EQ(missing.reason, "cannot read " + path + ": No such file or directory");
}

}  // namespace
}  // namespace engine::testing
