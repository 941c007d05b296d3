/*
 * These tests pin down how a static key-value store turns JSON values into text, reads that text
 * back as a string, boolean, number or table, and keeps it in one file on disk. A test writes
 * through the manager and reads back at once. Where persistence matters it also reopens the store,
 * so the answer has to come from the file rather than from memory. The last test carries on into
 * the player record, which is loaded from the same store.
 */
#include "app/mgr/LocalStorageMgr.h"

#include <gtest/gtest.h>

#include "AppTestEnv.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "engine/fs/Files.h"
#include "engine/testing/Capture.h"

namespace {

using engine::codec::Json;

class LocalStorageMgrTest : public ::testing::Test {
 protected:
  AppTestEnv env;
};

TEST_F(LocalStorageMgrTest, EveryKindIsStoredAsText) {
  struct Case {
    Json value;
    const char* stored;
  };
  // The stored text carries no type: 45 and 45.0 both become "45", and a string is kept without
  // quotes, so the string "45" could not be told from the number afterwards.
  const Case cases[] = {
      {true, "true"},          {false, "false"},         {45, "45"},          {45.0, "45"},
      {0.1, "0.1"},            {-3, "-3"},               {"text", "text"},    {"", ""},
      {Json::array(), "[]"},   {Json{{"a", 1}}, R"({"a":1})"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(LocalStorageMgr::saveDataByKey("k", c.value)) << c.value.dump();
    EXPECT_EQ(LocalStorageMgr::getStringByKey("k"), c.stored) << c.value.dump();
    env.reopenStore();  // flushed: a fresh read of the file sees it
    EXPECT_EQ(LocalStorageMgr::getStringByKey("k"), c.stored) << c.value.dump();
  }
}

TEST_F(LocalStorageMgrTest, NullIsRefused) {
  // The capture has to exist before the refused save, or the logged error would not be counted.
  engine::testing::Capture capture;
  LocalStorageMgr::saveDataByKey("k", "kept");
  EXPECT_FALSE(LocalStorageMgr::saveDataByKey("k", Json()));
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_EQ(capture.errors()[0].message, "LocalStorageMgr试图保存非法的数据");
  EXPECT_EQ(LocalStorageMgr::getStringByKey("k"), "kept");
}

TEST_F(LocalStorageMgrTest, ReadingBooleans) {
  EXPECT_FALSE(LocalStorageMgr::getBooleanByKey("never"));
  // In these cases "0", "false" and the empty text read as false. "FALSE" reads as true, so the
  // comparison is case-sensitive.
  const std::pair<const char*, bool> cases[] = {{"true", true}, {"1", true},   {"yes", true}, {"FALSE", true},
                                                {"0", false},   {"false", false}, {"", false}};
  for (auto [text, expected] : cases) {
    LocalStorageMgr::saveDataByKey("b", text);
    EXPECT_EQ(LocalStorageMgr::getBooleanByKey("b"), expected) << text;
  }
  LocalStorageMgr::saveDataByKey("b", true);
  EXPECT_TRUE(LocalStorageMgr::getBooleanByKey("b"));
}

TEST_F(LocalStorageMgrTest, ReadingNumbers) {
  EXPECT_EQ(LocalStorageMgr::getNumberByKey("never"), 0);
  LocalStorageMgr::saveDataByKey("n", "2");
  EXPECT_EQ(LocalStorageMgr::getNumberByKey("n"), 2);
  LocalStorageMgr::saveDataByKey("n", 2.75);
  EXPECT_EQ(LocalStorageMgr::getNumberByKey("n"), 2.75);
  // Text that is no number gives nullopt, while a missing key and an empty text both give 0.
  LocalStorageMgr::saveDataByKey("n", "abc");
  EXPECT_EQ(LocalStorageMgr::getNumberByKey("n"), std::nullopt);
  LocalStorageMgr::saveDataByKey("n", "");
  EXPECT_EQ(LocalStorageMgr::getNumberByKey("n"), 0);
}

TEST_F(LocalStorageMgrTest, ReadingTables) {
  EXPECT_EQ(LocalStorageMgr::getTableByKey("never"), std::nullopt);
  LocalStorageMgr::saveDataByKey("t", Json::array());
  auto empty = LocalStorageMgr::getTableByKey("t");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->is_array() && empty->empty());
  const Json record = {{"cno", 100}, {"star", 2}, {"nested", {{"x", "好"}}}};
  LocalStorageMgr::saveDataByKey("t", record);
  EXPECT_EQ(LocalStorageMgr::getTableByKey("t"), record);
  // The last two are valid JSON, but neither is an array or an object, so they are no more a table
  // than the broken text.
  for (const char* bad : {"{not json", "45", "\"text\""}) {
    LocalStorageMgr::saveDataByKey("t", bad);
    EXPECT_EQ(LocalStorageMgr::getTableByKey("t"), std::nullopt) << bad;
  }
}

TEST_F(LocalStorageMgrTest, DeletingTheFileForgetsEveryKey) {
  LocalStorageMgr::saveDataByKey("a", "1");
  EXPECT_TRUE(LocalStorageMgr::isXMLFileExist());
  EXPECT_EQ(LocalStorageMgr::getXMLFilePath(), env.storePath());
  LocalStorageMgr::deleteXMLFile();
  EXPECT_FALSE(LocalStorageMgr::isXMLFileExist());
  EXPECT_EQ(LocalStorageMgr::getStringByKey("a"), "");
  LocalStorageMgr::deleteXMLFile();  // nothing to delete: fine
  // Reopening shows that the deleted values do not come back from disk.
  env.reopenStore();
  EXPECT_EQ(LocalStorageMgr::getStringByKey("a"), "");
}

TEST_F(LocalStorageMgrTest, InitDataStartsTheStoreAfresh) {
  LocalStorageMgr::saveDataByKey("a", "1");
  LocalStorageMgr::initData();
  EXPECT_FALSE(LocalStorageMgr::isXMLFileExist());
  EXPECT_EQ(LocalStorageMgr::getStringByKey("a"), "");
}

TEST_F(LocalStorageMgrTest, CorruptFileIsSetAsideAndThePlayerStartsNew) {
  LocalStorageMgr::saveDataByKey("loginInfo", Json{{"token", "t"}, {"user", {{"usid", 7}}}});
  // The file is replaced behind the store's back with JSON cut off inside a string, so the damage
  // is noticed at the reopen below.
  ASSERT_TRUE(engine::fs::writeFile(env.storePath(), "{\"loginInfo\": \"{\\\"tok"));
  engine::testing::Capture capture;
  env.reopenStore();
  EXPECT_TRUE(engine::fs::exists(env.storePath() + ".corrupt"));
  EXPECT_FALSE(capture.lines().empty());
  PlayerInfoMgr::initByLocal();
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(PlayerInfoMgr::getUid(), "PP01");
  EXPECT_EQ(PlayerInfoMgr::getStudiedCnt(), 0);
  // A stored record that is not JSON reads as none, too.
  LocalStorageMgr::saveDataByKey("loginInfo", "{\"token\": ");
  PlayerInfoMgr::initByLocal();
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
}

}  // namespace
