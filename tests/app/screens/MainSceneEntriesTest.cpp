// The home screen's entries, login badge, seasonal look, back key and
// new-card reward.
#include "ScreensFixture.h"

#include "app/app/MyApp.h"
#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/mgr/Const.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/app/Services.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/MainScene.h"
#include "app/utils/PushCenter.h"
#include "app/views/VerificationLayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "src/config.h"

using engine::codec::Json;

namespace {

// Drives the home screen with taps, host messages, pushed events and keys while the harness clock
// is moved by hand, and checks the resulting scene, host calls and messages. What shapes the
// screen, such as platform, login, stored activity name or learned count, is put in place before
// enterHome() shows the scene. Entries behind the parent gate take two steps: a tap opens the
// gate, then answerGateRight() passes it. Table tests enter the scene again for each row within
// one fixture, so a row has to clear or measure past what the row before it left.
class MainSceneEntriesTest : public ScreensTest {
 public:
  MainSceneEntriesTest() {
    registerScene("MainScene", MainScene::create);
    NativeMgr::reset();
  }
  MainScene* home() const { return currentAs<MainScene>(); }
  // A failed ASSERT here leaves only this helper, not the calling test. The 0.2 s lets the entered
  // scene run before it is tapped.
  void enterHome() {
    show("MainScene");
    ASSERT_NE(home(), nullptr);
    harness.advance(0.2);
  }
  void tapParent() {
    tapNode(home()->field("Button_parent"));
    harness.advance(0.3);  // the bounce, then the entry
  }
  std::shared_ptr<VerificationLayer> gate() const {
    return std::dynamic_pointer_cast<VerificationLayer>(UiMgr::getLayerByName("VerificationLayer"));
  }
  // The gate keeps its right answer in rightNum and each answer button carries its value as the
  // property num, so the match is found by value and not by position. A button without the
  // property reads as -1. The waits cover the gate's opening before the tap and its closing after
  // it.
  void answerGateRight() {
    auto g = gate();
    ASSERT_NE(g, nullptr);
    harness.advance(0.4);
    for (int i = 1; i <= 6; ++i) {
      auto* button = g->field<engine::ui::Widget>("Button_a" + std::to_string(i));
      if (button->getPropertyOr<int>("num", -1) == g->rightNum) {
        tapNode(button);
        break;
      }
    }
    harness.advance(0.7);
  }
  // Leaves out the channel and version queries, so the expected lists name only the calls that an
  // entry makes on purpose.
  std::vector<std::string> hostCalls() const {
    std::vector<std::string> methods;
    for (const auto& call : host.calls()) {
      if (call.method != "getChannel" && call.method != "getVersion") methods.push_back(call.method);
    }
    return methods;
  }
};

}  // namespace

