// The run options of the command line.
#include <charconv>
#include <cmath>

#include "engine/platform/Application.h"

namespace engine {
namespace {

struct Option {
  std::string_view name;
  // Also decides how parseArgs reads the option: empty means it refuses "--name=value", anything
  // else means a value must follow, and the text then names that value in the error.
  std::string_view value;  // empty for a switch
  std::string_view help;
};

// Both parseArgs and usage read this table. A new row also needs its branch in parseArgs, since a
// name found here without one is accepted and changes nothing.
constexpr Option kOptions[] = {
    {"--help", "", "show this help and exit"},
    {"--headless", "", "run without a window: no drawing, silent audio, game time as fast as it runs"},
    {"--window", "WxH", "start with a window of W x H points (default 1280x800)"},
    {"--run-for", "SECONDS", "end after SECONDS of game time"},
    {"--screenshot", "FILE", "write the last frame as a PNG (with a window and --run-for)"},
    {"--play", "FILE", "play a walk-through script; exit 0 after its last step, 3 when a step fails"},
};

constexpr int kMaxWindowSide = 16384;

// The whole text must be used up: for "2s" the parse stops before the "s", so ptr is not at the
// end and it fails. The parse itself accepts "inf" and "nan", which is why isfinite is checked
// too.
bool parseSeconds(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

// Takes whole numbers from 1 to 16384 with nothing around them; a number too large for int fails
// through ec.
bool parseSide(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 1 && out <= kMaxWindowSide;
}

// Splits at the first 'x': "1024x768" gives 1024 and 768, while "10x20x30" leaves "20x30" for the
// height, which parseSide refuses.
std::optional<Size> parseWindow(std::string_view text) {
  const auto x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string_view::npos || !parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h))
    return std::nullopt;
  return Size{float(w), float(h)};
}

ParsedArgs refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ParsedArgs Application::parseArgs(int argc, const char* const* argv) {
  AppOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool inline_ = false;
    // Cuts at the first '=' only, so "--play=a=b" gives the option "--play" and the value "a=b".
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inline_ = true;
    }
    // Done before the lookup, so the short form shares the table row and the branch of the long
    // one.
    if (arg == "-h") arg = "--help";
    const Option* option = nullptr;
    for (const Option& o : kOptions)
      if (o.name == arg) option = &o;
    if (!option) {
      if (arg.starts_with("-")) return refused("unknown option " + std::string(arg));
      return refused("unexpected argument \"" + std::string(arg) + "\"");
    }
    const std::string name(arg);
    if (option->value.empty()) {
      if (inline_) return refused(name + " takes no value");
    } else if (!inline_) {
      if (i + 1 >= argc) return refused(name + " needs " + std::string(option->value));
      // Taken as it stands, even with a leading '-': "--run-for -1" reaches parseSeconds and gets
      // the message about seconds.
      value = argv[++i];
    }

    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--window") {
      options.window = parseWindow(value);
      if (!options.window)
        return refused("--window needs WxH, two whole numbers from 1 to " + std::to_string(kMaxWindowSide) +
                       " (\"1024x768\"), not \"" + std::string(value) + "\"");
    } else if (arg == "--run-for") {
      double seconds = 0;
      if (!parseSeconds(value, seconds))
        return refused("--run-for needs a number of seconds (0 or more), not \"" + std::string(value) + "\"");
      options.runForSeconds = seconds;
    } else if (arg == "--screenshot") {
      if (value.empty()) return refused("--screenshot needs a file name");
      options.screenshotFile = std::string(value);
    } else if (arg == "--play") {
      if (value.empty()) return refused("--play needs a script file");
      options.playFile = std::string(value);
    }
  }
  // These checks on pairs wait until the loop is over because the options may come in either
  // order.
  if (options.screenshotFile && options.headless)
    return refused("--screenshot needs the window; it cannot be used with --headless");
  if (options.screenshotFile && !options.runForSeconds)
    return refused("--screenshot needs --run-for (the shot is taken at the end of the run)");
  // For a script only its file name is set here; playScript stays null.
  return {options, {}};
}

std::string Application::usage(std::string_view program) {
  std::string text = "usage: " + std::string(program) + " [options]\n";
  for (const Option& o : kOptions) {
    std::string left = "  ";
    left += o.name;
    if (!o.value.empty()) {
      left += ' ';
      left += o.value;
    }
    // Pads the left column to 24 characters so the help texts line up, with at least two spaces
    // after a longer one: "  --run-for SECONDS" has 19 characters and gets 5 more.
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    text += left + std::string(o.help) + "\n";
  }
  return text;
}

}  // namespace engine
