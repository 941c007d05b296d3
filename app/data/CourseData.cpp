/*
 * Holds the one process-wide pair of counters, zeroed on first use.
 */
#include "app/data/CourseData.h"

CourseData& courseData() {
  static CourseData data;
  return data;
}
