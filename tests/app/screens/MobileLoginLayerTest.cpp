// The login popup against the fake HTTPS server: the replies of the code
// login, the request bodies, the order of the input checks, the code button's
// countdown and the resend wait, the tip and the success close, the page
// links and the popup's own web view, and replies after the popup has gone.
#include "LoginTestHelpers.h"
#include "ScreensFixture.h"
#include "app/app/MyApp.h"
#include "app/mgr/Const.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/Countdown.h"
#include "app/utils/LoginMessage.h"
#include "app/utils/PageWebView.h"
#include "app/utils/ResendWait.h"
#include "app/views/mobileLoginLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FakeWebView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using engine::codec::Json;
using testsupport::FakeReply;

namespace {

// Opens the login popup over the main scene, works it through its click methods and edit boxes,
// and uses settle() and the harness clock to bring in replies, tips and the delayed close. The
// fake server answers with whatever reply and smsReply hold, so a test sets them before it taps.
// Results are read from the tip label, the message list, the stored loginInfo and the requests the
// server received. The countdown and the resend wait live outside the popup, so they have to be
// reset between tests and can be checked across a close and a new opening.
constexpr const char* kMobile = "13812345678";
constexpr const char* kCode = "246810";
constexpr const char* kLoginFailed = "登录失败，请核对手机号和验证码！";
constexpr engine::Color3B kRed{255, 39, 39};

// The user and the game entry differ from the OLD1 record that tests store first, so a stored copy
// shows whether the record was replaced as a whole or merged.
const Json kAcceptedData = {{"token", "popup-token-8"},
                            {"user", {{"usid", "U12"}, {"nickname", "小红"}, {"game", {{"102", 2}}}}}};

// The handlers capture this and read the reply members when a request arrives, not when they are
// registered. A test can therefore change an answer at any point before its request is sent.
class MobileLoginLayerTest : public ScreensTest {
 protected:
  MobileLoginLayerTest() {
    settings.set(engine::settings::keys::smsSignSecret, "sms-secret-for-popup-tests");
    // The wait outlives a popup, so one left by an earlier test would stop the first code request
    // of this one.
    ResendWait::reset();
    server.handle(apiPath(Uri::SEND_SECURITY_CODE), [this](const testsupport::FakeRequest&) { return smsReply; });
    server.handle(apiPath(Uri::SECURITY_CODE_LOGIN), [this](const testsupport::FakeRequest&) { return reply; });
    show("MainScene");
  }
  ~MobileLoginLayerTest() override {
    // Stops a countdown that the test left running and clears its wait, so that neither reaches
    // the next test.
    Countdown::remove_scheduler();
    ResendWait::reset();
  }

  // Opens the popup and plays its pop-in.
  mobileLoginLayer* open() {
    // The callback only counts, so a test can tell apart no run, one run and repeated runs. The
    // raw pointer returned below does not keep the popup alive and must not be used after the
    // popup has closed.
    auto layer = UiMgr::popLayer(mobileLoginLayer::kName, Args{Callback([this] { ++succeeded; })});
    harness.advance(0.5);
    return dynamic_cast<mobileLoginLayer*>(layer.get());
  }
  // Looked up at each call, so it gives null once the popup has gone and the newest popup after a
  // replacement.
  mobileLoginLayer* popup() const {
    return dynamic_cast<mobileLoginLayer*>(UiMgr::getLayerByName(mobileLoginLayer::kName).get());
  }
  void fill(const std::string& mobile, const std::string& code) {
    popup()->accountEditBox()->setString(mobile);
    popup()->codeEditBox()->setString(code);
  }
  std::string tipText() const { return popup()->field<engine::ui::Text>("Text_tip")->getString(); }
  std::string countdownText() const { return popup()->field<engine::ui::Text>("Text_djs")->getString(); }
  bool shows(const char* name) const { return popup()->field(name)->isVisible(); }
  std::string lastMessage() const {
    auto all = messages();
    return all.empty() ? std::string() : all.back();
  }
  std::string stored() const { return store->getString("loginInfo"); }
  // Counts the listeners of the error event, which the tests use to see that a popup drops its own
  // when it closes or its scene goes.
  std::size_t codeListeners() const {
    return app->pushCenter->listenerCount(CustomEvent::MOBILElOGIN_ERRORINFO);
  }

