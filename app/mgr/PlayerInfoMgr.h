#pragma once
// The player record: the `data` object of a successful login reply, kept
// whole (token, and `user` with the profile and the star map `game`), in
// memory and as JSON text under "loginInfo"; getters with defaults, derived
// counts, and the three parent settings from local storage.
#include <optional>
#include <string>
#include <vector>

#include "app/data/CourseResult.h"
#include "engine/codec/Json.h"

namespace PlayerInfoMgr {

struct TypeCount {
  int count = 0;
  int total = 0;
  friend bool operator==(const TypeCount&, const TypeCount&) = default;
};

// Restores the stored record; a missing or unreadable copy leaves it as it is.
void initByLocal();
// Replaces the record with a login reply's `data`, stores it, sets both
// counters of courseData to the studied count and sends "updated_user_info".
// A `data` that is not a record is refused (reported; nothing changes).
bool syncServer(const engine::codec::Json& playerInfo);
void cacheInfo();
// Sets the star of each lesson (replacing any earlier value), then stores.
void updateCourseInfoForStudied(const CourseResults& courseInfos);
// Empties the record and deletes the whole local store.
void clearInfo();
// Drops the token in memory only and sends "updated_user_info".
void clearLoginToken();

const engine::codec::Json& record();

bool hasLogined();
std::optional<std::string> getLoginToken();
std::optional<std::string> getMobile();
std::optional<std::string> getAccount();
std::string getUid();
std::optional<std::string> getNickName();
// 3 when the age converts to 0; otherwise the age as stored (maybe null).
engine::codec::Json getAge();
int getGender();
int getStudyDays();
void setNickName(const std::string& value);
void setAge(const engine::codec::Json& value);
void setGender(const engine::codec::Json& value);

engine::codec::Json getStudiedCourses();
std::vector<std::string> getStudiedCourseIds();
int getStarCntByCouurseId(int courseId);
int getStudiedCnt();
int get3XinCourseCnt();
// Type 1 to 5: simple finals, initials, compound finals, nasal finals,
// whole syllables; the count of lessons with stars in that hundred of ids
// and the type's number of lessons.
TypeCount getStudiedCntByType(int type);

int getStudyTime();
int getStudySpeed();
bool getBgsoundState();

// Back to the empty record.
void reset();

}  // namespace PlayerInfoMgr
