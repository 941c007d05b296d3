/*
 * Runs the script through a shell pipe, gathers its standard output in chunks, and turns a failed
 * start or a non-zero exit status into a test failure.
 */
#include "NamesScript.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

std::string runNamesScript(const std::string& args) {
  const std::string command = "python3 " POPOLO_SOURCE_DIR "/tools/assets/names.py " + args;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string out;
  std::array<char, 4096> chunk{};
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) out.append(chunk.data(), n);
  // release() gives up ownership first, so the deleter does not close the stream again.
  const int status = pclose(pipe.release());
  EXPECT_EQ(status, 0) << command << " failed";
  return out;
}
