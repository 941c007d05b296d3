// The listening games through the binary: lessons 100, 217, 308, 503 and 511
// from the home screen, steps 1 to 5 skipped, both games of step 6 played
// by place until each question ended. The log holds 4 + 1 questions with
// valid options, one score each, and the stars those scores give.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "engine/codec/Json.h"

namespace e2e {
namespace {

using engine::codec::Json;

struct Lesson {
  int id;
  int position;  // in the lesson list
  std::string item;
  bool initial;
  int firstOptions;  // options of the four-question game (12 balloons)
};

std::string readText(const std::string& path);

class Step6Run : public AppRun, public ::testing::WithParamInterface<Lesson> {
 protected:
  Step6Run() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    answer("/v2/app/pinyin/game/save", Json{{"code", 1}});
    // The skip button shows in every template.
    auto settings = engine::codec::parseJson(readText(settingsFile));
    (*settings)["COURSE_CANSKIP"] = true;
    std::ofstream(settingsFile) << settings->dump(2);
  }
  // Stars in the lessons before this one and a few after, so that the home
  // row, which starts past the learned count, shows this one.
  void learnBefore(int position) {
    Json game = Json::object();
    const auto lessons = engine::codec::parseJson(readText(std::string(POPOLO_SOURCE_DIR) + "/app/data/CourseConfig.json"));
    for (int p = 0; p < (position == 1 ? 0 : position + 1); ++p) game[std::to_string((*lessons)[p]["id"].get<int>())] = 1;
    storeRecord(Json{{"user", {{"usid", 77}, {"game", game}}}});
  }
};

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The templates whose scene is built, as the resource list names them.
std::set<int> builtTemplates() {
  std::set<int> ids;
  const std::string command = "python3 " + std::string(POPOLO_SOURCE_DIR) + "/tools/assets/names.py built";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    for (int id; fscanf(pipe, "%d", &id) == 1;) ids.insert(id);
    pclose(pipe);
  }
  return ids;
}

// From start-up to step 6 of the lesson: its row, then one skip for each
// built template of steps 1 to 5 (the runner passes the others over).
std::string wayToStep6(int lessonId) {
  const auto lessons = engine::codec::parseJson(readText(std::string(POPOLO_SOURCE_DIR) + "/app/data/CourseConfig.json"));
  const auto orders = engine::codec::parseJson(readText(std::string(POPOLO_SOURCE_DIR) + "/app/data/StudyOrders.json"));
  int orderId = 0;
  for (const auto& l : *lessons)
    if (l["id"].get<int>() == lessonId) orderId = l["studyOrdeId"].get<int>();
  const std::set<int> built = builtTemplates();
  std::ostringstream way;
  way << "wait 6\nexpect MainScene\ntap lesson_" << lessonId << "\nwait 1\n";
  for (const auto& order : *orders) {
    if (order["id"].get<int>() != orderId) continue;
    for (std::size_t s = 0; s + 1 < order["order"].size(); ++s)
      if (built.count(order["order"][s].get<int>())) way << "tap Button_jump\nwait 1\n";
  }
  return way.str();
}

std::vector<std::string> linesWith(const std::string& output, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The tone digit of "py_2/dym_a3.png" or "sound/tone/a3.ogg", 0 for none.
int toneOf(const std::string& name) {
  const auto dot = name.rfind('.');
  const char c = dot == 0 || dot == std::string::npos ? '0' : name[dot - 1];
  return c >= '1' && c <= '4' ? c - '0' : 0;
}

// The item of an option name: "sm_zh.png" -> "zh", "sound/tone/zh.ogg" -> "zh".
std::string initialOf(const std::string& name) {
  const auto start = name.find_last_of("_/") + 1;
  return name.substr(start, name.rfind('.') - start);
}

void expectValidOptions(const Lesson& lesson, const std::vector<std::string>& options, std::size_t count) {
  ASSERT_EQ(options.size(), count);
  if (lesson.initial) {
    const std::set<std::string> initials = [&] {
      std::set<std::string> s;
      for (const auto& o : options) s.insert(initialOf(o));
      return s;
    }();
    EXPECT_EQ(initials.size(), 4u) << "four initials on offer";
    EXPECT_TRUE(initials.count(lesson.item)) << "the own initial among them";
    return;
  }
  std::multiset<int> tones;
  for (const auto& o : options) tones.insert(toneOf(o));
  for (int t = 1; t <= 4 && count == 4; ++t) EXPECT_EQ(tones.count(t), 1u) << "tone " << t << " once";
  if (count == 12) {
    EXPECT_EQ(tones.count(0), 0u);
  }
}

TEST_P(Step6Run, BothGamesPlayedByPlaceGiveFiveScoresAndTheirStars) {
  const Lesson& lesson = GetParam();
  learnBefore(lesson.position);
  const std::string script = folder + "/walk.play";
  std::ofstream(script) << wayToStep6(lesson.id)
                        << readText(std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/step6_lesson_" +
                                    std::to_string(lesson.id) + ".play");
  const auto run = runApp({"--headless", "--play", script});
  ASSERT_TRUE(run.started);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string prefix = "lesson " + std::to_string(lesson.id) + ": ";
  const auto lines = linesWith(run.output, prefix);

  std::vector<int> scores;
  int question = 0;
  bool scored = true;
  for (const std::string& line : lines) {
    const auto w = words(line.substr(prefix.size()));
    if (w[0] == "question") {
      EXPECT_TRUE(scored) << "question " << question << " was not scored before: " << line;
      scored = false;
      ++question;
      EXPECT_EQ(w[1], question <= 4 ? std::to_string(question) + "/4" : "1/1") << line;
      expectValidOptions(lesson, {w.begin() + 5, w.end()}, question <= 4 ? lesson.firstOptions : 4);
    } else if (w[0] == "score") {
      EXPECT_FALSE(scored) << "a second score for question " << question;
      scored = true;
      scores.push_back(std::stoi(w[1]));
    }
  }
  EXPECT_EQ(question, 5) << run.output;
  ASSERT_EQ(scores.size(), 5u) << run.output;
  EXPECT_EQ(linesWith(run.output, prefix + "pick ").size() >= 5, true);
  const int right = static_cast<int>(std::count(scores.begin(), scores.end(), 1));
  const int stars = right == 5 ? 3 : right == 4 ? 2 : 1;
  EXPECT_EQ(linesWith(run.output, prefix + "stars ").back(), prefix + "stars " + std::to_string(stars));
  std::cout << "lesson " << lesson.id << " scores";
  for (int s : scores) std::cout << " " << s;
  std::cout << " -> " << stars << " star(s)\n";
}

INSTANTIATE_TEST_SUITE_P(Lessons, Step6Run,
                         ::testing::Values(Lesson{100, 1, "a", false, 12}, Lesson{217, 24, "zh", true, 4},
                                           Lesson{308, 38, "er", false, 4}, Lesson{503, 51, "ri", false, 4},
                                           Lesson{511, 59, "yue", false, 4}),
                         [](const auto& info) { return "lesson" + std::to_string(info.param.id); });

}  // namespace
}  // namespace e2e
