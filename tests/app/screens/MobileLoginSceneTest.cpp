// The login scene against the fake HTTPS server: the replies of each
// request, the request bodies, the code buttons' wait, panel switches, Back,
// the reset's hand-over and replies after the scene has gone.
#include "LoginTestHelpers.h"
#include "ScreensFixture.h"
#include "app/mgr/Const.h"
#include "app/scenes/mobileLoginScene.h"
#include "app/utils/LoginMessage.h"
#include "app/utils/ResendWait.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

using engine::codec::Json;
using testsupport::FakeReply;

namespace {

// The mobile boxes take 11 characters and the code boxes 6, so these values fill them exactly. The
// request body test also searches the log for all three strings, so a replacement has to be one
// that would not turn up there by chance.
constexpr const char* kMobile = "13812345678";
constexpr const char* kCode = "246810";
constexpr const char* kPassword = "pa55-word";

// The usid and token differ from what seedPlayer() stores, so a replaced record cannot be mistaken
// for a kept one.
const Json kAcceptedData = {{"token", "new-token-5"},
                            {"user", {{"usid", "U9"}, {"nickname", "小明"}, {"game", {{"100", 3}}}}}};

// One server reply with the text each of the three requests should show for it. The texts are
// separate because the fallback wording depends on the request. The accepted flag speaks for the
// two logins only; the reset test works out its own outcome from resetText.
struct ReplyCase {
  const char* name;
  FakeReply reply;
  bool accepted;
  std::string codeText;   // shown after a code login
  std::string pwdText;    // shown after a password login
  std::string resetText;  // shown after a reset
};

// A login counts as accepted with status 200, a code of 1 as number or text, and data that is an
// object. A reset needs no data, so the two rows with code 1 and missing or odd data fail as
// logins but give kResetDone. A msg is shown only when it is non-empty text. For resets,
// kResetRefused answers readable JSON without an accepting code, and kResetFailed answers a bad
// status, a dropped reply or text that is not JSON.
std::vector<ReplyCase> replyCases() {
  FakeReply dropped;
  dropped.drop = true;
  const std::string codeFail = mobileLoginScene::kCodeLoginFailed;
  const std::string pwdFail = mobileLoginScene::kPwdLoginFailed;
  return {
      {"accepted", jsonReply(200, {{"code", 1}, {"data", kAcceptedData}}), true, mobileLoginScene::kLoggedIn,
       mobileLoginScene::kLoggedIn, mobileLoginScene::kResetDone},
      {"accepted, code as text", jsonReply(200, {{"code", "1"}, {"data", kAcceptedData}}), true,
       mobileLoginScene::kLoggedIn, mobileLoginScene::kLoggedIn, mobileLoginScene::kResetDone},
      {"refused with msg", jsonReply(200, {{"code", 0}, {"msg", "验证码错误3次"}}), false, "验证码错误3次", "验证码错误3次",
       "验证码错误3次"},
      {"refused without msg", jsonReply(200, {{"code", 0}}), false, codeFail, pwdFail, mobileLoginScene::kResetRefused},
      {"refused, empty msg", jsonReply(200, {{"code", 2}, {"msg", ""}}), false, codeFail, pwdFail,
       mobileLoginScene::kResetRefused},
      {"refused, msg not text", jsonReply(200, {{"code", 0}, {"msg", 7}}), false, codeFail, pwdFail,
       mobileLoginScene::kResetRefused},
      {"status 500", jsonReply(500, {{"code", 1}, {"data", kAcceptedData}}), false, codeFail, pwdFail,
       mobileLoginScene::kResetFailed},
      {"dropped", dropped, false, codeFail, pwdFail, mobileLoginScene::kResetFailed},
      {"not JSON", FakeReply::text(200, "<html>ok</html>"), false, codeFail, pwdFail, mobileLoginScene::kResetFailed},
      {"code 1 without data", jsonReply(200, {{"code", 1}}), false, codeFail, pwdFail, mobileLoginScene::kResetDone},
      {"code 1, data a list", jsonReply(200, {{"code", 1}, {"data", Json::array({1})}}), false, codeFail, pwdFail,
       mobileLoginScene::kResetDone},
      {"code missing", jsonReply(200, {{"data", kAcceptedData}}), false, codeFail, pwdFail, mobileLoginScene::kResetRefused},
  };
}

// Tests choose the server's answer by assigning reply or smsReply before the request goes out. The
// handlers capture this and read those members when a request arrives, so one handler can serve a
// whole table of cases.
class MobileLoginSceneTest : public ScreensTest {
 protected:
  MobileLoginSceneTest() {
    registerScene("mobileLoginScene", mobileLoginScene::create);
    settings.set(engine::settings::keys::smsSignSecret, "sms-secret-for-tests");
    // The resend wait is static and outlives any scene. A wait left by an earlier test would stop
    // the first code request of the next one.
    ResendWait::reset();
    // Code requests have their own reply member, so a test can have a login and a code request
    // under way with different answers.
    server.handle(apiPath(Uri::SEND_SECURITY_CODE), [this](const testsupport::FakeRequest&) { return smsReply; });
    for (auto uri : {Uri::SECURITY_CODE_LOGIN, Uri::PASSWD_LOGIN, Uri::FORGET_CHANGE_PSWD}) {
      server.handle(apiPath(uri), [this](const testsupport::FakeRequest&) { return reply; });
    }
  }
  // Clears the static wait again, so it cannot reach tests that use another fixture.
  ~MobileLoginSceneTest() override { ResendWait::reset(); }

