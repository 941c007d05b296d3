#pragma once
// Runs a program as a child process with extra environment variables, its
// standard output and error together in a file, and waits for it with a limit.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ChildResult {
  bool started = false;
  bool timedOut = false;      // killed at the limit
  std::optional<int> exitCode;  // none when it ended by a signal
  std::string output;         // stdout and stderr, interleaved
};

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& extraEnvironment,
                     const std::string& workingFolder, const std::string& outputFile,
                     std::chrono::milliseconds limit);

}  // namespace e2e
