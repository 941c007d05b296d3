/*
 * These tests cover the player record: a JSON document with a token and a user, whose "game"
 * object maps lesson ids to stars. It enters by a server sync, which validates it, or by seeding
 * and loading from local storage, where the getters have to cope with odd values themselves. The
 * getters derive defaults, counts and settings from it, and changes are announced on the event
 * bus. The record lives both in static memory and in the store, so several tests reset the memory
 * and load again to tell the two apart.
 */
#include "app/mgr/PlayerInfoMgr.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>

#include "AppTestEnv.h"
#include "app/data/CourseData.h"
#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "engine/testing/Capture.h"

namespace {

using engine::codec::Json;

class PlayerInfoMgrTest : public ::testing::Test {
 protected:
  // Counts "updated_user_info" events.
  void listen() {
    env.app.pushCenter->addListener(std::string(CustomEvent::UPDATED_UESR_INFO),
                                    [this](const EventArgs& args) {
                                      // The event carries no arguments; listeners have to read the
                                      // new state from the manager.
                                      EXPECT_TRUE(args.empty());
                                      ++userInfoEvents;
                                    },
                                    this);
  }

  AppTestEnv env;
  int userInfoEvents = 0;
};

TEST_F(PlayerInfoMgrTest, EmptyRecordDefaults) {
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(PlayerInfoMgr::getLoginToken(), std::nullopt);
  EXPECT_EQ(PlayerInfoMgr::getUid(), "PP01");
  // With no user at all the nickname is absent. The generated name appears once a user exists
  // whose nickname is empty, as the next test shows.
  EXPECT_EQ(PlayerInfoMgr::getNickName(), std::nullopt);
  EXPECT_EQ(PlayerInfoMgr::getMobile(), std::nullopt);
  EXPECT_EQ(PlayerInfoMgr::getAge(), Json());
  EXPECT_EQ(PlayerInfoMgr::getGender(), 0);
  EXPECT_EQ(PlayerInfoMgr::getStudyDays(), 1);
  EXPECT_EQ(PlayerInfoMgr::getStudiedCnt(), 0);
  EXPECT_EQ(PlayerInfoMgr::get3XinCourseCnt(), 0);
  EXPECT_TRUE(PlayerInfoMgr::getStudiedCourses().empty());
  EXPECT_TRUE(PlayerInfoMgr::getStudiedCourseIds().empty());
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 0);
  // Each pair holds the studied lessons and the total for a type, so the total is known even
  // without a record.
  EXPECT_EQ(PlayerInfoMgr::getStudiedCntByType(5), (PlayerInfoMgr::TypeCount{0, 16}));
}

TEST_F(PlayerInfoMgrTest, ProfileDefaults) {
  // The record is seeded because a sync would refuse its empty token.
  seedPlayerRecord(Json{{"token", ""}, {"user", {{"nickname", ""}, {"studyDay", "x"}}}});
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  // An empty nickname is replaced by a fixed prefix followed by the user id, so the name changes
  // from PP01 to 1024 after the sync below.
  EXPECT_EQ(PlayerInfoMgr::getNickName(), "珀珀PP01");
  EXPECT_EQ(PlayerInfoMgr::getStudyDays(), 1);
  PlayerInfoMgr::syncServer(Json{{"token", "tk"}, {"user", {{"usid", 1024}, {"nickname", ""}, {"studyDay", "12"}}}});
  EXPECT_TRUE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(PlayerInfoMgr::getUid(), "1024");
  EXPECT_EQ(PlayerInfoMgr::getNickName(), "珀珀1024");
  EXPECT_EQ(PlayerInfoMgr::getStudyDays(), 12);

  struct AgeCase {
    Json stored;
    Json read;
  };
  // Zero, as number or text, reads as 3. Other ages come back in the type they were stored in, so
  // "6" stays text and callers have to handle both.
  for (const auto& c : {AgeCase{0, 3}, AgeCase{"0", 3}, AgeCase{5, 5}, AgeCase{"6", "6"}}) {
    PlayerInfoMgr::setAge(c.stored);
    EXPECT_EQ(PlayerInfoMgr::getAge(), c.read) << c.stored.dump();
  }
  struct SexCase {
    Json stored;
    int gender;
  };
  // Just the number 1 and the text "1" give 1; null, 0 and 2 all give 0.
  for (const auto& c : {SexCase{1, 1}, SexCase{"1", 1}, SexCase{0, 0}, SexCase{2, 0}, SexCase{nullptr, 0}}) {
    PlayerInfoMgr::setGender(c.stored);
    EXPECT_EQ(PlayerInfoMgr::getGender(), c.gender) << c.stored.dump();
  }
}

