// The login scene through the binary on Windows, as a parent would go from
// the home screen: tick, number, code request, code, login, confirm. The
// server checks the SMS request's signature and sign, and the login's body;
// nothing typed and no secret shows in the output.
#include <set>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "RequestChecks.h"
#include "RequestSigning.h"

namespace e2e {
namespace {

using engine::codec::Json;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSmsPath = "/v2/pinyin/public/sendSms";
constexpr const char* kCodeLoginPath = "/v2/pinyin/login/mobile";
// The number and the code must be the ones that login_code_windows.play types, since the request
// bodies are compared with them.
constexpr const char* kMobile = "13812345678";
constexpr const char* kCode = "246810";

// Serves both as the data of the login reply and as the record expected on disk, so the test shows
// that the reply is stored unchanged.
const Json kLoginData = {{"token", kServerToken},
                         {"user", {{"usid", 5150}, {"nickname", "小拼爸爸"}, {"game", {{"100", 2}}}}}};

// Collects only the names, without order, so that a comparison fails on a missing field as well as
// on an extra one.
std::set<std::string> keysOf(const Json& body) {
  std::set<std::string> keys;
  for (auto& [key, value] : body.items()) keys.insert(key);
  return keys;
}

// Scripts the server's replies for the whole way: start, activity, SMS code and login.
class LoginRun : public AppRun {
 protected:
  LoginRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", ""}}}});
    answer(kSmsPath, Json{{"code", 1}});
    answer(kCodeLoginPath, Json{{"code", 1}, {"msg", "ok"}, {"data", kLoginData}});
  }
};

TEST_F(LoginRun, ACodeLoginFromTheHomeScreenStoresTheRecordAndGoesHome) {
  const auto run =
      runApp({"--headless", "--play", std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/login_code_windows.play"});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << run.output;
  EXPECT_THAT(run.output, HasSubstr("scene: mobileLoginScene"));
  EXPECT_THAT(run.output, HasSubstr("message: 登陆成功！"));
  // The last scene line tells where the run ended. It is cut at its newline; without one, the
  // length is too large and substr stops at the end of the text.
  const auto lastScene = run.output.rfind("scene: ");
  ASSERT_NE(lastScene, std::string::npos);
  EXPECT_EQ(run.output.substr(lastScene, run.output.find('\n', lastScene) - lastScene), "scene: MainScene")
      << "the run ends at home";

  const auto start = onlyRequestTo(kStartAppPath);
  ASSERT_TRUE(start);
  // The device id is taken from the start report of this run, because the SMS request must repeat
  // it as its nonce.
  const std::string device = engine::codec::parseJson(start->body)->value("device", "");
  ASSERT_TRUE(isLowerHex32(device));

  const auto sms = onlyRequestTo(kSmsPath);
  ASSERT_TRUE(sms);
  expectSigned(*sms, urlOf(*sms));
  // The code request comes before the login, so it must still carry the guest token, as must the
  // login request below.
  const Json smsBody = expectPostBody(*sms, kGuestToken);
  EXPECT_EQ(keysOf(smsBody), (std::set<std::string>{"version", "channel", "mobile", "handle", "nonce", "sign",
                                                     "timestamp"}));
  EXPECT_EQ(smsBody.value("mobile", ""), kMobile);
  // The default of -1 keeps a missing handle from passing as 0.
  EXPECT_EQ(smsBody.value("handle", -1), 0);
  EXPECT_EQ(smsBody.value("nonce", ""), device) << "the nonce is the start report's device id";
  // Asserted first because the timestamp is read as a number for the sign below.
  ASSERT_TRUE(smsBody.value("timestamp", Json()).is_number_integer());
  // The sign is computed again from the values expected in the body. Only the timestamp is taken
  // from the request itself, as it changes with each run; 29 and 1.1.1 are the channel and version
  // that the login body must have too.
  EXPECT_EQ(smsBody.value("sign", ""),
            expectedSmsSign(kMobile, 0, 29, "1.1.1", device, smsBody["timestamp"].get<long long>(), kSmsSecret));

  const auto login = onlyRequestTo(kCodeLoginPath);
  ASSERT_TRUE(login);
  expectSigned(*login, urlOf(*login));
  // The whole body is compared, so the login request may not carry extra fields such as the SMS
  // request's nonce or sign.
  EXPECT_EQ(expectPostBody(*login, kGuestToken),
            (Json{{"version", "1.1.1"}, {"channel", 29}, {"mobile", kMobile}, {"code", kCode}}));

  const auto stored = engine::codec::parseJson(storedText("loginInfo"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, kLoginData);

  // The output holds standard error as well, so log lines are searched along with normal ones.
  for (const char* secret : {kMobile, kCode, kSignSecret, kSmsSecret, kGuestToken, kServerToken}) {
    EXPECT_THAT(run.output, Not(HasSubstr(secret))) << secret;
  }
}

}  // namespace
}  // namespace e2e
