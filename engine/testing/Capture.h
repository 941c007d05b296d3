#pragma once
// Collects log lines and reported errors while alive, then puts back the
// default console sink and error handler.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

class Capture {
 public:
  struct Line {
    log::Level level;
    std::string text;
  };
  struct Error {
    std::string message;
    std::string where;
  };

  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<Error>& errors() const { return errors_; }
  // True when some log line contains `text`.
  bool logged(std::string_view text) const;
  void clear();

 private:
  std::vector<Line> lines_;
  std::vector<Error> errors_;
};

}  // namespace engine::testing
