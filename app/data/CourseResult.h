#pragma once
// One finished lesson: its id and the stars won (1 to 3).
#include <vector>

struct CourseResult {
  int cno = 0;
  int star = 0;
  friend bool operator==(const CourseResult&, const CourseResult&) = default;
};

using CourseResults = std::vector<CourseResult>;