  // By default a code request is accepted; a login test has to set reply itself.
  FakeReply smsReply = jsonReply(200, {{"code", 1}});
  FakeReply reply;
  int succeeded = 0;
};

}  // namespace

// A login counts as accepted only with status 200, code 1 as a number or as text, and data that is
// an object. Missing one of these is enough to fail: status 500 with a perfect body is refused,
// and so is code 1 with a list as data. The server's msg is shown only if it is text and not
// empty; otherwise the general failure text stands in.
TEST_F(MobileLoginLayerTest, EachLoginReplyShowsItsTipAndOnlyAnAcceptedOneChangesTheRecord) {
  FakeReply dropped;
  dropped.drop = true;
  struct Case {
    const char* name;
    FakeReply reply;
    bool accepted;
    std::string tip;
  } cases[] = {
      {"accepted", jsonReply(200, {{"code", 1}, {"data", kAcceptedData}}), true, mobileLoginLayer::kLoggedIn},
      {"accepted, code as text", jsonReply(200, {{"code", "1"}, {"data", kAcceptedData}}), true,
       mobileLoginLayer::kLoggedIn},
      {"refused with msg", jsonReply(200, {{"code", 0}, {"msg", "验证码已过期"}}), false, "验证码已过期"},
      {"refused without msg", jsonReply(200, {{"code", 0}}), false, kLoginFailed},
      {"refused, empty msg", jsonReply(200, {{"code", 3}, {"msg", ""}}), false, kLoginFailed},
      {"refused, msg not text", jsonReply(200, {{"code", 0}, {"msg", 42}}), false, kLoginFailed},
      {"status 500", jsonReply(500, {{"code", 1}, {"data", kAcceptedData}}), false, kLoginFailed},
      {"dropped", dropped, false, kLoginFailed},
      {"not JSON", FakeReply::text(200, "<html>ok</html>"), false, kLoginFailed},
      {"code 1 without data", jsonReply(200, {{"code", 1}}), false, kLoginFailed},
      {"code 1, data a list", jsonReply(200, {{"code", 1}, {"data", Json::array({1})}}), false, kLoginFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An older record is stored first, so that a failed login has something to damage and an
    // accepted one something to replace.
    logIn({{"usid", "OLD1"}, {"nickname", "旧的"}}, {{"101", 2}});
    const std::string before = stored();
    succeeded = 0;
    reply = c.reply;
    // Each new popup starts unticked, and without the tick the login tap would stop at the
    // agreement check.
    open()->onClickCheckBox();
    fill(kMobile, kCode);
    popup()->onClickloginBtn();
    EXPECT_FALSE(popup()->field<engine::ui::Widget>("loginBtn")->isTouchEnabled()) << "untouchable while sending";
    ASSERT_TRUE(settle());
    harness.frames(2);
    // The message list holds the tip with its digits masked, while the label shows it unchanged.
    EXPECT_EQ(lastMessage(), maskDigits(c.tip));
    EXPECT_EQ(tipText(), c.tip);
    EXPECT_TRUE(shows("Panel_tip"));
    EXPECT_TRUE(popup()->field<engine::ui::Widget>("loginBtn")->isTouchEnabled());
    if (c.accepted) {
      EXPECT_EQ(*engine::codec::parseJson(stored()), kAcceptedData) << "the reply's data, whole";
      EXPECT_EQ(succeeded, 0) << "the callback waits 2 s";
      // 2.1 s is just past the 2 s delay of the callback. The further 0.5 s covers the closing
      // animation.
      harness.advance(2.1);
      EXPECT_EQ(succeeded, 1);
      harness.advance(0.5);
      EXPECT_EQ(popup(), nullptr) << "closed after the callback";
    } else {
      EXPECT_EQ(stored(), before) << "a failed login keeps the record byte for byte";
      // Longer than the success delay, so a callback wrongly scheduled by a failure would have run
      // by now.
      harness.advance(3);
      EXPECT_EQ(succeeded, 0);
      ASSERT_NE(popup(), nullptr);
      EXPECT_EQ(popup()->codeEditBox()->getString(), kCode);
      // The rows share one scene, so the popup is closed before the next row opens its own.
      popup()->onClickcloseBtn();
      harness.advance(0.5);
    }
  }
}

TEST_F(MobileLoginLayerTest, RequestsCarryExactlyTheirKeysAndNoSecretIsLogged) {
  // The server's own text contains the mobile, which checks that masking also covers words that
  // come from outside: eleven digits become eleven asterisks.
  reply = jsonReply(200, {{"code", 0}, {"msg", "号码13812345678未注册"}});
  open()->onClickCheckBox();
  fill(kMobile, kCode);
  popup()->onClickgetCodeBtn();
  popup()->onClickloginBtn();
  ASSERT_TRUE(settle());
  harness.frames(2);

  using Keys = std::set<std::string>;
  const auto sms = requestsTo(Uri::SEND_SECURITY_CODE);
  ASSERT_EQ(sms.size(), 1u);
  // The nonce, sign and timestamp change from call to call, so the set of keys is compared; an
  // extra key fails as well as a missing one. The login body below has fixed values and is
  // compared whole.
  EXPECT_EQ(keysOf(sms[0].body), (Keys{"version", "channel", "mobile", "handle", "nonce", "sign", "timestamp"}));
  EXPECT_EQ(engine::codec::parseJson(sms[0].body)->at("handle"), 0);
  EXPECT_EQ(engine::codec::parseJson(sms[0].body)->at("mobile"), kMobile);
  const auto login = requestsTo(Uri::SECURITY_CODE_LOGIN);
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(*engine::codec::parseJson(login[0].body),
            (Json{{"version", "1.1.1"}, {"channel", 29}, {"mobile", kMobile}, {"code", kCode}}));
  EXPECT_EQ(lastMessage(), "号码***********未注册");
  // Every captured log line is searched, after both a code request and a login have run.
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find(kMobile), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kCode), std::string::npos) << line.text;
  }
  EXPECT_EQ(stored().find(kMobile), std::string::npos);
}

