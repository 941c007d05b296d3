/*
 * Registers the result popup's factory under the name CourseMgr uses.
 */
#include "app/scenes/pinyinCourse/CourseScreens.h"

#include "app/mgr/CourseMgr.h"
#include "app/views/courseResultLayer.h"

void registerCourseScreens() { registerPopup(CourseMgr::kResultLayer, courseResultLayer::create); }