TEST_F(PlayerInfoMgrTest, DerivedCountsFromTheStarMap) {
  seedPlayerRecord(Json{{"user", {{"game", {{"100", 3}, {"101", 2}, {"205", 1}}}}}});
  EXPECT_EQ(PlayerInfoMgr::getStudiedCnt(), 3);
  EXPECT_EQ(PlayerInfoMgr::get3XinCourseCnt(), 1);
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(101), 2);
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(102), 0);
  // Lessons 100 and 101 count for type 1 and lesson 205 for type 2, in line with the hundreds
  // digit. An unknown type such as 9 gives 0 of 0.
  EXPECT_EQ(PlayerInfoMgr::getStudiedCntByType(1), (PlayerInfoMgr::TypeCount{2, 6}));
  EXPECT_EQ(PlayerInfoMgr::getStudiedCntByType(2), (PlayerInfoMgr::TypeCount{1, 23}));
  EXPECT_EQ(PlayerInfoMgr::getStudiedCntByType(3), (PlayerInfoMgr::TypeCount{0, 9}));
  EXPECT_EQ(PlayerInfoMgr::getStudiedCntByType(4), (PlayerInfoMgr::TypeCount{0, 9}));
  EXPECT_EQ(PlayerInfoMgr::getStudiedCntByType(9), (PlayerInfoMgr::TypeCount{0, 0}));
  auto ids = PlayerInfoMgr::getStudiedCourseIds();
  // The ids are sorted first so that the test does not depend on the order in which they are
  // returned.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"100", "101", "205"}));
}

TEST_F(PlayerInfoMgrTest, SyncServerStoresSetsCountersAndAnnouncesOnce) {
  listen();
  // Both counters start at 9 so that a sync that left either alone would show. They end at 2, the
  // number of lessons in the star map.
  courseData() = CourseData{9, 9};
  const Json data = {{"token", "tk"}, {"extra", "kept"}, {"user", {{"usid", 77}, {"game", {{"100", 3}, {"200", 1}}}}}};
  ASSERT_TRUE(PlayerInfoMgr::syncServer(data));
  EXPECT_EQ(userInfoEvents, 1);
  EXPECT_EQ(courseData().learnIndex, 2);
  EXPECT_EQ(courseData().cardIndex, 2);
  EXPECT_EQ(LocalStorageMgr::getTableByKey(Storage::LOGIN_INFO), data);

  // Memory is dropped first, then the store is read again from its file, then the record is
  // loaded. Without the reset the old record in memory could satisfy the check.
  PlayerInfoMgr::reset();
  env.reopenStore();
  PlayerInfoMgr::initByLocal();
  EXPECT_EQ(PlayerInfoMgr::record(), data);
}

TEST_F(PlayerInfoMgrTest, SyncServerRefusesAnythingButAWellFormedRecord) {
  listen();
  ASSERT_TRUE(PlayerInfoMgr::syncServer(Json{{"token", "tk"}, {"user", {{"game", {{"100", 3}}}}}}));
  const auto stored = LocalStorageMgr::getStringByKey(Storage::LOGIN_INFO);
  // The accepted sync above announced itself, so the count restarts before the refusals.
  userInfoEvents = 0;
  engine::testing::Capture capture;
  const Json user = {{"usid", 7}};
  // A record needs a token that is a non-empty string and a user that is an object. If "game" is
  // present it must be an object with numeric lesson ids and stars from 0 to 3, so both -5 and 4
  // are refused here instead of being clamped.
  const Json bad[] = {
      Json(), Json::array(), Json("x"), Json(1), Json::object(),
      {{"user", user}},
      {{"token", ""}, {"user", user}},
      {{"token", 5}, {"user", user}},
      {{"token", "t"}},
      {{"token", "t"}, {"user", "u"}},
      {{"token", "t"}, {"user", {{"game", "3"}}}},
      {{"token", "t"}, {"user", {{"game", {{"100", 1e308}}}}}},
      {{"token", "t"}, {"user", {{"game", {{"100", -5}}}}}},
      {{"token", "t"}, {"user", {{"game", {{"100", 4}}}}}},
      {{"token", "t"}, {"user", {{"game", {{"100", "many"}}}}}},
      {{"token", "t"}, {"user", {{"game", {{"abc", 1}}}}}},
      {{"token", "t"}, {"user", {{"game", {{"", 1}}}}}},
  };
  for (const Json& record : bad) EXPECT_FALSE(PlayerInfoMgr::syncServer(record)) << record.dump();
  // Each refused record logs exactly one error.
  EXPECT_EQ(capture.errors().size(), std::size(bad));
  EXPECT_EQ(userInfoEvents, 0);
  EXPECT_EQ(LocalStorageMgr::getStringByKey(Storage::LOGIN_INFO), stored) << "the stored record is untouched";
  EXPECT_EQ(PlayerInfoMgr::getLoginToken(), "tk");
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 3);

  // "game" may be missing, 0 stars are valid, and a star may be the text "2" or the float 3.0.
  for (const Json& good : {Json{{"token", "t2"}, {"user", Json::object()}},
                           Json{{"token", "t3"}, {"user", {{"game", {{"100", 0}, {"101", "2"}, {"102", 3.0}}}}}}}) {
    EXPECT_TRUE(PlayerInfoMgr::syncServer(good)) << good.dump();
  }
}

