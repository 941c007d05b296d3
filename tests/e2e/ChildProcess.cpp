/*
 * Starts a program with posix_spawn, polls it until it ends or the limit passes, and hands back
 * its exit code and output. The arguments and environment are first built as vectors of strings,
 * and the pointer arrays given to the spawn point into them, so those vectors must stay alive and
 * unchanged until the call returns. The child writes to a file instead of a pipe, so it cannot
 * block on a full pipe while the parent only polls. The file is read after the child has been
 * reaped.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

// Inherited entries that extra also names are dropped before the extras are added, so no name from
// extra appears twice. With DISPLAY=:0 inherited and an empty DISPLAY in extra, the child gets
// just "DISPLAY=": set but empty, not removed.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (!extra.contains(name)) entries.push_back(text);
  }
  for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers borrow the strings' own buffers, and the closing null marks the end of the array
// for posix_spawn.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& extraEnvironment,
                     const std::string& workingFolder, const std::string& outputFile,
                     std::chrono::milliseconds limit) {
  ChildResult result;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto envp = environmentWith(extraEnvironment);
  auto argPointers = pointersTo(argv);
  auto envPointers = pointersTo(envp);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order added. Opening the output before the folder change
  // makes a relative path mean the same file here and in readFile.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Sharing one open file gives both streams one write position, so neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

  pid_t pid = 0;
  // posix_spawn returns the error number itself, so errno is not consulted.
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    result.output = "cannot start " + program + ": " + std::strerror(error);
    return result;
  }
  result.started = true;

  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child and fills in status for the check below.
      waitpid(pid, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.output = readFile(outputFile);
  return result;
}

}  // namespace e2e
