// Logging out (changes sent first, unsent lesson results kept, the activity
// asked again, home with nobody logged in) and removing the account (the
// whole store gone, the app ends).
#include "ScreensFixture.h"

#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/Parent.h"
#include "app/views/BaseLayer.h"

using engine::codec::Json;

namespace {

// Starts each test in the parent centre with a logged-in player whose store holds entries that
// logging out should keep and others that it should drop.
class ParentLogoutTest : public ScreensTest {
 protected:
  void SetUp() override {
    server.handle(apiPath("/pinyin/login/activity/29/1.1.1"), [](const auto&) {
      return testsupport::FakeReply::text(200, R"({"code":1,"data":{"activityName":"WuYi2022"}})");
    });
    logIn(Json{{"usid", "U9"}, {"mobile", "13800001234"}, {"age", 4}, {"sex", 1}}, Json{{"101", 3}});
    // One list belongs to the player logged in and one to somebody else. Both must survive a
    // logout, since they hold results that have not been sent yet.
    store->setString("notSaveCourses_U9", R"([{"cno":101,"star":3}])");
    store->setString("notSaveCourses_P2", R"([{"cno":205,"star":2}])");
    store->setString("guid", "device-id");
    // The stored 60 differs from 45, the value used when nothing is stored, so reading 45 later
    // proves that the entry has gone.
    LocalStorageMgr::saveDataByKey(Storage::STUDY_TIME, 60);
    show("Parent");
  }
  Parent* parent() const { return currentAs<Parent>(); }
  // Taps the named button and accepts the dialog that follows. The waits are needed: the dialog
  // cannot be found before it has appeared, and its callback runs only after it has closed.
  void confirm(const std::string& button) {
    tapNode(parent()->field(button));
    harness.advance(0.5);  // the dialog pops in
    auto dialog = UiMgr::getLayerByName("DialogLayer");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(engine::testing::findByName(dialog.get(), "Button_close")->isVisible());
    tapNode(engine::testing::findByName(dialog.get(), "Button_comfirm"));
    harness.advance(0.4);  // it closes, then the callback runs
  }
};

}  // namespace

TEST_F(ParentLogoutTest, LoggingOutSendsTheChangesKeepsUnsentResultsAndGoesHome) {
  // Changes the stored sex from 1 to 0, so there is something to send when logging out.
  tapNode(parent()->field("girlBtn"));
  confirm("exitLoginBtn");
  settle();
  harness.advance(0.1);
  EXPECT_EQ(currentName(), "MainScene");

  const auto profile = requestsTo(Uri::MODIFY_INFO);
  ASSERT_EQ(profile.size(), 1u);
  // The request still carries the old login's token, so it has to be put together before the login
  // is cleared.
  EXPECT_EQ(profile[0].header("Authorization"), std::string("Bearer ") + kTestToken);
  EXPECT_EQ(engine::codec::parseJson(profile[0].body).value_or(Json()),
            (Json{{"k3", 0}, {"channel", 29}, {"version", "1.1.1"}}));
  EXPECT_EQ(requestsTo("/pinyin/login/activity/29/1.1.1").size(), 1u);

  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(PlayerInfoMgr::getStudiedCnt(), 0);
  EXPECT_EQ(store->getString("notSaveCourses_U9"), R"([{"cno":101,"star":3}])");
  EXPECT_EQ(store->getString("notSaveCourses_P2"), R"([{"cno":205,"star":2}])");
  // The unsent results are exceptions. Other entries, such as the guid and the study time, are
  // removed.
  EXPECT_FALSE(store->contains("guid"));
  EXPECT_FALSE(store->contains(Storage::STUDY_TIME));
  EXPECT_EQ(PlayerInfoMgr::getStudyTime(), 45);
  // The name is there after the clearing because the activity was asked for again and its reply
  // was stored.
  EXPECT_EQ(LocalStorageMgr::getStringByKey("ActivityName"), "WuYi2022");
}

TEST_F(ParentLogoutTest, CancellingTheLogoutChangesNothing) {
  tapNode(parent()->field("exitLoginBtn"));
  harness.advance(0.5);
  auto dialog = UiMgr::getLayerByName("DialogLayer");
  ASSERT_NE(dialog, nullptr);
  tapNode(engine::testing::findByName(dialog.get(), "Button_cancle"));
  harness.advance(0.5);
  // Cancelling leaves the parent centre open and the login and the store as they were.
  EXPECT_NE(parent(), nullptr);
  EXPECT_TRUE(PlayerInfoMgr::hasLogined());
  EXPECT_TRUE(store->contains("guid"));
}

// Unlike a logout, this also deletes the unsent results, because the account they belong to is
// going away.
TEST_F(ParentLogoutTest, RemovingTheAccountDeletesTheWholeStoreAndEndsTheApp) {
  confirm("LogoutBtn");
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  EXPECT_FALSE(store->contains("notSaveCourses_U9"));
  EXPECT_FALSE(store->contains("guid"));
  // The store is checked before the clock moves, so the deletion cannot be left until the app is
  // ending.
  harness.advance(0.1);
  EXPECT_TRUE(harness.director().isEnded());
  // Waits first, so a profile request still on its way would be noticed.
  settle();
  EXPECT_TRUE(requestsTo(Uri::MODIFY_INFO).empty());
}
