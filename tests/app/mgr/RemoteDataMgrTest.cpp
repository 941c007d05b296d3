/*
 * These tests run the server requests against a fake server and check both what is sent and what
 * each reply changes. Logins write the player record and then report through a callback, a dialog
 * or an event, depending on the kind of login. Lesson results that could not be saved are kept in
 * a local queue per user id, and a later save sends them again. Requests are asynchronous, so a
 * test sets the reply, makes the call, and waits for things to settle before it looks at record,
 * queue or events.
 */
#include "app/mgr/RemoteDataMgr.h"

#include <gtest/gtest.h>

#include <mutex>

#include "ServerTestEnv.h"
#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"

namespace {

using engine::codec::Json;
using testsupport::FakeReply;
using testsupport::FakeRequest;

class RemoteDataMgrTest : public ServerTest {
 protected:
  void countUserInfoEvents() {
    env.app.pushCenter->addListener(std::string(CustomEvent::UPDATED_UESR_INFO),
                                    [this](const EventArgs&) { ++userInfoEvents; }, this);
  }
  void listenCodeLogin() {
    env.app.pushCenter->addListener(std::string(CustomEvent::MOBILElOGIN_ERRORINFO),
                                    [this](const EventArgs& args) {
                                      // The first argument has to be a std::string: any_cast
                                      // throws on any other type, a const char* included.
                                      codeLoginTexts.push_back(std::any_cast<std::string>(args.at(0)));
                                    },
                                    &codeLoginTexts);
  }
  // The default user is an empty object, which is the least a sync accepts.
  static Json loginReply(const std::string& token, Json user = Json::object()) {
    return {{"code", 1}, {"msg", "ok"}, {"data", {{"token", token}, {"user", std::move(user)}}}};
  }
  // PP01 is the user id of a player who has not logged in, so tests without a login use this
  // queue.
  CourseResults queue(const std::string& uid = "PP01") { return RemoteDataMgr::queuedResults(uid); }
  void failSaves() { answer(Uri::SAVE_COURSE_INFO, 500, "down"); }
  void acceptSaves() { answerJson(Uri::SAVE_COURSE_INFO, {{"code", 1}}); }
  // The items of every save request, in the order received.
  std::vector<Json> sentItems() {
    std::vector<Json> items;
    for (const auto& r : requestsTo(Uri::SAVE_COURSE_INFO)) items.push_back((*engine::codec::parseJson(r.body))["items"]);
    return items;
  }
  // Array order matters in the comparisons, because new results are sent ahead of queued ones.
  static Json items(std::initializer_list<std::pair<int, int>> list) {
    Json out = Json::array();
    for (auto [cno, star] : list) out.push_back({{"cno", cno}, {"star", star}});
    return out;
  }

  int userInfoEvents = 0;
  std::vector<std::string> codeLoginTexts;
};

TEST_F(RemoteDataMgrTest, StartReportCarriesTheDeviceId) {
  answerJson(Uri::START_APP, {{"code", 1}});
  RemoteDataMgr::saveStartApp();
  ASSERT_TRUE(settle());
  const Json body = bodyOf(Uri::START_APP);
  EXPECT_EQ(body["version"], "1.1.1");
  EXPECT_EQ(body["channel"], 29);
  EXPECT_EQ(body["device"], NativeMgr::createGuid());
  // Without a login the request is authorised with the guest token.
  EXPECT_EQ(requestsTo(Uri::START_APP)[0].header("Authorization"), std::string("Bearer ") + kTestGuestToken);
}

TEST_F(RemoteDataMgrTest, ActivityQuery) {
  // The address is filled with the channel and version that the tests' default platform reports,
  // so the fake server has to be set up under exactly this path.
  const std::string uri = fillFormat(Uri::GET_ACTIVITY, {"29", "1.1.1"});
  answerJson(uri, {{"code", "1"}, {"data", {{"activityName", "WuYi2022"}}}});
  RemoteDataMgr::getActivity();
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo(uri).at(0).method, "GET");
  EXPECT_EQ(LocalStorageMgr::getStringByKey("ActivityName"), "WuYi2022");
  answer(uri, 503, "");
  RemoteDataMgr::getActivity();
  ASSERT_TRUE(settle());
  EXPECT_EQ(LocalStorageMgr::getStringByKey("ActivityName"), "WuYi2022") << "a failure changes nothing";
  // A proper reply with a code other than 1 empties the stored name, whereas the failed request
  // above left it alone.
  answerJson(uri, {{"code", 0}, {"data", {{"activityName", "X"}}}});
  RemoteDataMgr::getActivity();
  ASSERT_TRUE(settle());
  EXPECT_EQ(LocalStorageMgr::getStringByKey("ActivityName"), "");
}