// The order is empty mobile, empty code, agreement, form of the mobile, form of the code. So abc
// with no code asks for the code before it complains about the number. A code of three digits
// fails while four and six pass.
TEST_F(MobileLoginLayerTest, InputChecksRunInOrderAndTheFirstFailureWins) {
  struct Case {
    const char* mobile;
    const char* code;
    bool tick;
    std::optional<std::string> tip;
  } cases[] = {
      {"", "", false, mobileLoginLayer::kEnterMobile},
      {"", kCode, true, mobileLoginLayer::kEnterMobile},
      {"abc", "", true, mobileLoginLayer::kEnterCode},
      {kMobile, kCode, false, mobileLoginLayer::kNeedAgreement},
      {"12", "1", false, mobileLoginLayer::kNeedAgreement},  // unticked wins over a malformed number
      {"138123456789", kCode, true, mobileLoginLayer::kBadMobile},  // twelve digits fit, but fail
      {"10812345678", "1", true, mobileLoginLayer::kBadMobile},
      {kMobile, "1", true, mobileLoginLayer::kBadCode},
      {kMobile, "123", true, mobileLoginLayer::kBadCode},
      {kMobile, "1234", true, std::nullopt},
      {kMobile, "123456", true, std::nullopt},
  };
  auto* layer = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mobile) + " / " + c.code);
    // One popup serves all rows and the click toggles the box, so it is clicked only when its
    // state differs from the row's.
    if (layer->ticked() != c.tick) layer->onClickCheckBox();
    EXPECT_EQ(layer->checkInfoInput(c.mobile, c.code), c.tip);
    // A row that passes must not go on to the login tap, as that would send a request and break
    // the check for an empty server below.
    if (!c.tip) continue;
    fill(c.mobile, c.code);
    layer->onClickloginBtn();
    EXPECT_EQ(lastMessage(), maskDigits(*c.tip));
    EXPECT_EQ(tipText(), *c.tip);
    EXPECT_TRUE(layer->field<engine::ui::Widget>("loginBtn")->isTouchEnabled());
  }
  ASSERT_TRUE(settle());
  EXPECT_TRUE(server.requests().empty()) << "no failed check sends anything";
  // The box takes one character more than a valid mobile has, so a number that is too long reaches
  // the check and is refused, not silently cut to a valid one.
  EXPECT_EQ(layer->accountEditBox()->getMaxLength(), 12u);
  EXPECT_EQ(layer->codeEditBox()->getMaxLength(), 6u);
  EXPECT_EQ(layer->accountEditBox()->getParent(), layer->field("Panel_login"));
}

