// Settings that cannot be used: each is logged once, naming the setting and
// its value, and the run still reaches the home screen.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"

namespace e2e {
namespace {

using engine::codec::Json;

// Counts lines, not occurrences: a line holding the text twice adds one, and the text may stand
// anywhere in it.
int linesWith(const std::string& output, const std::string& text) {
  std::istringstream in(output);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

TEST_F(AppRun, EachUnusableSettingIsLoggedOnceByNameAndValue) {
  // Starts from the file the fixture prepared, so settings not overwritten below keep their
  // values.
  std::ifstream in(settingsFile);
  std::ostringstream text;
  text << in.rdbuf();
  auto settings = engine::codec::parseJson(text.str());
  ASSERT_TRUE(settings);
  (*settings)["apiHost"] = "http://api.example.invalid";
  (*settings)["writablePath"] = "/proc/popolo-cannot-be-made/";
  (*settings)["platform"] = "amiga";
  (*settings)["httpTimeout"] = "soon";
  (*settings)["caFile"] = folder + "/no-such-ca.pem";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // runApp starts the app.
  std::ofstream(settingsFile) << settings->dump(2);

  const auto run = runApp();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr(kHomeLine));
  EXPECT_EQ(linesWith(run.output, "setting apiHost \"http://api.example.invalid\" is not used: the API host must use "
                                  "https"),
            1)
      << run.output;
  // Besides the one refusal above, a line may mention apiHost only to say that a request was not
  // sent. With two such requests this compares 3 with 2 + 1; any other mention breaks the
  // equality.
  EXPECT_EQ(linesWith(run.output, "apiHost"), linesWith(run.output, "not sent: no usable API host (setting apiHost)") + 1);
  // A host that is set but refused must not also be reported as absent.
  EXPECT_EQ(linesWith(run.output, "no API host is set"), 0);
  EXPECT_EQ(linesWith(run.output, "cannot create the writable folder /proc/popolo-cannot-be-made/ (setting "
                                  "writablePath)"),
            1)
      << run.output;
  EXPECT_EQ(linesWith(run.output, "setting platform \"amiga\" is unknown; using windows"), 1) << run.output;
  EXPECT_EQ(linesWith(run.output, "setting httpTimeout \"soon\" is not a number of seconds"), 1) << run.output;
  EXPECT_EQ(linesWith(run.output, "setting caFile \"" + folder + "/no-such-ca.pem\" names no file"), 1) << run.output;
  EXPECT_EQ(run.output.find(kSignSecret), std::string::npos);
}

}  // namespace
}  // namespace e2e
