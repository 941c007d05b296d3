/*
 * Turns a play script into a list of steps, one per line, and stops at the first line that does
 * not parse. loadPlayScript reads a file and passes its text to parsePlayScript, which cuts it
 * into lines and skips blank ones and `#` comments. parseStep then picks the kind of step from the
 * first word and checks the arguments. The result receives its script only once the whole text has
 * parsed; a failure carries a reason instead. Nothing is played here.
 */
#include "engine/testing/PlayScript.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::testing {
namespace {

constexpr std::string_view kSpace = " \t";

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Runs of spaces and tabs count as one separator, so no word is empty. The words are views into
// `s` and last only as long as its text.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  while (true) {
    const auto start = s.find_first_not_of(kSpace);
    if (start == std::string_view::npos) return out;
    s = s.substr(start);
    const auto end = s.find_first_of(kSpace);
    out.push_back(s.substr(0, end));
    if (end == std::string_view::npos) return out;
    s = s.substr(end);
  }
}

bool number(std::string_view text, double& out) {
  // from_chars takes a leading minus but not a plus, so "+5" has to lose its sign first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// After a failure `out` holds just the numbers before the bad one, so use it only when this
// returns true.
bool numbers(const std::vector<std::string_view>& args, std::vector<double>& out) {
  out.clear();
  for (auto arg : args) {
    double value = 0.0;
    if (!number(arg, value)) return false;
    out.push_back(value);
  }
  return true;
}

std::optional<KeyCode> keyNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, KeyCode> kKeys[] = {
      {"BACK", KeyCode::Back}, {"ENTER", KeyCode::Enter}, {"UP", KeyCode::Up},
      {"DOWN", KeyCode::Down}, {"LEFT", KeyCode::Left},   {"RIGHT", KeyCode::Right},
  };
  for (const auto& [word, code] : kKeys)
    if (word == name) return code;
  return std::nullopt;
}

// The step of one line that is neither blank nor a comment; the reason when
// it does not parse.
std::optional<PlayStep> parseStep(std::string_view line, std::string& reason) {
  const auto kindEnd = line.find_first_of(kSpace);
  const std::string_view kind = line.substr(0, kindEnd);
  // What follows the step word: `raw` keeps its trailing space (type), `rest` is trimmed.
  std::string_view raw = kindEnd == std::string_view::npos ? std::string_view{} : line.substr(kindEnd + 1);
  const std::string_view rest = trim(raw);
  const auto args = words(rest);
  std::vector<double> values;
  PlayStep step;

  if (kind == "wait") {
    // The order matters: values[0] is read only after the count and the parse have shown that it
    // exists. The drag test below relies on the same order for values[4].
    if (args.size() != 1 || !numbers(args, values) || values[0] < 0.0) {
      reason = "wait needs one number of seconds (0 or more)";
      return std::nullopt;
    }
    step.kind = PlayStep::Kind::Wait;
    step.seconds = values[0];
  } else if (kind == "tap") {
    if (args.empty()) {
      reason = "tap needs a node name or X Y";
      return std::nullopt;
    }
    // Exactly two numbers make a point; anything else is a node name, spaces included. "tap 10 20"
    // is a point, while "tap Start Game" and "tap 10" are names.
    if (args.size() == 2 && numbers(args, values)) {
      step.kind = PlayStep::Kind::TapPoint;
      step.from = {float(values[0]), float(values[1])};
    } else {
      step.kind = PlayStep::Kind::TapName;
      step.text = std::string(rest);
    }
  } else if (kind == "drag") {
    if (args.size() != 5 || !numbers(args, values) || values[4] < 0.0) {
      reason = "drag needs X1 Y1 X2 Y2 and a number of seconds (0 or more)";
      return std::nullopt;
    }
    step.kind = PlayStep::Kind::Drag;
    step.from = {float(values[0]), float(values[1])};
    step.to = {float(values[2]), float(values[3])};
    step.seconds = values[4];
  } else if (kind == "key") {
    auto code = args.size() == 1 ? keyNamed(args[0]) : std::nullopt;
    if (!code) {
      reason = "key needs one of BACK, ENTER, UP, DOWN, LEFT, RIGHT";
      return std::nullopt;
    }
    step.kind = PlayStep::Kind::Key;
    step.key = *code;
  } else if (kind == "type") {
    // Works on `raw` because `rest` has lost its trailing space: "type   hi " types "hi ", with
    // the space at its end.
    const auto textStart = raw.find_first_not_of(kSpace);
    raw = textStart == std::string_view::npos ? std::string_view{} : raw.substr(textStart);
    if (raw.empty()) {
      reason = "type needs the text to type";
      return std::nullopt;
    }
    step.kind = PlayStep::Kind::Type;
    step.text = std::string(raw);
  } else if (kind == "shot" || kind == "expect") {
    // The name is the whole trimmed rest of the line, so it may contain spaces.
    if (rest.empty()) {
      reason = std::string(kind) + (kind == "shot" ? " needs a file name" : " needs a scene or popup name");
      return std::nullopt;
    }
    step.kind = kind == "shot" ? PlayStep::Kind::Shot : PlayStep::Kind::Expect;
    step.text = std::string(rest);
  } else {
    reason = "unknown step \"" + std::string(kind) + "\" (wait, tap, drag, key, type, shot, expect)";
    return std::nullopt;
  }
  return step;
}

}  // namespace

PlayParse parsePlayScript(std::string_view text) {
  PlayParse result;
  PlayScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank lines and comments are skipped, so the number matches the line in the
    // script file.
    ++lineNumber;
    const auto eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    // Handles Windows line ends. kSpace has no '\r', so one left in place would make "key BACK"
    // fail and an empty line look like an unknown step.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Leading space is not part of a step; trailing space is kept for `type`.
    const auto start = line.find_first_not_of(kSpace);
    if (start == std::string_view::npos || line[start] == '#') continue;
    line = line.substr(start);
    std::string reason;
    auto step = parseStep(line, reason);
    if (!step) {
      // The steps read so far are dropped: only the line and the reason are returned.
      result.line = lineNumber;
      result.reason = std::move(reason);
      return result;
    }
    step->line = lineNumber;
    script.steps.push_back(std::move(*step));
  }
  result.script = std::move(script);
  return result;
}

PlayParse loadPlayScript(const std::string& path) {
  // Binary mode leaves line ends as they are stored; parsePlayScript strips the '\r' itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    PlayParse failed;
    failed.reason = "cannot read " + path + ": " + std::strerror(errno);
    return failed;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, and steps keep their text as std::string
  // copies, so no view outlives it.
  return parsePlayScript(text.str());
}

std::string playFailureLine(int line, std::string_view reason) {
  std::string out = "play: ";
  if (line > 0) out += "line " + std::to_string(line) + ": ";
  out += reason;
  return out;
}

}  // namespace engine::testing