TEST_F(MobileLoginLayerTest, TheCodeButtonCountsDownInRedAndReturnsAfterSixtyOneSeconds) {
  auto* layer = open();
  layer->onClickgetCodeBtn();
  EXPECT_EQ(tipText(), mobileLoginLayer::kEnterMobile);
  // Ten digits, one short of a mobile, so no countdown starts.
  fill("1381234567", "");
  layer->onClickgetCodeBtn();
  EXPECT_EQ(tipText(), mobileLoginLayer::kBadMobile);
  EXPECT_TRUE(shows("getCodeBtn"));
  EXPECT_FALSE(shows("Panel_daojis"));

  fill(kMobile, "");
  EXPECT_FALSE(layer->ticked()) << "the agreement is not needed for a code";
  // Later steps are measured from this moment, so the time that settle() takes does not shift
  // them.
  const double tapped = harness.now();
  layer->onClickgetCodeBtn();
  auto* label = layer->field<engine::ui::Text>("Text_djs");
  const engine::Color3B ownColour = label->getColor();
  EXPECT_NE(ownColour, kRed);
  EXPECT_FALSE(shows("getCodeBtn"));
  EXPECT_TRUE(shows("Panel_daojis"));
  EXPECT_EQ(countdownText(), "60s");
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo(Uri::SEND_SECURITY_CODE).size(), 1u);
  // One frame past the first second, so the tick has certainly been drawn. The label turns red
  // with this first tick, not when 60s appears.
  harness.advance(tapped + 1 + 1.0 / 60 - harness.now());
  EXPECT_EQ(countdownText(), "59s");
  EXPECT_EQ(label->getColor(), kRed);
  // The labels run from 60s down to 00s, which makes 61 of them at one second each. At 60 s the
  // label reads 00s and the button is still hidden; it returns at 61 s.
  harness.advance(tapped + 60 + 1.0 / 60 - harness.now());
  EXPECT_EQ(countdownText(), "00s");
  EXPECT_FALSE(shows("getCodeBtn"));
  harness.advance(tapped + 61 + 1.0 / 60 - harness.now());
  EXPECT_TRUE(shows("getCodeBtn"));
  EXPECT_FALSE(shows("Panel_daojis"));
  auto* button = layer->field<engine::ui::Button>("getCodeBtn");
  EXPECT_EQ(button->getNormalImage(), mobileLoginLayer::kCodeButtonFrame);
  EXPECT_EQ(button->getPressedImage(), mobileLoginLayer::kCodeButtonFrame);
  EXPECT_EQ(button->getDisabledImage(), mobileLoginLayer::kCodeButtonFrame);
  EXPECT_FALSE(Countdown::isRunning());
}