TEST_F(RemoteDataMgrTest, TokenLoginOutcomes) {
  countUserInfoEvents();
  PlayerInfoMgr::syncServer(Json{{"token", "old"}, {"user", {{"game", {{"100", 3}}}}}});
  // The sync above raised an event of its own, which must not be counted below.
  userInfoEvents = 0;
  int done = 0;
  // Transport failure: the record keeps its token.
  FakeReply dropped;
  dropped.drop = true;
  server.handle(path(Uri::TOKEN_LOGIN), [dropped](const FakeRequest&) { return dropped; });
  RemoteDataMgr::tokenLogin([&] { ++done; });
  ASSERT_TRUE(settle());
  // The callback runs after a failure as well, so it tells the caller that the attempt is over,
  // not that it succeeded.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(PlayerInfoMgr::getLoginToken(), "old");
  EXPECT_EQ(userInfoEvents, 0);
  EXPECT_EQ(bodyOf(Uri::TOKEN_LOGIN)["token"], "old");
  // 203: the token goes, the stars stay.
  answerJson(Uri::TOKEN_LOGIN, {{"code", 203}, {"msg", "expired"}});
  RemoteDataMgr::tokenLogin([&] { ++done; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 3);
  EXPECT_EQ(userInfoEvents, 1);
  EXPECT_TRUE(dialogs.empty());
  // Code 1 (also as the text "1"): the reply's record replaces the whole one.
  answerJson(Uri::TOKEN_LOGIN, Json{{"code", "1"}, {"data", {{"token", "new"}, {"user", {{"usid", 9}}}}}});
  RemoteDataMgr::tokenLogin([&] { ++done; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(done, 3);
  EXPECT_EQ(PlayerInfoMgr::getLoginToken(), "new");
  EXPECT_EQ(PlayerInfoMgr::getUid(), "9");
  // The new record has no star map, so the three stars of lesson 100 are gone: the record is
  // replaced and not merged.
  EXPECT_EQ(PlayerInfoMgr::getStudiedCnt(), 0);
  EXPECT_EQ(userInfoEvents, 2);
}

TEST_F(RemoteDataMgrTest, TokenLoginWithAMalformedRecordKeepsTheStars) {
  PlayerInfoMgr::syncServer(Json{{"token", "old"}, {"user", {{"game", {{"100", 3}}}}}});
  // The code reports success but the data is text, so the record is refused and the old one stays.
  // The callback still runs.
  answerJson(Uri::TOKEN_LOGIN, Json{{"code", 1}, {"data", "oops"}});
  int done = 0;
  RemoteDataMgr::tokenLogin([&] { ++done; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 3);
}

TEST_F(RemoteDataMgrTest, PhoneNumberLogin) {
  int loggedIn = 0;
  answerJson(Uri::PHONE_AUTH_LOGIN, {{"code", 0}, {"msg", "号码校验失败"}});
  RemoteDataMgr::phoneNumberAuthLogin("access-1", [&] { ++loggedIn; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(bodyOf(Uri::PHONE_AUTH_LOGIN)["accessToken"], "access-1");
  // A refusal by the server shows its message in a dialog and does not run the callback, unlike
  // the token login.
  EXPECT_EQ(dialogs, (std::vector<std::string>{"号码校验失败"}));
  EXPECT_EQ(loggedIn, 0);
  answerJson(Uri::PHONE_AUTH_LOGIN, loginReply("tk", {{"usid", 5}}));
  RemoteDataMgr::phoneNumberAuthLogin("access-2", [&] { ++loggedIn; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(loggedIn, 1);
  EXPECT_EQ(PlayerInfoMgr::getUid(), "5");
  answer(Uri::PHONE_AUTH_LOGIN, 500, "");
  RemoteDataMgr::phoneNumberAuthLogin("access-3", [&] { ++loggedIn; });
  ASSERT_TRUE(settle());
  // The count is still 1 from the first refusal, so the server error added no dialog.
  EXPECT_EQ(dialogs.size(), 1u) << "a failure shows nothing";
}

TEST_F(RemoteDataMgrTest, SmsCodeRequest) {
  answerJson(Uri::SEND_SECURITY_CODE, {{"code", 0}, {"msg", "发送太频繁"}});
  RemoteDataMgr::sendSecurityCode("13800138000", 1);
  ASSERT_TRUE(settle());
  const Json body = bodyOf(Uri::SEND_SECURITY_CODE);
  EXPECT_EQ(body["mobile"], "13800138000");
  EXPECT_EQ(body["handle"], 1);
  EXPECT_EQ(body["nonce"], NativeMgr::createGuid());
  EXPECT_EQ(body["timestamp"], 1700000000);
  // The expected signature is computed from the same values the request carries. This works
  // because the device id is kept and the test clock stands at a fixed second.
  EXPECT_EQ(body["sign"], NativeMgr::smsSign("13800138000", 1, 29, "1.1.1", NativeMgr::createGuid(), 1700000000,
                                             kTestSmsSecret));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"发送太频繁"}));
}

TEST_F(RemoteDataMgrTest, SmsCodeLoginTellsTheLoginPopup) {
  listenCodeLogin();
  int succeeded = 0;
  struct Case {
    Json reply;
    const char* text;
  };
  // A refusal without a message, or with an empty one, gives the general text; otherwise the
  // server's own message is passed on. Success is reported by the same event, so listeners tell
  // the outcomes apart by text alone.
  const Case cases[] = {
      {Json{{"code", 0}}, "登录失败，请核对手机号和验证码！"},
      {Json{{"code", 0}, {"msg", ""}}, "登录失败，请核对手机号和验证码！"},
      {Json{{"code", 0}, {"msg", "验证码错误"}}, "验证码错误"},
      {loginReply("tk"), "登录成功"},
  };
  for (const auto& c : cases) {
    answerJson(Uri::SECURITY_CODE_LOGIN, c.reply);
    RemoteDataMgr::mobileCodeLogin("13800138000", "8642", [&] { ++succeeded; });
    ASSERT_TRUE(settle());
    ASSERT_FALSE(codeLoginTexts.empty());
    EXPECT_EQ(codeLoginTexts.back(), c.text);
  }
  // Four replies were handled and one was a success, so the callback must have run once.
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(PlayerInfoMgr::hasLogined());
  const Json body = *engine::codec::parseJson(requestsTo(Uri::SECURITY_CODE_LOGIN).back().body);
  EXPECT_EQ(body, (Json{{"version", "1.1.1"}, {"channel", 29}, {"mobile", "13800138000"}, {"code", "8642"}}));
  answer(Uri::SECURITY_CODE_LOGIN, 404, "");
  // An empty callback is allowed here, since the request fails and has nothing to run.
  RemoteDataMgr::mobileCodeLogin("1", "2", {});
  ASSERT_TRUE(settle());
  EXPECT_EQ(codeLoginTexts.back(), "登录失败，请核对手机号和验证码！");
}

TEST_F(RemoteDataMgrTest, QueueThroughFailureAndSuccess) {
  failSaves();
  RemoteDataMgr::saveCourseInfo({{100, 2}});
  ASSERT_TRUE(settle());
  EXPECT_EQ(queue(), (CourseResults{{100, 2}}));
  acceptSaves();
  RemoteDataMgr::saveCourseInfo({{101, 3}});
  ASSERT_TRUE(settle());
  // The new result comes first and the queued one after it, so a single successful save clears
  // both.
  EXPECT_EQ(sentItems().back(), items({{101, 3}, {100, 2}}));
  EXPECT_TRUE(queue().empty());
  // An emptied queue is stored as an empty array; the key itself stays.
  EXPECT_EQ(LocalStorageMgr::getStringByKey("notSaveCourses_PP01"), "[]");
}

TEST_F(RemoteDataMgrTest, QueueKeepsTheHighestStarPerLesson) {
  failSaves();
  RemoteDataMgr::saveCourseInfo({{100, 2}});
  ASSERT_TRUE(settle());
  RemoteDataMgr::saveCourseInfo({{100, 3}});
  ASSERT_TRUE(settle());
  // The request carries lesson 100 twice, because new and queued results are joined without
  // merging. Merging happens when the failed results go back into the queue, which then holds just
  // the 3 stars.
  EXPECT_EQ(sentItems().back(), items({{100, 3}, {100, 2}}));
  EXPECT_EQ(queue(), (CourseResults{{100, 3}}));
  // A later, lower result does not pull the queued 3 stars down.
  RemoteDataMgr::saveCourseInfo({{100, 1}});
  ASSERT_TRUE(settle());
  EXPECT_EQ(queue(), (CourseResults{{100, 3}}));
}

TEST_F(RemoteDataMgrTest, TheText1DoesNotCountAsSaved) {
  // Saving is stricter than the logins and the activity query: the code must be the number 1, and
  // the text "1" leaves the result in the queue.
  answerJson(Uri::SAVE_COURSE_INFO, {{"code", "1"}});
  RemoteDataMgr::saveCourseInfo({{100, 2}});
  ASSERT_TRUE(settle());
  EXPECT_EQ(queue(), (CourseResults{{100, 2}}));
  answerJson(Uri::SAVE_COURSE_INFO, {{"code", 0}});
  RemoteDataMgr::saveCourseInfo({{102, 1}});
  ASSERT_TRUE(settle());
  EXPECT_EQ(queue(), (CourseResults{{100, 2}, {102, 1}}));
}

TEST_F(RemoteDataMgrTest, EachUserIdHasItsOwnQueue) {
  failSaves();
  RemoteDataMgr::saveCourseInfo({{100, 2}});
  ASSERT_TRUE(settle());
  // The sync changes the user id to 77, and with it the queue that the next save reads and writes.
  PlayerInfoMgr::syncServer(Json{{"token", "tk"}, {"user", {{"usid", 77}}}});
  acceptSaves();
  RemoteDataMgr::saveCourseInfo({{101, 3}});
  ASSERT_TRUE(settle());
  // The result queued for PP01 is not sent under the new user's token; it waits in its own queue.
  EXPECT_EQ(sentItems().back(), items({{101, 3}}));
  EXPECT_EQ(requestsTo(Uri::SAVE_COURSE_INFO).back().header("Authorization"), "Bearer tk");
  EXPECT_EQ(queue("PP01"), (CourseResults{{100, 2}}));
  EXPECT_TRUE(queue("77").empty());
}

TEST_F(RemoteDataMgrTest, RepliesOutOfOrderLoseNothing) {
  // The first save's reply comes last in both cases.
  for (bool firstFails : {true, false}) {
    SCOPED_TRACE(firstFails ? "late failure" : "late success");
    // Both rounds use the same queue, so the second has to start with an empty store.
    LocalStorageMgr::deleteXMLFile();
    server.handle(path(Uri::SAVE_COURSE_INFO), [firstFails](const FakeRequest& request) {
      const bool first = request.body.find("\"cno\":100") != std::string::npos;
      // With firstFails true, the request for lesson 100 fails and the one for 101 succeeds; with
      // false it is the other way round. The first request is recognised by its lesson id, so the
      // second must go out before lesson 100 is queued, or its body would contain that id too.
      const bool fail = first == firstFails;
      FakeReply reply = FakeReply::text(fail ? 500 : 200, R"({"code":1})");
      if (first) reply.delaySeconds = 0.3;
      return reply;
    });
    RemoteDataMgr::saveCourseInfo({{100, 2}});
    RemoteDataMgr::saveCourseInfo({{101, 3}});
    ASSERT_TRUE(settle());
    if (firstFails) {
      // The quick success of lesson 101 must not wipe out the failure that arrives after it.
      EXPECT_EQ(queue(), (CourseResults{{100, 2}}));
    } else {
      // The late success removes what it sent itself, lesson 100, and leaves the result of lesson
      // 101 that was queued in the meantime.
      EXPECT_EQ(queue(), (CourseResults{{101, 3}}));
    }
  }
}

TEST_F(RemoteDataMgrTest, ASuccessKeepsAHigherStarQueuedMeanwhile) {
  server.handle(path(Uri::SAVE_COURSE_INFO), [](const FakeRequest& request) {
    // The save of 2 stars is answered late with success; the save of 3 fails at once.
    const bool late = request.body.find("\"star\":2") != std::string::npos;
    FakeReply reply = FakeReply::text(late ? 200 : 500, R"({"code":1})");
    if (late) reply.delaySeconds = 0.3;
    return reply;
  });
  RemoteDataMgr::saveCourseInfo({{100, 2}});
  RemoteDataMgr::saveCourseInfo({{100, 3}});
  ASSERT_TRUE(settle());
  // When the success for 2 stars arrives, the queue already holds 3 for the same lesson. Removing
  // by lesson id alone would lose the better result, so the star has to be compared as well.
  EXPECT_EQ(queue(), (CourseResults{{100, 3}}));
}

TEST_F(RemoteDataMgrTest, AMalformedStoredQueueCountsAsEmpty) {
  // The three shapes are an object instead of an array, an array of plain numbers, and an item
  // whose lesson id is text. Each makes the whole queue read as empty.
  for (const Json& stored : {Json{{"cno", 1}}, Json::array({1, 2}), Json::array({Json{{"cno", "100"}, {"star", 2}}})}) {
    SCOPED_TRACE(stored.dump());
    LocalStorageMgr::saveDataByKey("notSaveCourses_PP01", stored);
    EXPECT_TRUE(queue().empty());
  }
  failSaves();
  RemoteDataMgr::saveCourseInfo({{100, 2}});
  ASSERT_TRUE(settle());
  // The unreadable entry adds nothing to the request, and the failed save then replaces it with a
  // well-formed queue.
  EXPECT_EQ(sentItems().back(), items({{100, 2}}));
  EXPECT_EQ(queue(), (CourseResults{{100, 2}}));
}

// Hostile replies: nesting far past any real document, and a login whose
// record is an empty object. Nothing crashes and the record stays.
TEST_F(RemoteDataMgrTest, DeepOrEmptyRepliesChangeNothing) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += '[';
  for (int i = 0; i < 100000; ++i) deep += ']';
  const std::string deepMsg = R"({"code":0,"msg":)" + deep + "}";
  const std::string activity = fillFormat(Uri::GET_ACTIVITY, {"29", "1.1.1"});
  // The name is set beforehand because a readable reply with code 0 would empty it. That it
  // survives shows the deeply nested reply was handled as a failed request, not as code 0.
  LocalStorageMgr::saveDataByKey("ActivityName", "WuYi2022");
  answer(Uri::START_APP, 200, deepMsg);
  answer(activity, 200, deepMsg);
  RemoteDataMgr::saveStartApp();
  RemoteDataMgr::getActivity();
  ASSERT_TRUE(settle());
  EXPECT_EQ(LocalStorageMgr::getStringByKey("ActivityName"), "WuYi2022") << "a failed query changes nothing";

  PlayerInfoMgr::syncServer(Json{{"token", "old"}, {"user", {{"game", {{"100", 3}}}}}});
  const std::string stored = LocalStorageMgr::getStringByKey(Storage::LOGIN_INFO);
  // Both replies claim success. The first has neither token nor user, and the second hides the
  // deep nesting inside the user, so neither may replace the stored record.
  for (const std::string& reply : {std::string(R"({"code":1,"data":{}})"), R"({"code":1,"data":{"token":"t","user":)" + deep + "}}"}) {
    answer(Uri::TOKEN_LOGIN, 200, reply);
    int done = 0;
    RemoteDataMgr::tokenLogin([&] { ++done; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(LocalStorageMgr::getStringByKey(Storage::LOGIN_INFO), stored);
    EXPECT_EQ(PlayerInfoMgr::getLoginToken(), "old");
  }
}

TEST_F(RemoteDataMgrTest, QueuedStarsOutOfRangeAreClamped) {
  LocalStorageMgr::saveDataByKey("notSaveCourses_PP01",
                                 Json::array({Json{{"cno", 100}, {"star", 1e308}}, Json{{"cno", 101}, {"star", -5}}}));
  // Queued stars are forced into 1 to 3, so -5 becomes 1 here, while the player record reads the
  // same value as 0.
  EXPECT_EQ(queue(), (CourseResults{{100, 3}, {101, 1}}));
  // The id 1e12 does not fit a 32-bit int, whose largest value is 2147483647. A star can be
  // clamped, but a clamped id would name a different lesson.
  LocalStorageMgr::saveDataByKey("notSaveCourses_PP01", Json::array({Json{{"cno", 1e12}, {"star", 2}}}));
  EXPECT_TRUE(queue().empty()) << "a lesson id beyond any int is malformed";
}

}  // namespace