// The gate stands before both the login and the parent area, except on windows when logged out,
// where the login scene opens directly. On android one host call is made before the gate and login
// only after the right answer. The second list repeats the first because the calls are not cleared
// in between.
TEST_F(MainSceneEntriesTest, TheParentButtonByPlatformAndLogin) {
  struct Case {
    const char* platform;
    bool loggedIn;
    bool gate;
    std::vector<std::string> callsBeforeGate, callsAfterRightAnswer;
    std::string sceneAfter;
  } cases[] = {
      {"android", false, true, {"preaprePhoneAuth"}, {"preaprePhoneAuth", "login"}, "MainScene"},
      {"ios", false, true, {}, {"login"}, "MainScene"},
      {"mac", false, true, {}, {}, "MainScene"},
      {"windows", false, false, {}, {}, "mobileLoginScene"},
      {"android", true, true, {}, {}, "Parent"},
      {"windows", true, true, {}, {}, "Parent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + (c.loggedIn ? " logged in" : ""));
    usePlatform(c.platform);
    // Drops the login of the previous row, since rows share one fixture.
    PlayerInfoMgr::reset();
    if (c.loggedIn) logIn(Json{{"usid", "U9"}});
    enterHome();
    // Cleared after the scene is entered, so that calls made on entry do not count as calls of the
    // button.
    host.clearCalls();
    tapNode(home()->field("Button_parent"));
    harness.advance(0.05);
    // Were this tap to count, the android row would list its first call twice.
    tapNode(home()->field("Button_parent"));  // during the bounce: ignored
    harness.advance(0.3);
    EXPECT_EQ(hostCalls(), c.callsBeforeGate);
    EXPECT_EQ(gate() != nullptr, c.gate);
    if (c.gate) {
      answerGateRight();
      EXPECT_EQ(hostCalls(), c.callsAfterRightAnswer);
    }
    harness.frames(2);
    EXPECT_EQ(currentName(), c.sceneAfter);
  }
}

TEST_F(MainSceneEntriesTest, AHostLoginHidesTheBadgeAtOnceAndSaysSoAMomentLater) {
  enterHome();
  EXPECT_TRUE(home()->field("Image_loginState")->isVisible());
  EXPECT_EQ(home()->field<engine::ui::Text>("Text_account")->getString(), "");
  tapParent();
  answerGateRight();
  // The host reports the login as a JSON text with code 1. The badge then shows the last four
  // digits of the mobile, 5678.
  host.postGlobalCall("LoggedIn", Json{{"code", 1}, {"data", {{"token", "t1"}, {"user", {{"usid", "U5"}, {"mobile", "13912345678"}}}}}}.dump());
  host.poll();
  EXPECT_FALSE(home()->field("Image_loginState")->isVisible());
  EXPECT_EQ(home()->field<engine::ui::Text>("Text_account")->getString(), "5678");
  // The badge has already changed here, while the message is still to come; it is there after a
  // further 0.25 s.
  EXPECT_TRUE(messages().empty());
  harness.advance(0.25);
  EXPECT_EQ(messages(), (std::vector<std::string>{"登录成功！"}));
}

// A mobile that is not empty wins over the account name: 13800001234 with account acc shows 1234.
// An empty mobile falls back to the account, and a user with neither shows an empty text, though
// the login badge is hidden all the same.
TEST_F(MainSceneEntriesTest, TheBadgeShowsTheMobilesLastDigitsOrTheAccountName) {
  struct Case {
    Json user;
    std::string shown;
  } cases[] = {
      {Json{{"usid", "U1"}, {"mobile", "13800001234"}, {"account", "acc"}}, "1234"},
      {Json{{"usid", "U1"}, {"mobile", ""}, {"account", "popolo_mum"}}, "popolo_mum"},
      {Json{{"usid", "U1"}}, ""},
  };
  for (const auto& c : cases) {
    logIn(c.user);
    enterHome();
    EXPECT_FALSE(home()->field("Image_loginState")->isVisible());
    EXPECT_EQ(home()->field<engine::ui::Text>("Text_account")->getString(), c.shown);
  }
}

// Android plays the video in its own scene, ios hands the video's address to the host and stays on
// the home screen, and the two desktop platforms only show a message.
TEST_F(MainSceneEntriesTest, TheIntroductionButtonByPlatform) {
  struct Case {
    const char* platform;
    std::string scene;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
  } cases[] = {
      {"android", "IntroduceScene", {}, {}},
      {"ios", "MainScene", {"playMovie"}, {}},
      {"mac", "MainScene", {}, {"当前设备不支持播放！！！"}},
      {"windows", "MainScene", {}, {"当前设备不支持播放！！！"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    usePlatform(c.platform);
    enterHome();
    host.clearCalls();
    // Messages pile up over the rows, so only those after this count belong to the current tap.
    const auto before = messages().size();
    tapNode(home()->field("Button_introduction"));
    harness.frames(2);
    EXPECT_EQ(currentName(), c.scene);
    EXPECT_EQ(hostCalls(), c.calls);
    if (!c.calls.empty()) {
      EXPECT_EQ(std::get<std::string>(host.callsTo("playMovie")[0].parameters.at("videoURL")), server.url("/intro.ogg"));
    }
    // One local vector supplies both iterators below, which must come from the same container.
    const auto all = messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.messages);
    // The desktop rows leave a dialog open, which would lie over the next row's screen.
    UiMgr::closeLayer("DialogLayer");
    harness.advance(0.5);
  }
}

TEST_F(MainSceneEntriesTest, TheCardsButtonOpensTheCollectionAndTheTestButtonsStayHidden) {
  enterHome();
  EXPECT_TRUE(home()->field("Button_pinYin")->isVisible());
  EXPECT_TRUE(home()->field("Button_parent")->isVisible());
  EXPECT_TRUE(home()->field("Button_introduction")->isVisible());
  EXPECT_FALSE(home()->field("Button_test")->isVisible());
  EXPECT_FALSE(home()->field("Button_testScene")->isVisible());
  tapNode(home()->field("Button_pinYin"));
  harness.frames(2);
  EXPECT_EQ(currentName(), "PinyinCard");
}

TEST_F(MainSceneEntriesTest, TheTestButtonsSwitchKeepsThemShownAndTheyOpenTheStepPickerAndTheLoginScene) {
  // Set before the scene is entered, so that it applies to both passes of the loop.
  config::SHOW_TEST_BUTTONS = true;
  for (const auto& [button, scene] : {std::pair{"Button_test", "CourseStepScene"},
                                      std::pair{"Button_testScene", "mobileLoginScene"}}) {
    enterHome();
    EXPECT_TRUE(home()->field("Button_test")->isVisible());
    EXPECT_TRUE(home()->field("Button_testScene")->isVisible());
    tapNode(home()->field(button));
    harness.advance(0.3);
    harness.frames(2);
    EXPECT_EQ(currentName(), scene);
  }
}

TEST_F(MainSceneEntriesTest, TheOpenMobileLoginEventOpensTheLoginSceneATenthLater) {
  enterHome();
  theApp().pushCenter->pushEvent(std::string(CustomEvent::OPEN_MOBILElOGIN));
  // The two steps, 0.05 s and then 0.1 s, lie on either side of the tenth of a second that the
  // opening waits.
  harness.advance(0.05);
  EXPECT_EQ(currentName(), "MainScene");
  harness.advance(0.1);
  harness.frames(1);
  EXPECT_EQ(currentName(), "mobileLoginScene");
}

// Only WuYi2022 turns the look on. An empty name, no stored name and the name of another activity
// all give the ordinary screen.
TEST_F(MainSceneEntriesTest, TheSeasonalLookFollowsTheStoredActivityName) {
  struct Case {
    std::optional<std::string> stored;
    bool seasonal;
  } cases[] = {{"WuYi2022", true}, {"", false}, {std::nullopt, false}, {"ChunJie2023", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    // The file is deleted and the store rebuilt so that the row without a value really has no key,
    // not the value of an earlier row.
    store->deleteFile();
    store = std::make_unique<engine::storage::KeyValueStore>(folder.path() + "UserDefault.json");
    // The assignment above destroyed the old store, so the services must be pointed at the new one
    // before the scene reads it.
    services().store = store.get();
    if (c.stored) store->setString("ActivityName", *c.stored);
    enterHome();
    EXPECT_EQ(home()->isSeasonal(), c.seasonal);
    EXPECT_EQ(home()->field("Panel_RightTop")->isVisible(), c.seasonal);
    EXPECT_EQ(home()->field("Panel_alignBottomCenter")->isVisible(), c.seasonal);
    EXPECT_EQ(home()->field<engine::ui::ImageView>("Image_background")->getImage(),
              c.seasonal ? "mainscene/mainbg00.png" : "mainscene/mainbg.png");
    if (c.seasonal) {
      EXPECT_EQ(home()->field<engine::ui::ImageView>("Image_3")->getImage(), "mainscene/mainbg01_wuyi.png");
      EXPECT_EQ(home()->field<engine::ui::ImageView>("Image_2")->getImage(), "mainscene/mainbg02_wuyi.png");
    }
    auto* background = home()->field("Panel_background");
    // The two looks have different decorations, and exactly one of them may be present.
    EXPECT_EQ(background->getChildByName("yuan00") != nullptr, c.seasonal);
    EXPECT_EQ(background->getChildByName("paopao000") != nullptr, !c.seasonal);
  }
}

TEST_F(MainSceneEntriesTest, TheBackKeyClosesAPopupFirstThenAsksBeforeEnding) {
  enterHome();
  UiMgr::showDialog("弹窗", [] {}, [] {});
  harness.advance(0.4);
  // With a popup open the key closes just that popup. Only the next press, with no layer open,
  // brings up the question whether to quit.
  harness.key(engine::KeyCode::Back);
  harness.advance(0.5);
  EXPECT_FALSE(UiMgr::isOpenedLayer());
  harness.key(engine::KeyCode::Back);
  harness.advance(0.5);
  auto dialog = UiMgr::getLayerByName("DialogLayer");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(engine::testing::findAs<engine::ui::Text>(dialog.get(), "Text_msg")->getString(), "是否确定退出珀珀拼音？");
  EXPECT_TRUE(engine::testing::findByName(dialog.get(), "Button_close")->isVisible());
  tapNode(engine::testing::findByName(dialog.get(), "Button_comfirm"));
  harness.advance(0.5);
  EXPECT_TRUE(harness.director().isEnded());
}

class RewardTest : public MainSceneEntriesTest {
 public:
  // Marks the first lessons of the course as learned, as many as after says, and sets learnIndex
  // to the count known before. With (4, 5) five lessons are learned against a known four, so a
  // reward is due; with (5, 5) nothing has grown.
  void learnAndReturn(int before, int after) {
    Json game = Json::object();
    for (int i = 0; i < after; ++i) game[std::to_string(CourseConfig()[i].id)] = 2;
    logIn(Json{{"usid", "U3"}}, game);
    courseData().learnIndex = before;
    enterHome();
  }
  engine::Node* card() const { return home()->field("Panel_kaBg")->getChildByName("rewardCard"); }
};

TEST_F(RewardTest, AGrownCountPlaysTheCardOfTheLastLearnedLessonAndFliesItToTheCardsButton) {
  learnAndReturn(4, 5);
  EXPECT_TRUE(home()->isPlayGetCard());
  // The known count catches up as soon as the reward starts, without waiting for the card to land.
  EXPECT_EQ(courseData().learnIndex, 5);
  auto* backdrop = home()->field("Panel_kaBg");
  EXPECT_TRUE(backdrop->isVisible());
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getPosition(), (engine::Vec2{640, 400}));
  // The reward's tap area takes the first tap anywhere, over the lesson row.
  harness.tap(200, 300);
  harness.advance(0.2);
  harness.tap(640, 400);  // ignored in the 0.3 s wait
  harness.advance(0.2);
  EXPECT_EQ(backdrop->getOpacity(), 0);
  ASSERT_NE(card(), nullptr);
  // The card is still a child of the backdrop, whose opacity is now 0, so this shows that the card
  // does not fade with its parent.
  EXPECT_EQ(card()->getDisplayedOpacity(), 255);
  harness.tap(640, 400);  // ignored in the flight
  harness.advance(0.6);
  EXPECT_FALSE(backdrop->isVisible());
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(currentName(), "MainScene");  // no lesson started under the reward
}

TEST_F(RewardTest, AReplayOfALearnedLessonPlaysNone) {
  learnAndReturn(5, 5);
  EXPECT_FALSE(home()->isPlayGetCard());
  EXPECT_FALSE(home()->field("Panel_kaBg")->isVisible());
}