// Even a refused request starts the full wait. The countdown belongs to the open popup and stops
// with it, but the wait goes on unseen, so a tap in the next popup shows what is left and sends
// nothing.
TEST_F(MobileLoginLayerTest, TheWaitOutlastsAClosedPopupAndARefusalDoesNotEndIt) {
  smsReply = jsonReply(200, {{"code", 0}, {"msg", "发送太频繁"}});
  const double tapped = harness.now();
  open();
  fill(kMobile, "");
  popup()->onClickgetCodeBtn();
  ASSERT_TRUE(settle());
  harness.frames(2);
  EXPECT_EQ(lastMessage(), "发送太频繁") << "a refusal shows in a dialog";
  EXPECT_TRUE(shows("Panel_daojis")) << "the countdown runs on";
  harness.advance(tapped + 10 - harness.now());
  popup()->onClickcloseBtn();
  EXPECT_FALSE(Countdown::isRunning()) << "closing stops the countdown";
  harness.advance(0.5);

  auto* again = open();
  EXPECT_TRUE(shows("getCodeBtn")) << "a new opening starts idle";
  EXPECT_FALSE(shows("Panel_daojis"));
  fill(kMobile, "");
  const double reopened = harness.now();
  // Opening and closing take 0.5 s each, so about 10.5 s have passed since the first code tap.
  // That leaves about 49.5 of the 60 s, which is shown rounded up as 50s.
  again->onClickgetCodeBtn();
  EXPECT_TRUE(shows("Panel_daojis"));
  EXPECT_EQ(countdownText(), "50s") << "the seconds left of the wait";
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo(Uri::SEND_SECURITY_CODE).size(), 1u) << "nothing sent within the wait";
  // From 50s down to 00s are 51 labels, so the button returns after 51 s. The check is made one
  // frame before that moment and again one frame after it.
  harness.advance(reopened + 51 - 1.0 / 60 - harness.now());
  EXPECT_FALSE(shows("getCodeBtn")) << "50 s shown, then 00s for a second";
  harness.advance(2.0 / 60);
  EXPECT_TRUE(shows("getCodeBtn"));
  fill(kMobile, "");
  again->onClickgetCodeBtn();
  EXPECT_EQ(countdownText(), "60s");
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo(Uri::SEND_SECURITY_CODE).size(), 2u);
}

// The tip starts at opacity 0, is full by 0.6 s, still full at 2.0 s and hidden by 2.6 s.
TEST_F(MobileLoginLayerTest, ATipFadesInAndOutAndWidensItsBackground) {
  auto* layer = open();
  const double shown = harness.now();
  layer->showErrorTip("请输入手机号");
  auto* tip = layer->field("Panel_tip");
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->getOpacity(), 0);
  // The width is 36 for each character plus 80, here 6 * 36 + 80 = 296. Characters count, not
  // bytes: the same text has 18 bytes in UTF-8 and would give 728.
  EXPECT_FLOAT_EQ(layer->field("Image_back")->getContentSize().width, 6 * 36 + 80);
  EXPECT_FLOAT_EQ(layer->field("Image_back")->getContentSize().height, 80);
  harness.advance(shown + 0.6 - harness.now());
  EXPECT_EQ(tip->getOpacity(), 255);
  harness.advance(shown + 2.0 - harness.now());
  EXPECT_EQ(tip->getOpacity(), 255);
  EXPECT_TRUE(tip->isVisible());
  harness.advance(shown + 2.6 - harness.now());
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(messages(), std::vector<std::string>{"请输入手机号"}) << "logged once";
}