  // Opens a fresh scene, so a pointer from an earlier open() must not be used after this one. The
  // box() and button() helpers look up the scene that is showing now.
  mobileLoginScene* open() {
    show("mobileLoginScene");
    return currentAs<mobileLoginScene>();
  }
  mobileLoginScene* scene() const { return currentAs<mobileLoginScene>(); }
  engine::ui::TextField* box(const char* name) const { return scene()->box(name); }
  engine::ui::Button* button(const char* name) const { return dynamic_cast<engine::ui::Button*>(find(name)); }
  // Gives an empty string when nothing was shown, so a missing message fails a comparison instead
  // of calling back() on an empty list.
  std::string lastMessage() const {
    auto all = messages();
    return all.empty() ? std::string() : all.back();
  }
  // Returns the raw text, which lets tests compare the record byte for byte.
  std::string stored() const { return store->getString("loginInfo"); }
  // Puts an older player in the record, so a failed request has something it could wrongly change.
  void seedPlayer() { logIn({{"usid", "OLD1"}, {"nickname", "旧的"}}, {{"101", 2}}); }

  // Code requests are accepted unless a test says otherwise, whereas reply has no useful default
  // and is set by the tests that log in or reset.
  FakeReply smsReply = jsonReply(200, {{"code", 1}});
  FakeReply reply;
};

}  // namespace

