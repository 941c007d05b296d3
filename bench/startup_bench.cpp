// The start-up and memory pair: starts the app and the bare window program
// (bare_window.cpp) in alternating rounds and measures, for each, the time
// from starting the process to the "first frame presented" line on its
// standard output, and its peak resident memory (VmHWM) a second later with
// the first screen up. Prints each round, the medians and their ratios.
// Needs a display (run under xvfb-run) and the app's resources: run it from
// the source tree or give the tree as the first argument.
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr auto kScreenUp = std::chrono::seconds(1);
// After each run, so that the next process does not start while the display
// server and the kernel are still tearing the last one down (that slows a
// start by tens of milliseconds, the bare program's most).
constexpr auto kSettle = std::chrono::seconds(1);
constexpr auto kLineLimit = std::chrono::seconds(20);

struct Sample {
  double startMs = 0;
  long hwmKb = 0;
};

long peakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Waits for the line on `fd`; false on end of output or after the limit.
bool waitForFirstFrame(int fd) {
  std::string seen;
  const auto deadline = Clock::now() + kLineLimit;
  char buf[4096];
  while (Clock::now() < deadline) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, std::size_t(n));
    if (seen.find("first frame presented") != std::string::npos) return true;
  }
  return false;
}

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::optional<Sample> runOnce(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto started = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  const bool presented = waitForFirstFrame(out[0]);
  Sample sample;
  sample.startMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  if (presented) {
    // Keep reading so the child never blocks on a full pipe.
    std::thread drain([fd = out[0]] {
      char buf[4096];
      while (read(fd, buf, sizeof buf) > 0) {
      }
    });
    std::this_thread::sleep_for(kScreenUp);
    sample.hwmKb = peakResidentKb(pid);
    stop(pid);
    drain.join();
  } else {
    stop(pid);
  }
  close(out[0]);
  std::this_thread::sleep_for(kSettle);
  if (!presented) return std::nullopt;
  return sample;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path tree = argc > 1 ? argv[1] : POPOLO_SOURCE_DIR;
  std::filesystem::current_path(tree);
  // A settings file of its own: a fresh writable folder, no server, no updates.
  char folderPattern[] = "/tmp/popolo-startup-XXXXXX";
  const std::string folder = mkdtemp(folderPattern) ? folderPattern : "/tmp";
  std::filesystem::create_directories(folder + "/writable");
  std::ofstream(folder + "/settings.json") << "{\"writablePath\": \"" << folder
                                           << "/writable/\", \"apiHost\": \"http://127.0.0.1:9\", "
                                              "\"HOT_UPDATE\": false}\n";
  setenv("POPOLO_SETTINGS", (folder + "/settings.json").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder + "/xdg-data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder + "/xdg-config").c_str(), 1);

  const std::vector<std::string> app = {POPOLO_APP_BINARY};
  const std::vector<std::string> bare = {BARE_WINDOW_BINARY, "1280", "800"};
  std::vector<double> appMs, bareMs, appKb, bareKb;
  std::printf("round   app ms  bare ms   app VmHWM kB  bare VmHWM kB\n");
  for (int round = 1; round <= kRounds; ++round) {
    auto a = runOnce(app);
    auto b = runOnce(bare);
    if (!a || !b) {
      std::fprintf(stderr, "round %d: %s did not present a frame\n", round, !a ? "the app" : "the bare program");
      return 1;
    }
    appMs.push_back(a->startMs);
    bareMs.push_back(b->startMs);
    appKb.push_back(double(a->hwmKb));
    bareKb.push_back(double(b->hwmKb));
    std::printf("%5d %8.1f %8.1f %14ld %14ld\n", round, a->startMs, b->startMs, a->hwmKb, b->hwmKb);
  }
  std::printf("start-up to first frame, app / bare: %.3f (medians %.1f ms / %.1f ms)\n",
              median(appMs) / median(bareMs), median(appMs), median(bareMs));
  std::printf("peak resident memory, app / bare: %.3f (medians %.0f kB / %.0f kB)\n",
              median(appKb) / median(bareKb), median(appKb), median(bareKb));
  std::filesystem::remove_all(folder);
  return 0;
}
