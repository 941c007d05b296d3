// The binary's command line, and the runs that cannot start: what they print
// and the exit codes.
#include <filesystem>
#include <ostream>
#include <sstream>

#include <gmock/gmock.h>

#include "ChildProcess.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// This is the limit for one run of the binary, not for a whole test; a test that loops over runs
// gets it afresh each time.
constexpr auto kLimit = std::chrono::seconds(20);
// Each entry is spelled as the usage text shows it, with the placeholder for its value, because
// expectUsage looks for the text literally.
const char* const kOptions[] = {"--help", "--headless", "--window WxH", "--run-for SECONDS", "--screenshot FILE",
                                "--play FILE"};

// Gives each test a temporary folder of its own for the output file, the data folder and anything
// the test puts there, and removes it afterwards.
class CommandLine : public ::testing::Test {
 protected:
  CommandLine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "popolo-cli-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of pattern. If
    // it fails, folder stays empty, and the destructor then removes nothing.
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~CommandLine() override {
    // The overload with an error code keeps a failed removal from throwing out of the destructor,
    // which would end the test program.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  ChildResult run(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment = {},
                  const std::string& program = POPOLO_BINARY, const std::string& workingFolder = POPOLO_SOURCE_DIR) {
    // emplace leaves an existing entry alone, so a test can pass its own value for either
    // variable. Otherwise the run is kept away from the settings and data of whoever runs the
    // tests.
    environment.emplace("POPOLO_SETTINGS", folder + "/no-settings.json");
    environment.emplace("XDG_DATA_HOME", folder + "/data");
    return runChild(program, arguments, environment, workingFolder, folder + "/output.txt", kLimit);
  }

  std::string folder;
};

// Counts only lines that begin with start. A line shorter than start is compared whole and so does
// not match.
int lineCount(const std::string& text, std::string_view start) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (std::string_view(line).substr(0, start.size()) == start) ++n;
  return n;
}

void expectUsage(const std::string& output) {
  EXPECT_THAT(output, HasSubstr("usage: popolo [options]"));
  // The spaces on both sides tie the match to an option's own line: "--play FILE" is searched as "
  // --play FILE " at the start of a line, and must be there exactly once.
  for (const char* option : kOptions) EXPECT_EQ(lineCount(output, "  " + std::string(option) + " "), 1) << option;
  EXPECT_THAT(output, HasSubstr("settings file: $POPOLO_SETTINGS if set, else "));
}

TEST_F(CommandLine, HelpPrintsEveryOptionAndWhereTheSettingsAreAndExitsZero) {
  for (const char* help : {"--help", "-h"}) {
    const auto result = run({help});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    expectUsage(result.output);
    EXPECT_THAT(result.output, Not(HasSubstr("scene: ")));
  }
}

// One bad command line: name becomes part of the test's name, and error is how the output must
// begin, which may be less than the full message.
struct Refused {
  const char* name;
  std::vector<std::string> arguments;
  const char* error;
};

// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the struct's bytes.
void PrintTo(const Refused& r, std::ostream* out) { *out << r.name; }

class CommandLineRefused : public CommandLine, public ::testing::WithParamInterface<Refused> {};

TEST_P(CommandLineRefused, SaysWhatWasWrongWithTheUsageAndExitsTwo) {
  const auto result = run(GetParam().arguments);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 2) << result.output;
  // Searching backwards from position 0 can only match at 0, so a message further down gives npos
  // and fails.
  EXPECT_EQ(result.output.rfind(GetParam().error, 0), 0u) << result.output;  // the first line
  expectUsage(result.output);
}

// The last argument turns each name into the test's suffix, so names must be unique and free of
// spaces or punctuation. The two negative or worded --run-for cases also cover both ways of giving
// a value, as a separate argument and after an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRefused,
    ::testing::Values(
        Refused{"UnknownOption", {"--fullscreen"}, "unknown option --fullscreen"},
        Refused{"UnknownShortOption", {"-x"}, "unknown option -x"},
        Refused{"StrayArgument", {"--headless", "lesson"}, "unexpected argument \"lesson\""},
        Refused{"RunForMissing", {"--headless", "--run-for"}, "--run-for needs SECONDS"},
        Refused{"RunForWord", {"--run-for", "soon"}, "--run-for needs a number of seconds (0 or more), not \"soon\""},
        Refused{"RunForNegative", {"--run-for=-1"}, "--run-for needs a number of seconds (0 or more), not \"-1\""},
        Refused{"WindowNoHeight", {"--window", "800"}, "--window needs WxH"},
        Refused{"WindowZero", {"--window", "0x600"}, "--window needs WxH"},
        Refused{"WindowHuge", {"--window", "99999x600"}, "--window needs WxH"},
        Refused{"SwitchWithValue", {"--headless=yes"}, "--headless takes no value"},
        Refused{"PlayMissing", {"--play"}, "--play needs FILE"},
        Refused{"ScreenshotHeadless", {"--headless", "--run-for", "1", "--screenshot", "a.png"},
                "--screenshot needs the window"},
        Refused{"ScreenshotWithoutRunFor", {"--screenshot", "a.png"}, "--screenshot needs --run-for"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing starts: no settings banner, no window, no scene.
void expectNothingStarted(const std::string& output) {
  // Empty output would pass these checks as well, so the callers also test the exit code and the
  // message.
  EXPECT_THAT(output, Not(HasSubstr("资源大小")));
  EXPECT_THAT(output, Not(HasSubstr("OpenGL")));
  EXPECT_THAT(output, Not(HasSubstr("scene: ")));
}

// The empty values replace whatever the desktop session exports, so the result does not depend on
// where the tests run. Comparing the whole output also shows that nothing else was printed on
// either stream.
TEST_F(CommandLine, WithoutADisplayAndWithoutHeadlessItSaysSoAndExitsOne) {
  const auto result = run({"--run-for", "1"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_EQ(result.output,
            "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none); run with --headless to run "
            "without a window\n");
}

// The test relies on no X server answering as display 987 on the machine.
TEST_F(CommandLine, ADisplayThatCannotBeOpenedIsNamed) {
  const auto result = run({"--run-for", "1"}, {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_THAT(result.output, HasSubstr("(DISPLAY \":987\" cannot be opened); run with --headless"));
  expectNothingStarted(result.output);
}

// A copy of the binary away from the build tree, run where there is no res/.
TEST_F(CommandLine, MissingResourcesNameEveryFolderSearchedAndExitOne) {
  const std::string copy = folder + "/bin/popolo";
  std::filesystem::create_directories(folder + "/bin");
  std::error_code ec;
  // A hard link cannot cross file systems, so a plain copy is the fallback. It reuses ec, and the
  // assertion below then judges whichever attempt came last.
  std::filesystem::create_hard_link(POPOLO_BINARY, copy, ec);
  if (ec) std::filesystem::copy_file(POPOLO_BINARY, copy, ec);
  ASSERT_FALSE(ec) << ec.message();
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--headless"}, {"--run-for", "1"}}) {
    const auto result = run(arguments, {}, copy, folder);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // The folder compared is the run's working folder, and the comma after it means at least one
    // more searched folder must follow on the same line.
    EXPECT_EQ(lineCount(result.output, "resources not found: no version.json in " + folder + "/res/, "), 1)
        << result.output;
    expectNothingStarted(result.output);
  }
}

}  // namespace
}  // namespace e2e