// Runs the twelve replies through both login panels, 24 passes in all.
TEST_F(MobileLoginSceneTest, EachLoginReplyShowsItsTextAndOnlyAnAcceptedOneChangesTheRecord) {
  for (int screen = 0; screen < 2; ++screen) {
    for (const auto& c : replyCases()) {
      SCOPED_TRACE(std::string(screen == 0 ? "code login, " : "password login, ") + c.name);
      // An accepted pass replaces the record, so each pass logs the old player in again and takes
      // its own copy to compare with.
      seedPlayer();
      const std::string before = stored();
      reply = c.reply;
      auto* login = open();
      ASSERT_NE(login, nullptr);
      // Without the tick the login would stop at the agreement message and send nothing.
      login->onClickCheckBox();
      const char* action = screen == 0 ? "codeLoginBtn" : "pwdLoginBtn";
      if (screen == 0) {
        box("mobileBox1")->setString(kMobile);
        box("codeBox1")->setString(kCode);
        login->codeLogin();
      } else {
        login->changeToPasswordLogin();
        box("accountBox")->setString(kMobile);
        box("pwdBox")->setString(kPassword);
        login->passwordLogin();
      }
      // Checked before settle(), because the button has to go off when the request starts and not
      // when the reply comes. That keeps a second tap from sending a second login.
      EXPECT_FALSE(button(action)->isEnabled());
      ASSERT_TRUE(settle());
      harness.frames(2);
      // The messages are read back from the log, where digits are masked. The expected text goes
      // through the same masking, so "验证码错误3次" is compared as "验证码错误*次".
      EXPECT_EQ(lastMessage(), maskDigits(screen == 0 ? c.codeText : c.pwdText)) << "logged with digits as *";
      if (c.accepted) {
        // Parsing and dumping the record again must give the same bytes, which holds only if it
        // was stored in the form dumpJson writes.
        EXPECT_EQ(stored(), engine::codec::dumpJson(*engine::codec::parseJson(stored())));
        EXPECT_EQ(engine::codec::parseJson(stored())->at("token"), "new-token-5");
        // After success the button stays off, so no further login can start while the confirmation
        // is still open.
        EXPECT_FALSE(button(action)->isEnabled());
      } else {
        EXPECT_EQ(stored(), before) << "a failed login keeps the record byte for byte";
        EXPECT_TRUE(button(action)->isEnabled());
        // The typed code or password stays in its box after a failure, so the user can correct it
        // or try again.
        EXPECT_EQ(box(screen == 0 ? "codeBox1" : "pwdBox")->getString(), screen == 0 ? kCode : kPassword);
      }
    }
  }
}

// An accepted login does not leave the scene by itself; the move home follows the tap on the
// confirm button.
TEST_F(MobileLoginSceneTest, AcceptedLoginConfirmedGoesHome) {
  reply = jsonReply(200, {{"code", 1}, {"data", kAcceptedData}});
  auto* login = open();
  login->onClickCheckBox();
  box("mobileBox1")->setString(kMobile);
  box("codeBox1")->setString(kCode);
  tapNode(find("codeLoginBtn"));
  ASSERT_TRUE(settle());
  // The confirm button belongs to a dialog that needs time to appear before it can be found and
  // tapped.
  harness.advance(0.5);
  auto* confirm = find("Button_comfirm");
  ASSERT_NE(confirm, nullptr);
  tapNode(confirm);
  harness.advance(1.0);
  EXPECT_EQ(currentName(), "MainScene");
}

// A reset never logs anyone in. Even the accepted replies, which carry a token and a user, must
// leave the record as it was. The agreement is not ticked here, because the reset does not ask for
// it.
TEST_F(MobileLoginSceneTest, EachResetReplyShowsItsTextAndKeepsTheRecord) {
  for (const auto& c : replyCases()) {
    SCOPED_TRACE(c.name);
    seedPlayer();
    const std::string before = stored();
    reply = c.reply;
    auto* login = open();
    login->changeToRetrievePwd();
    box("mobileBox2")->setString(kMobile);
    box("codeBox2")->setString(kCode);
    box("newPasswordBox")->setString(kPassword);
    login->changePwd();
    ASSERT_TRUE(settle());
    harness.frames(2);
    EXPECT_EQ(lastMessage(), maskDigits(c.resetText));
    EXPECT_EQ(stored(), before);
    // Taken from the text and not from c.accepted: a reply with code 1 and no data has accepted
    // false, yet the reset is done and its button stays off.
    const bool done = c.resetText == mobileLoginScene::kResetDone;
    EXPECT_EQ(button("changePwdBtn")->isEnabled(), !done);
  }
}