TEST_F(MobileLoginLayerTest, ATipRightAfterOpeningKeepsThePopIn) {
  auto layer = UiMgr::popLayer(mobileLoginLayer::kName);
  // Stops in the middle of the pop-in, which is why open() with its 0.5 s is not used here. If the
  // tip stopped the popup's own animation, the scale would stay below 1.
  harness.advance(0.15);
  dynamic_cast<mobileLoginLayer*>(layer.get())->showErrorTip("请输入验证码");
  harness.advance(0.5);
  EXPECT_FLOAT_EQ(layer->csbNode()->getScaleX(), 1.f);
}

// After a success the popup is due to close in 2 s. Each pass steps in after 1 s, once with a
// direct tip and once with a login tap, and then waits 3 s, well past the time of the cancelled
// close.
TEST_F(MobileLoginLayerTest, ATipOrALoginTapWithinTwoSecondsOfSuccessCancelsTheClose) {
  reply = jsonReply(200, {{"code", 1}, {"data", kAcceptedData}});
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "tip" : "login tap");
    open()->onClickCheckBox();
    fill(kMobile, kCode);
    popup()->onClickloginBtn();
    ASSERT_TRUE(settle());
    harness.advance(1);
    if (way == 0) {
      popup()->showErrorTip("验证码错误!");
    } else {
      // Empty boxes fail the first input check, so this tap sends no second login that could bring
      // a close of its own.
      fill("", "");
      popup()->onClickloginBtn();
    }
    harness.advance(3);
    ASSERT_NE(popup(), nullptr) << "still open";
    EXPECT_EQ(succeeded, 0);
    popup()->onClickcloseBtn();
    harness.advance(0.5);
  }
}

