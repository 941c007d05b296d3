/*
 * Keeps the player's login record, a JSON object with token and user, in memory and answers
 * questions about it, with defaults for missing or odd fields. The record comes from the local
 * store through initByLocal or from a login through syncServer, and cacheInfo writes it back
 * whole. Readers of user fields go through helpers that tolerate gaps, writers through
 * mutableUser, which fills them. Lesson progress is the user's "game" map from lesson id to stars;
 * study settings are read straight from the local store.
 */
#include "app/mgr/PlayerInfoMgr.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "app/app/MyApp.h"
#include "app/data/CourseData.h"
#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/utils/GlobalHelpers.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"

namespace PlayerInfoMgr {

namespace {

using engine::codec::Json;

constexpr const char* kDefaultUid = "PP01";

Json emptyRecord() { return Json{{"user", Json::object()}}; }

// Stays a JSON object throughout: what gets assigned is either emptyRecord or a value tested with
// is_object. clearLoginToken relies on this, since erasing by key throws on other kinds.
Json& state() {
  static Json info = emptyRecord();
  return info;
}

const Json& user() {
  // The shared empty object lets callers look up a field without first testing whether there is a
  // user.
  static const Json none = Json::object();
  const auto& info = state();
  auto it = info.find("user");
  return (it != info.end() && it->is_object()) ? *it : none;
}

Json& mutableUser() {
  auto& info = state();
  if (!info.contains("user") || !info["user"].is_object()) info["user"] = Json::object();
  return info["user"];
}

// A null field counts as missing. The pointer leads into the shared record, so it must not be kept
// across a change to that record.
const Json* userField(const char* name) {
  const auto& u = user();
  auto it = u.find(name);
  return (it == u.end() || it->is_null()) ? nullptr : &*it;
}

// Fields may hold a text or a number: 12 becomes "12". Booleans, lists and objects give none.
std::optional<std::string> asText(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number()) return value->dump();
  return std::nullopt;
}

const Json* starMap() {
  const Json* game = userField("game");
  return (game && game->is_object()) ? game : nullptr;
}

// A stored 7 counts as 3 and a -1 as 0; a value that cannot be read as a number also counts as 0.
int starOf(const Json& value) {
  auto n = helpers::toNumber(value);
  return n ? engine::clampToInt(*n, 0, 3) : 0;
}

// The stored setting when it is one of `allowed`, else `fallback`.
int settingOr(std::string_view key, int fallback, std::initializer_list<int> allowed) {
  auto n = LocalStorageMgr::getNumberByKey(key);
  if (!n) return fallback;
  for (int value : allowed) {
    if (*n == value) return value;
  }
  return fallback;
}

// What makes a login's record unusable, or "": it must be an object with a
// non-empty token text and a user object whose stars, if any, are numbers
// 0 to 3 under lesson ids (decimal digits).
std::string recordFault(const Json& record) {
  // The returned words complete the message in syncServer, as in "player record from the server
  // has no token; kept the current one".
  if (!record.is_object()) return "is not a record";
  const auto token = record.find("token");
  if (token == record.end() || !token->is_string() || token->get_ref<const std::string&>().empty()) {
    return "has no token";
  }
  const auto user = record.find("user");
  if (user == record.end() || !user->is_object()) return "has no user";
  const auto game = user->find("game");
  // A user without stars is accepted; starMap then returns null and the counts come out as 0.
  if (game == user->end() || game->is_null()) return {};
  if (!game->is_object()) return "has stars that are not a record";
  for (const auto& [id, stars] : game->items()) {
    // At most nine digits keep an id within int: 999999999 is below 2147483647.
    const bool isId = !id.empty() && id.size() <= 9 && std::all_of(id.begin(), id.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    const auto n = helpers::toNumber(stars);
    if (!isId || !n || *n < 0 || *n > 3) return "has malformed stars";
  }
  return {};
}

void announceUserInfo() {
  auto bus = theApp().pushCenter;
  bus->pushEvent(std::string(CustomEvent::UPDATED_UESR_INFO));
}

}  // namespace

void initByLocal() {
  auto stored = LocalStorageMgr::getTableByKey(Storage::LOGIN_INFO);
  // getTableByKey lets lists through as well, so the object test is needed here. Without a usable
  // record the current one stays.
  if (!stored || !stored->is_object()) return;
  state() = std::move(*stored);
}

bool syncServer(const Json& playerInfo) {
  if (const std::string fault = recordFault(playerInfo); !fault.empty()) {
    engine::reportError("player record from the server " + fault + "; kept the current one", "PlayerInfoMgr");
    return false;
  }
  // Replaced only after the check, so a refused login leaves the old record intact. getStudiedCnt
  // then reads the new record: four entries in "game" set both indexes to 4. The event comes last,
  // so that listeners find record and indexes up to date.
  state() = playerInfo;
  cacheInfo();
  courseData().learnIndex = getStudiedCnt();
  courseData().cardIndex = getStudiedCnt();
  announceUserInfo();
  return true;
}

void cacheInfo() { LocalStorageMgr::saveDataByKey(Storage::LOGIN_INFO, state()); }

void updateCourseInfoForStudied(const CourseResults& courseInfos) {
  auto& u = mutableUser();
  if (!u.contains("game") || !u["game"].is_object()) u["game"] = Json::object();
  // The key is the lesson id in decimal, 101 as "101", the form that getStarCntByCouurseId looks
  // up. A new result replaces the stored one.
  for (const auto& item : courseInfos) u["game"][std::to_string(item.cno)] = item.star;
  cacheInfo();
}

// Removes the whole store file as well, study settings included; reset clears only the record in
// memory.
void clearInfo() {
  state() = emptyRecord();
  LocalStorageMgr::deleteXMLFile();
}

// The user's fields stay readable, but hasLogined turns false, so HttpMgr::request takes the guest
// token for its next POST.
void clearLoginToken() {
  state().erase("token");
  announceUserInfo();
}

const Json& record() { return state(); }

bool hasLogined() {
  auto token = getLoginToken();
  return token && !token->empty();
}

std::optional<std::string> getLoginToken() {
  const auto& info = state();
  auto it = info.find("token");
  if (it == info.end()) return std::nullopt;
  return asText(&*it);
}

std::optional<std::string> getMobile() { return asText(userField("mobile")); }

std::optional<std::string> getAccount() { return asText(userField("account")); }

std::string getUid() { return asText(userField("usid")).value_or(kDefaultUid); }

std::optional<std::string> getNickName() {
  auto nickname = asText(userField("nickname"));
  // An empty name is replaced by one made from the uid, "珀珀PP01" when there is no usid; a missing
  // name stays none.
  if (nickname && nickname->empty()) return "珀珀" + getUid();
  return nickname;
}

Json getAge() {
  const Json* age = userField("age");
  if (!age) return nullptr;
  auto n = helpers::toNumber(*age);
  // An age of 0 is reported as 3. Other values are returned as stored, whatever their kind.
  if (n && *n == 0) return 3;
  return *age;
}

int getGender() {
  const Json* sex = userField("sex");
  auto n = sex ? helpers::toNumber(*sex) : std::nullopt;
  return (n && *n == 1) ? 1 : 0;
}

int getStudyDays() {
  const Json* days = userField("studyDay");
  auto n = days ? helpers::toNumber(*days) : std::nullopt;
  // A stored -2 gives 0, while a missing or unreadable value gives 1.
  return n ? engine::clampToInt(*n, 0, std::numeric_limits<int>::max()) : 1;
}

// Changes the record in memory only, like the two setters below; the store receives it with the
// next cacheInfo.
void setNickName(const std::string& value) { mutableUser()["nickname"] = value; }

void setAge(const Json& value) { mutableUser()["age"] = value; }

void setGender(const Json& value) { mutableUser()["sex"] = value; }

Json getStudiedCourses() {
  const Json* map = starMap();
  // The result is a copy, so changing it does not touch the record.
  return map ? *map : Json::object();
}

std::vector<std::string> getStudiedCourseIds() {
  std::vector<std::string> ids;
  if (const Json* map = starMap()) {
    for (const auto& [key, value] : map->items()) ids.push_back(key);
  }
  return ids;
}

int getStarCntByCouurseId(int courseId) {
  const Json* map = starMap();
  if (!map) return 0;
  auto it = map->find(std::to_string(courseId));
  return it == map->end() ? 0 : starOf(*it);
}

int getStudiedCnt() {
  const Json* map = starMap();
  // Counts the entries themselves, so a lesson with 0 stars is included.
  return map ? static_cast<int>(map->size()) : 0;
}

int get3XinCourseCnt() {
  const Json* map = starMap();
  if (!map) return 0;
  int count = 0;
  for (const auto& value : *map) {
    if (starOf(value) >= 3) ++count;
  }
  return count;
}

TypeCount getStudiedCntByType(int type) {
  // Indexed directly by type 1 to 5; slot 0 only fills the gap. Other types get a total of 0.
  static constexpr int kTotals[] = {0, 6, 23, 9, 9, 16};
  TypeCount result;
  result.total = (type >= 1 && type <= 5) ? kTotals[type] : 0;
  const Json* map = starMap();
  if (!map) return result;
  for (const auto& [key, value] : map->items()) {
    auto id = helpers::parseNumber(key);
    // Ids are grouped by hundreds: type 2 covers 200 to 299, so the keys "105", "201" and "230"
    // give a count of 2 beside a total of 23.
    if (id && *id >= type * 100 && *id < (type + 1) * 100) ++result.count;
  }
  return result;
}

// A missing setting reads as 0, which is not in the list, so the result is 45; a stored 44 gives
// 45 too.
int getStudyTime() { return settingOr(Storage::STUDY_TIME, 45, {10, 45, 60}); }

int getStudySpeed() { return settingOr(Storage::STUDY_SPEED, 5, {1, 2, 3, 4, 5}); }

bool getBgsoundState() {
  auto n = LocalStorageMgr::getNumberByKey(Storage::BGSOUND_STATE);
  return n && (*n == 0 || *n == 1);
}

void reset() { state() = emptyRecord(); }

}  // namespace PlayerInfoMgr