// Sends every kind of request from one scene. The refusing reply matters, because a refused login
// leaves the scene in place and the next panel can be used. Keys are compared as whole sets, so an
// extra key fails just as a missing one does.
TEST_F(MobileLoginSceneTest, RequestBodiesCarryExactlyTheirKeys) {
  reply = jsonReply(200, {{"code", 0}, {"msg", "no"}});
  auto* login = open();
  login->onClickCheckBox();
  box("mobileBox1")->setString(kMobile);
  box("codeBox1")->setString(kCode);
  login->codeLogin();
  // The last argument goes into the body as "handle": 0 for a login code, 1 for a reset code.
  login->doGetCode(button("getCodeBtn_0"), box("mobileBox1"), 0);
  ASSERT_TRUE(settle());
  login->changeToPasswordLogin();
  box("accountBox")->setString("kid-account");
  box("pwdBox")->setString(kPassword);
  login->passwordLogin();
  ASSERT_TRUE(settle());
  login->changeToRetrievePwd();
  box("mobileBox2")->setString(kMobile);
  box("codeBox2")->setString(kCode);
  box("newPasswordBox")->setString(kPassword);
  login->changePwd();
  // This second code request is not held back by the first, because login and reset keep separate
  // waits.
  login->doGetCode(button("getCodeBtn_1"), box("mobileBox2"), 1);
  ASSERT_TRUE(settle());

  using Keys = std::set<std::string>;
  const auto code = requestsTo(Uri::SECURITY_CODE_LOGIN);
  ASSERT_EQ(code.size(), 1u);
  EXPECT_EQ(keysOf(code[0].body), (Keys{"version", "channel", "mobile", "code"}));
  EXPECT_EQ(engine::codec::parseJson(code[0].body)->at("code"), kCode);
  const auto pwd = requestsTo(Uri::PASSWD_LOGIN);
  ASSERT_EQ(pwd.size(), 1u);
  EXPECT_EQ(keysOf(pwd[0].body), (Keys{"version", "channel", "account", "password"}));
  EXPECT_EQ(engine::codec::parseJson(pwd[0].body)->at("account"), "kid-account");
  const auto reset = requestsTo(Uri::FORGET_CHANGE_PSWD);
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(keysOf(reset[0].body), (Keys{"version", "channel", "mobile", "code", "password"}));
  const auto sms = requestsTo(Uri::SEND_SECURITY_CODE);
  ASSERT_EQ(sms.size(), 2u);
  // The login code was requested and settled before the reset code, so the index of a request is
  // also the handle it should carry.
  for (int handle = 0; handle < 2; ++handle) {
    EXPECT_EQ(keysOf(sms[handle].body), (Keys{"version", "channel", "mobile", "handle", "nonce", "sign", "timestamp"}));
    EXPECT_EQ(engine::codec::parseJson(sms[handle].body)->at("handle"), handle);
  }
  // Searches the whole captured log, since neither the number, the code nor the password may
  // appear in it, whichever request logged the line.
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find(kMobile), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kCode), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
  }
}

