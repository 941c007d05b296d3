#pragma once
// The two counters the home screen and the card collection use to notice newly
// learned lessons: the number of lessons learned when each was last shown.
// Kept in memory only.
struct CourseData {
  int learnIndex = 0;
  int cardIndex = 0;
};

CourseData& courseData();
