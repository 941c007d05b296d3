// The binary playing walk-through scripts against the launch scene: the log
// lines every run writes, and the exit codes.
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The constructor sets the replies to both start-up requests before a test body runs. Each test
// gets a new fixture object, so a test adds only its script and its expectations.
class PlayRun : public AppRun {
 protected:
  PlayRun() {
    answer(kStartAppPath, engine::codec::Json{{"code", 1}});
    answer(kActivityPath, engine::codec::Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
  }

  // The file name is fixed, so a second call in one test replaces the first script. The temporary
  // stream closes at the end of its statement, which puts the whole text on disk before the path
  // goes to the child process.
  std::string writeScript(const std::string& text) {
    const std::string path = folder + "/walk.play";
    std::ofstream(path) << text;
    return path;
  }

  // The extra arguments follow the script path: {"--run-for", "2"} gives --headless --play
  // <folder>/walk.play --run-for 2.
  ChildResult play(const std::string& text, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--headless", "--play", writeScript(text)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return runApp(arguments);
  }
};

// Compares whole lines, so a message with anything before or after it does not match, as it would
// with HasSubstr.
bool hasLine(const std::string& output, const std::string& line) {
  std::istringstream in(output);
  for (std::string l; std::getline(in, l);)
    if (l == line) return true;
  return false;
}

TEST_F(PlayRun, PlaysEveryStepKindOnTheLaunchSceneAndEndsWithZero) {
  const auto run = play(
      "# the launch screen\n"
      "expect LoadingScene\n"
      "wait 0.5\n"
      "tap 640 400\n"
      "drag 100 100 600 300 0.25\n"
      "key ENTER\n"
      "shot launch.png\n"
      "wait 1\n"
      "expect LoadingScene\n");
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(hasLine(run.output, "scene: LoadingScene")) << run.output;
  // Failed steps log with this prefix. Its absence also shows that `shot` passes under --headless,
  // where there is no window to take the picture from.
  EXPECT_THAT(run.output, Not(HasSubstr("play: ")));
  // The run ended after the last step, long before the launch scene's 5 s.
  EXPECT_THAT(run.output, Not(HasSubstr(kHomeLine)));
}

TEST_F(PlayRun, ScriptLongerThanTheStartUpSeesItsEnd) {
  // The wait outlasts the launch scene's 5 s by 2 s, so the scene has changed by the time `expect`
  // looks.
  const auto run = play("wait 7\nexpect MainScene\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Start-up ends on the home screen.
  EXPECT_THAT(run.output, HasSubstr(kHomeLine));
  EXPECT_TRUE(hasLine(run.output, "scene: MainScene")) << run.output;
}

struct Failing {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  const char* script;
  std::vector<std::string> extra;
  const char* line;  // the whole failure line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Failing.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Failing& f, std::ostream* out) { *out << f.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one PlayRun already has.
class PlayFailure : public PlayRun, public ::testing::WithParamInterface<Failing> {};

TEST_P(PlayFailure, LogsTheLineAndEndsWithThree) {
  const auto run = play(GetParam().script, GetParam().extra);
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(hasLine(run.output, GetParam().line)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PlayFailure,
    ::testing::Values(
        Failing{"HiddenButton", "wait 0.5\ntap Button_retry\n", {},
                "play: line 2: no visible, touchable node named \"Button_retry\" (open: LoadingScene)"},
        Failing{"NoSuchPopup", "expect DialogLayer\n", {}, "play: line 1: expected \"DialogLayer\" (open: LoadingScene)"},
        Failing{"NoFocusedField", "type 123\n", {}, "play: line 1: no text field has the focus"},
        Failing{"RunForEndsFirst", "wait 0.5\nwait 5\n", {"--run-for", "2"},
                "play: line 2: --run-for ended before the script"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line that does not parse stops the run before the app starts: nothing is
// sent and no scene opens.
TEST_F(PlayRun, AScriptThatDoesNotParseEndsWithThreeBeforeTheStart) {
  const auto run = play("wait 1\n\ntap\n");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(hasLine(run.output, "play: line 3: tap needs a node name or X Y")) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("scene: ")));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlayRun, AScriptThatCannotBeReadEndsWithThree) {
  // Calls runApp directly because play() would write a script first, and this path must not exist.
  const auto run = runApp({"--headless", "--play", folder + "/missing.play"});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(hasLine(run.output, "play: cannot read " + folder + "/missing.play: No such file or directory"))
      << run.output;
}

// With a window, `shot` writes the frame; one that cannot be written fails.
TEST_F(PlayRun, ShotsWithAWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under Xvfb)";
  const std::string good = folder + "/launch.png";
  const auto run = runApp({"--play", writeScript("wait 1.6\nshot " + good + "\nshot " + folder +
                                                 "/no/such/folder/x.png\nwait 1\n")});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_THAT(run.output, HasSubstr("play: line 3: shot " + folder + "/no/such/folder/x.png not written"));
  std::ifstream png(good, std::ios::binary);
  std::string head(8, '\0');
  ASSERT_TRUE(png.read(head.data(), 8)) << "no shot at " << good;
  // These are the eight bytes that open every PNG file. None of them is zero, so comparing with a
  // C string covers them all.
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace e2e