TEST_F(MobileLoginLayerTest, WithoutACallbackASuccessOnlyCloses) {
  reply = jsonReply(200, {{"code", 1}, {"data", kAcceptedData}});
  auto* layer = dynamic_cast<mobileLoginLayer*>(UiMgr::popLayer(mobileLoginLayer::kName).get());
  harness.advance(0.5);
  layer->onClickCheckBox();
  fill(kMobile, kCode);
  layer->onClickloginBtn();
  ASSERT_TRUE(settle());
  // Covers the 2 s delay and the closing animation after it, with no callback given to the popup.
  harness.advance(2.6);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(MobileLoginLayerTest, ARepliesAfterThePopupClosedStillReplacesTheRecordButRunsNoCallback) {
  logIn({{"usid", "OLD1"}}, {{"101", 2}});
  reply = jsonReply(200, {{"code", 1}, {"data", kAcceptedData}});
  // Holds the reply back so that the close has already begun when it arrives.
  reply.delaySeconds = 0.3;
  auto* layer = open();
  layer->onClickCheckBox();
  fill(kMobile, kCode);
  layer->onClickloginBtn();
  layer->onClickcloseBtn();
  EXPECT_EQ(codeListeners(), 0u) << "the listener goes when the close starts";
  // Counted before the reply comes in, so that a tip added by it would show as a difference.
  const auto shown = messages().size();
  ASSERT_TRUE(settle());
  harness.advance(3);
  EXPECT_EQ(*engine::codec::parseJson(stored()), kAcceptedData) << "the server did log the parent in";
  EXPECT_EQ(succeeded, 0);
  EXPECT_EQ(messages().size(), shown) << "no tip of a popup that has gone";
  EXPECT_EQ(popup(), nullptr);
}

// Opening a popup of the same name replaces the first, and for a while the old one is still
// playing its close beside the new one. The old popup's end must not stop a countdown that by then
// belongs to the new one.
TEST_F(MobileLoginLayerTest, TheListenerGoesWithTheSceneAndAReplacedPopupKeepsTheNewCountdown) {
  open();
  EXPECT_EQ(codeListeners(), 1u);
  fill(kMobile, "");
  popup()->onClickgetCodeBtn();
  auto* first = popup();
  auto* second = dynamic_cast<mobileLoginLayer*>(UiMgr::popLayer(mobileLoginLayer::kName).get());
  ASSERT_NE(first, second);
  EXPECT_EQ(codeListeners(), 1u) << "the replaced popup dropped its listener when its close began";
  // Without this the first popup's wait would still hold, and the second tap would send nothing.
  ResendWait::reset();
  fill(kMobile, "");
  second->onClickgetCodeBtn();  // before the old popup's close animation ends
  // Long enough for the old popup's close to finish and for the new countdown to tick once, to
  // 59s.
  harness.advance(1.5);
  EXPECT_TRUE(Countdown::isRunning()) << "the old popup's end leaves the new countdown alone";
  EXPECT_EQ(countdownText(), "59s");
  show("MainScene");
  EXPECT_EQ(codeListeners(), 0u);
}

TEST_F(MobileLoginLayerTest, PageLinksOnTheDesktopShowATip) {
  usePlatform("windows");
  auto* layer = open();
  tapNode(layer->field("Button_xieyi"));
  EXPECT_EQ(tipText(), mobileLoginLayer::kNoWebView);
  EXPECT_EQ(lastMessage(), mobileLoginLayer::kNoWebView);
  EXPECT_EQ(layer->webView(), nullptr);
}

TEST_F(MobileLoginLayerTest, ThePopupsWebViewCallsOverHttpsAndClosesOnTheMarkerOrAFailure) {
  host.setAnswer("getChannel", engine::host::Reply{true, 7LL});
  auto* layer = open();
  // Fetches the view anew each time, since it is destroyed on closing and a kept pointer would
  // dangle.
  auto view = [layer] { return dynamic_cast<engine::ui::FakeWebView*>(layer->webView()); };

  tapNode(layer->field("Button_yinsi"));
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(shows("Panel_webviewBg"));
  EXPECT_EQ(view()->getParent(), layer);
  ASSERT_EQ(view()->loads().size(), 1u);
  EXPECT_NE(view()->loads()[0].url.find("/privacy.html?app=tilo"), std::string::npos);
  EXPECT_TRUE(view()->loads()[0].cleanCachedData);
  view()->failLoading();
  EXPECT_EQ(view(), nullptr) << "a page that fails to load goes with its backdrop";
  EXPECT_FALSE(shows("Panel_webviewBg"));

  // The marker is set while the popup is already open, so it has to be read later than the
  // opening.
  settings.set(engine::settings::keys::pageCloseMarker, "pp-close");
  tapNode(layer->field("Button_xieyi"));
  ASSERT_NE(view(), nullptr);
  // The scheme is set only once the page has loaded. From then on an https link counts as a call
  // to the popup and is not followed, which is why the number of loads stays at 1 below.
  EXPECT_TRUE(view()->getJavascriptInterfaceScheme().empty());
  view()->finishLoading();
  EXPECT_EQ(view()->getJavascriptInterfaceScheme(), "https");
  view()->followLink("https://127.0.0.1/next.html");
  ASSERT_NE(view(), nullptr) << "a call without the marker is dropped";
  EXPECT_EQ(view()->loads().size(), 1u);
  // The marker is recognised inside the query of the link, not only as the whole address.
  view()->followLink("https://127.0.0.1/?action=pp-close");
  EXPECT_EQ(view(), nullptr);
  EXPECT_FALSE(shows("Panel_webviewBg"));

  settings.set(engine::settings::keys::pageCloseMarker, "");
  tapNode(layer->field("Button_xieyi"));
  view()->finishLoading();
  view()->followLink("https://127.0.0.1/anything");
  EXPECT_EQ(view(), nullptr) << "without a marker every call closes";

  tapNode(layer->field("Button_xieyi"));
  ASSERT_NE(view(), nullptr);
  // The web view is still open here and has no close of its own, so it has to go with the popup
  // that holds it.
  layer->onClickcloseBtn();
  harness.advance(0.5);
  EXPECT_EQ(find(PageWebView::kViewName), nullptr) << "the view goes with the popup";
}