// Each row leaves several things wrong or just one, and the text shows which check comes first.
// The order is number or account, then code or password, then the agreement. With number and code
// filled in but no tick, for example, the answer is kNeedAgreement.
TEST_F(MobileLoginSceneTest, EmptyBoxesAndTheAgreementAreCheckedInOrderBeforeAnythingIsSent) {
  struct Case {
    int screen;  // 0 code login, 1 password login, 2 reset
    // The third value is used by the reset panel only, so the rows for the two login panels can
    // leave it null.
    const char *first, *second, *third;
    bool tick;
    std::string text;
  } cases[] = {
      {0, "", "", nullptr, false, "请输入手机号"},
      {0, kMobile, "", nullptr, false, "请输入收到的验证码"},
      {0, kMobile, kCode, nullptr, false, mobileLoginScene::kNeedAgreement},
      {0, "", kCode, nullptr, true, "请输入手机号"},
      {1, "", "", nullptr, false, "请输入手机号或账号"},
      {1, "acc", "", nullptr, false, "请输入密码"},
      {1, "acc", kPassword, nullptr, false, mobileLoginScene::kNeedAgreement},
      {2, "", "", "", false, "请输入手机号"},
      {2, kMobile, "", "", false, "请输入验证码"},
      {2, kMobile, kCode, "", false, "请输入新密码"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new scene for each row starts unticked and with the prompt hidden, so nothing carries over
    // from the row before.
    auto* login = open();
    if (c.tick) login->onClickCheckBox();
    if (c.screen == 0) {
      box("mobileBox1")->setString(c.first);
      box("codeBox1")->setString(c.second);
      login->codeLogin();
    } else if (c.screen == 1) {
      login->changeToPasswordLogin();
      box("accountBox")->setString(c.first);
      box("pwdBox")->setString(c.second);
      login->passwordLogin();
    } else {
      login->changeToRetrievePwd();
      box("mobileBox2")->setString(c.first);
      box("codeBox2")->setString(c.second);
      box("newPasswordBox")->setString(c.third);
      login->changePwd();
    }
    EXPECT_EQ(lastMessage(), c.text);
    // The prompt beside the tick box appears only when the agreement is what stopped the login,
    // not for an empty box.
    EXPECT_EQ(find("yinsiPrompt")->isVisible(), c.text == mobileLoginScene::kNeedAgreement);
  }
  // Settling first gives a request that was wrongly started time to arrive, and one look at the
  // end covers all the rows.
  ASSERT_TRUE(settle());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(MobileLoginSceneTest, CodeIsRequestedOnlyForAWellFormedNumber) {
  // The numbers are empty, one digit short, eleven digits with a wrong second digit, and eleven
  // full-width digits. The last looks right on screen but takes 33 bytes in UTF-8 and has no ASCII
  // digit.
  for (const char* number : {"", "1381234567", "10812345678", "１３８１２３４５６７８"}) {
    auto* login = open();
    box("mobileBox1")->setString(number);
    login->doGetCode(button("getCodeBtn_0"), box("mobileBox1"), 0);
    EXPECT_EQ(lastMessage(), mobileLoginScene::kBadMobile) << number;
    // The title is unchanged because a rejected number must not start the wait.
    EXPECT_EQ(button("getCodeBtn_0")->getTitleText(), mobileLoginScene::kCodeButtonTitle);
  }
  ASSERT_TRUE(settle());
  EXPECT_TRUE(requestsTo(Uri::SEND_SECURITY_CODE).empty());
}

// Follows one wait from the tap to the second request, checking the title on both sides of the
// countdown.
TEST_F(MobileLoginSceneTest, AcceptedCodeCountsDownFromSixtyThenOffersResend) {
  auto* login = open();
  box("mobileBox1")->setString(kMobile);
  // settle() may use up time of its own, so later steps are measured from the tap. With a tap at
  // 2.0, the first step advances to about 3.017 whatever the clock reads by then.
  const double tapped = harness.now();
  tapNode(find("getCodeBtn_0"));
  auto* code = button("getCodeBtn_0");
  // The countdown is already showing before the reply has come: it starts with the tap, and a
  // refusal ends it later.
  EXPECT_EQ(code->getTitleText(), "60s");
  EXPECT_EQ(code->getColor(), mobileLoginScene::kWaitingColour);
  EXPECT_FALSE(code->isEnabled());
  // Only the button that was tapped counts down; the reset panel's button keeps its title.
  EXPECT_EQ(button("getCodeBtn_1")->getTitleText(), mobileLoginScene::kCodeButtonTitle);
  ASSERT_TRUE(settle());
  // The extra sixtieth of a second is one frame past the full second, so the check does not fall
  // just before the title changes.
  harness.advance(tapped + 1 + 1.0 / 60 - harness.now());
  EXPECT_EQ(code->getTitleText(), "59s");
  harness.advance(tapped + 59 + 1.0 / 60 - harness.now());
  EXPECT_EQ(code->getTitleText(), "1s");
  harness.advance(tapped + 60 + 1.0 / 60 - harness.now());
  EXPECT_EQ(code->getTitleText(), mobileLoginScene::kResendTitle);
  EXPECT_TRUE(code->isEnabled());
  // White is the untinted colour, so the waiting colour has been taken off again.
  EXPECT_EQ(code->getColor(), (engine::Color3B{255, 255, 255}));
  login->doGetCode(code, box("mobileBox1"), 0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo(Uri::SEND_SECURITY_CODE).size(), 2u) << "a minute later a new code may go";
}

// A wait is worth keeping only if a code was really sent. A refusal, a server error and a dropped
// reply therefore all end it, but only the refusal with a msg shows a message.
TEST_F(MobileLoginSceneTest, RefusedOrFailedCodeRequestResetsBothButtonsAndEndsTheWait) {
  FakeReply dropped;
  dropped.drop = true;
  const std::pair<FakeReply, std::string> cases[] = {
      {jsonReply(200, {{"code", 0}, {"msg", "发送太频繁"}}), "发送太频繁"}, {jsonReply(500, {{"code", 1}}), ""}, {dropped, ""}};
  for (const auto& [refusal, text] : cases) {
    // Starts every case without a wait, so one that failed to end cannot also spoil the next case.
    ResendWait::reset();
    smsReply = refusal;
    auto* login = open();
    // Counted after the scene has opened, so the later comparison sees only what the code request
    // itself showed: one more message for the refusal, none for the other two.
    const auto shown = messages().size();
    box("mobileBox1")->setString(kMobile);
    login->doGetCode(button("getCodeBtn_0"), box("mobileBox1"), 0);
    ASSERT_TRUE(settle());
    harness.frames(2);
    EXPECT_EQ(button("getCodeBtn_0")->getTitleText(), mobileLoginScene::kCodeButtonTitle);
    EXPECT_TRUE(button("getCodeBtn_0")->isEnabled());
    EXPECT_EQ(messages().size(), shown + (text.empty() ? 0 : 1));
    if (!text.empty()) {
      EXPECT_EQ(lastMessage(), text);
    }
    EXPECT_EQ(ResendWait::secondsLeft(ResendWait::Purpose::Login), 0);
  }
}

// The wait belongs to its purpose and not to the scene or the button. A new tap during the wait
// sends nothing and shows the time that is left.
TEST_F(MobileLoginSceneTest, TheWaitOutlastsPanelSwitchesAndANewOpening) {
  auto* login = open();
  box("mobileBox1")->setString(kMobile);
  login->doGetCode(button("getCodeBtn_0"), box("mobileBox1"), 0);
  ASSERT_TRUE(settle());
  harness.advance(10);
  login->changeToPasswordLogin();
  login->changToCodeLogin();
  EXPECT_EQ(button("getCodeBtn_0")->getTitleText(), mobileLoginScene::kCodeButtonTitle) << "a switch resets the looks";
  // The panel switches have emptied the box, and without a number the tap would end in kBadMobile.
  box("mobileBox1")->setString(kMobile);
  login->doGetCode(button("getCodeBtn_0"), box("mobileBox1"), 0);
  const std::string left = button("getCodeBtn_0")->getTitleText();
  // Ten seconds were advanced and settling may add a little, so 60 has gone down to 50 or 49.
  EXPECT_TRUE(left == "50s" || left == "49s") << left;
  login = open();
  box("mobileBox2")->setString(kMobile);
  login->changeToRetrievePwd();
  // Switching to the reset panel empties the boxes, so the number goes in again afterwards.
  box("mobileBox2")->setString(kMobile);
  login->doGetCode(button("getCodeBtn_1"), box("mobileBox2"), 1);
  EXPECT_EQ(button("getCodeBtn_1")->getTitleText(), "60s") << "the reset waits on its own";
  login = open();
  box("mobileBox1")->setString(kMobile);
  login->doGetCode(button("getCodeBtn_0"), box("mobileBox1"), 0);
  // A new wait would read "60s"; any other title shows that the one begun two openings ago is
  // still running.
  EXPECT_NE(button("getCodeBtn_0")->getTitleText(), "60s");
  ASSERT_TRUE(settle());
  // One request for the login code and one for the reset code. The two repeated taps sent nothing.
  EXPECT_EQ(requestsTo(Uri::SEND_SECURITY_CODE).size(), 2u);
}

// Walks from code login to password login to the reset, then back. Back leads from the reset to
// the password panel, and from there straight home without passing the code panel.
TEST_F(MobileLoginSceneTest, PanelSwitchesKeepTheTickEmptyTheBoxesAndBackGoesUpThenHome) {
  auto* login = open();
  EXPECT_EQ(login->currentPanel(), "Panel_CodeLogin");
  EXPECT_FALSE(login->ticked());
  EXPECT_TRUE(find("Image_unslected")->isVisible());
  EXPECT_FALSE(find("yinsiPrompt")->isVisible());
  tapNode(find("Button_checkBox"));
  EXPECT_TRUE(login->ticked());
  EXPECT_FALSE(find("Image_unslected")->isVisible());
  box("mobileBox1")->setString(kMobile);
  tapNode(find("toPwdLoginBtn"));
  EXPECT_EQ(login->currentPanel(), "Panel_PwdLogin");
  EXPECT_TRUE(find("Panel_PwdLogin")->isVisible());
  EXPECT_FALSE(find("Panel_CodeLogin")->isVisible());
  EXPECT_TRUE(find("Panel_yinsi")->isVisible());
  EXPECT_EQ(box("mobileBox1")->getString(), "");
  box("accountBox")->setString("acc");
  tapNode(find("retrievePwdBtn"));
  EXPECT_EQ(login->currentPanel(), "Panel_RetrievePwd");
  // The agreement row is hidden here because a reset does not need the tick, which is still
  // remembered for the login panels.
  EXPECT_FALSE(find("Panel_yinsi")->isVisible());
  EXPECT_EQ(box("accountBox")->getString(), "");
  EXPECT_TRUE(login->ticked());
  tapNode(find("Button_back"));
  EXPECT_EQ(login->currentPanel(), "Panel_PwdLogin");
  EXPECT_TRUE(login->ticked());
  tapNode(find("Button_back"));
  harness.frames(2);
  EXPECT_EQ(currentName(), "MainScene");
}

// The scene stays open after a reset, so login remains valid to the end. The tick is set first so
// that the test can show it survives the hand-over.
TEST_F(MobileLoginSceneTest, ResetHandsTheNumberAndNewPasswordToThePasswordPanel) {
  reply = jsonReply(200, {{"code", 1}});
  auto* login = open();
  login->onClickCheckBox();
  login->changeToRetrievePwd();
  box("mobileBox2")->setString(kMobile);
  box("codeBox2")->setString(kCode);
  box("newPasswordBox")->setString(kPassword);
  login->changePwd();
  ASSERT_TRUE(settle());
  // The values are handed over once the dialog is confirmed, so it gets time to appear here and
  // time to close after the tap.
  harness.advance(0.5);
  tapNode(find("Button_comfirm"));
  harness.advance(1.0);
  EXPECT_EQ(login->currentPanel(), "Panel_PwdLogin");
  EXPECT_EQ(box("accountBox")->getString(), kMobile);
  EXPECT_EQ(box("pwdBox")->getString(), kPassword);
  EXPECT_TRUE(box("pwdBox")->isPasswordEnabled());
  EXPECT_TRUE(login->ticked());
  // The new password may fill the box but must not find its way into the stored record.
  EXPECT_EQ(store->getString("loginInfo").find(kPassword), std::string::npos);
}

TEST_F(MobileLoginSceneTest, RepliesAfterTheSceneHasGoneTouchNothingButALoginStillCounts) {
  seedPlayer();
  reply = jsonReply(200, {{"code", 1}, {"data", kAcceptedData}});
  // The delay keeps the request under way while the scene changes. Without it the reply could
  // arrive while the login scene is still there to handle it.
  reply.delaySeconds = 0.2;
  auto* login = open();
  login->onClickCheckBox();
  box("mobileBox1")->setString(kMobile);
  box("codeBox1")->setString(kCode);
  login->codeLogin();
  show("MainScene");
  // Taken after the scene change, so anything the late reply shows would raise the count.
  const auto shown = messages().size();
  ASSERT_TRUE(settle());
  harness.frames(3);
  EXPECT_EQ(messages().size(), shown);
  // The server has accepted the login, so the record is updated although no scene is left to show
  // it.
  EXPECT_EQ(engine::codec::parseJson(stored())->at("token"), "new-token-5");
  EXPECT_EQ(currentName(), "MainScene");

  // The second half has a login and a code request both refused late. Their messages must be
  // dropped, so the count from the first half still holds.
  reply = jsonReply(200, {{"code", 0}, {"msg", "不行"}});
  reply.delaySeconds = 0.2;
  login = open();
  login->onClickCheckBox();
  box("mobileBox1")->setString(kMobile);
  box("codeBox1")->setString(kCode);
  login->codeLogin();
  smsReply = jsonReply(200, {{"code", 0}, {"msg", "不行"}});
  smsReply.delaySeconds = 0.2;
  login->doGetCode(button("getCodeBtn_0"), box("mobileBox1"), 0);
  show("MainScene");
  ASSERT_TRUE(settle());
  harness.frames(3);
  EXPECT_EQ(messages().size(), shown);
}

// The platform is set before the scene opens. A tap on the privacy link then gives a message in
// place of a page.
TEST_F(MobileLoginSceneTest, PageLinksOnTheDesktopSayThereIsNoWebView) {
  usePlatform("windows");
  open();
  tapNode(find("Button_yinsi"));
  EXPECT_EQ(lastMessage(), mobileLoginScene::kNoWebView);
}

TEST_F(MobileLoginSceneTest, BoxesStandBesideTheirLabelsWithTheirLimits) {
  open();
  // Each row holds the box, its label, the width, the character limit and whether the text is
  // masked. The code boxes are narrower than the rest, 325 against 525, and only the two password
  // boxes are masked.
  const std::tuple<const char*, const char*, float, std::size_t, bool> boxes[] = {
      {"mobileBox1", "mobileLabel1", 525, 11, false}, {"codeBox1", "codeLabel1", 325, 6, false},
      {"accountBox", "accountLabel", 525, 20, false}, {"pwdBox", "pwdLabel", 525, 20, true},
      {"mobileBox2", "mobileLabel2", 525, 11, false}, {"codeBox2", "codeLabel2", 325, 6, false},
      {"newPasswordBox", "newPasswordLabel", 525, 20, true}};
  for (const auto& [name, labelName, width, limit, masked] : boxes) {
    auto* field = box(name);
    engine::Node* label = find(labelName);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->getContentSize(), (engine::Size{width, 82})) << name;
    EXPECT_EQ(field->getMaxLength(), limit) << name;
    EXPECT_EQ(field->isPasswordEnabled(), masked) << name;
    // The positions below can be compared only because box and label share a parent and so use the
    // same coordinates.
    EXPECT_EQ(field->getParent(), label->getParent()) << name;
    // Uses the left edge of the bounding box, so the gap of 15 is measured correctly whatever
    // anchor point the field has.
    EXPECT_FLOAT_EQ(field->getBoundingBox().getMinX(), label->getPosition().x + 15) << name;
    EXPECT_FLOAT_EQ(field->getPosition().y, label->getPosition().y) << name;
    EXPECT_EQ(field->getBackground(), mobileLoginScene::kInputBox) << name;
  }
}