TEST_F(PlayerInfoMgrTest, StarsAndSettingsOutOfRangeAreClamped) {
  // Seeding gets past the checks of a sync, so the getters meet these values. Stars are then
  // forced into 0 to 3: 1e308 and the text "7" read as 3, and -5 reads as 0.
  seedPlayerRecord(Json{{"token", "t"},
                        {"user", {{"studyDay", 1e300}, {"game", {{"100", 1e308}, {"101", -5}, {"102", "7"}}}}}});
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 3);
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(101), 0);
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(102), 3);
  EXPECT_EQ(PlayerInfoMgr::getStudyDays(), std::numeric_limits<int>::max());
  struct Case {
    double stored;
    int time;
    // A setting that is not acceptable falls back to its default, 45 for time and 5 for speed, and
    // not to the nearest bound. So 10 is a valid time but gives speed 5, 3 is a valid speed but
    // gives time 45, and 2.5 is neither.
    int speed;
  } cases[] = {{1e300, 45, 5}, {-1e300, 45, 5}, {10, 10, 5}, {3, 45, 3}, {60, 60, 5}, {2.5, 45, 5}};
  for (const auto& c : cases) {
    LocalStorageMgr::saveDataByKey(Storage::STUDY_TIME, c.stored);
    LocalStorageMgr::saveDataByKey(Storage::STUDY_SPEED, c.stored);
    EXPECT_EQ(PlayerInfoMgr::getStudyTime(), c.time) << c.stored;
    EXPECT_EQ(PlayerInfoMgr::getStudySpeed(), c.speed) << c.stored;
  }
}

TEST_F(PlayerInfoMgrTest, StarsReplaceEarlierValuesAndAreStored) {
  PlayerInfoMgr::updateCourseInfoForStudied({{100, 3}});
  // The latest result wins even when it is lower: lesson 100 goes from 3 stars to 1. The queue of
  // unsaved results follows another rule and keeps the highest.
  PlayerInfoMgr::updateCourseInfoForStudied({{100, 1}, {101, 2}});
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 1);
  PlayerInfoMgr::reset();
  PlayerInfoMgr::initByLocal();
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 1);
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(101), 2);
}

TEST_F(PlayerInfoMgrTest, ClearLoginTokenChangesMemoryOnly) {
  listen();
  PlayerInfoMgr::syncServer(Json{{"token", "tk"}, {"user", {{"game", {{"100", 3}}}}}});
  userInfoEvents = 0;
  PlayerInfoMgr::clearLoginToken();
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 3);
  EXPECT_EQ(userInfoEvents, 1);
  // Loading again brings the token back, because clearing it did not touch the stored record. A
  // caller that wants the logout to outlast a restart cannot rely on this call alone.
  PlayerInfoMgr::reset();
  PlayerInfoMgr::initByLocal();
  EXPECT_EQ(PlayerInfoMgr::getLoginToken(), "tk");
}

TEST_F(PlayerInfoMgrTest, Settings) {
  EXPECT_EQ(PlayerInfoMgr::getStudyTime(), 45);
  EXPECT_EQ(PlayerInfoMgr::getStudySpeed(), 5);
  EXPECT_TRUE(PlayerInfoMgr::getBgsoundState());
  LocalStorageMgr::saveDataByKey(Storage::STUDY_TIME, 10);
  LocalStorageMgr::saveDataByKey(Storage::STUDY_SPEED, 2);
  LocalStorageMgr::saveDataByKey(Storage::BGSOUND_STATE, 1);
  EXPECT_EQ(PlayerInfoMgr::getStudyTime(), 10);
  EXPECT_EQ(PlayerInfoMgr::getStudySpeed(), 2);
  EXPECT_TRUE(PlayerInfoMgr::getBgsoundState());
  // Of the stored values tried here 1 means on and 2 means off; with nothing stored the sound is
  // on.
  LocalStorageMgr::saveDataByKey(Storage::BGSOUND_STATE, 2);
  EXPECT_FALSE(PlayerInfoMgr::getBgsoundState());

  seedPlayerRecord(Json{{"token", "tk"}});
  LocalStorageMgr::saveDataByKey("guid", "abc");
  // Clearing removes the whole store file, so settings return to their defaults and unrelated keys
  // such as the device id disappear too.
  PlayerInfoMgr::clearInfo();
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(PlayerInfoMgr::getStudyTime(), 45);
  EXPECT_EQ(PlayerInfoMgr::getStudySpeed(), 5);
  EXPECT_TRUE(PlayerInfoMgr::getBgsoundState());
  EXPECT_EQ(LocalStorageMgr::getStringByKey("guid"), "");
  EXPECT_FALSE(LocalStorageMgr::isXMLFileExist());
}

}  // namespace
