/*
 * Sends the app's requests through HttpMgr and turns each reply into a change of the player
 * record, a stored value, a bus event or a message. Several reply handlers are named functions, so
 * a decoded reply object can be passed to them directly. Saving lesson results is the one path
 * that remembers failures: what the server does not accept stays in a per-user queue in local
 * storage and travels with the next save. That path reads the queue once to send and again when
 * the reply arrives, which is why the callbacks carry the user id and the items sent.
 */
#include "app/mgr/RemoteDataMgr.h"

#include <algorithm>
#include <limits>

#include "app/app/MyApp.h"
#include "app/app/Services.h"
#include "app/mgr/Const.h"
#include "app/mgr/HttpMgr.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/utils/GlobalHelpers.h"
#include "app/utils/LoginMessage.h"
#include "app/utils/LoginReply.h"
#include "app/views/DialogLayer.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/storage/KeyValueStore.h"

namespace RemoteDataMgr {

namespace {

using engine::codec::Json;

constexpr const char* kActivityKey = "ActivityName";

// A missing or null `msg` gives an empty text. A value of another type gives its JSON text, so the
// number 12 reads as "12".
std::string messageOf(const Json& reply) {
  auto it = reply.find("msg");
  if (it == reply.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->is_null() ? std::string() : it->dump();
}

// The result is a reference, so the missing case needs a static null value that outlives the call.
// Otherwise it points into `reply` and is valid only as long as that is.
const Json& dataOf(const Json& reply) {
  static const Json none;
  auto it = reply.find("data");
  return it == reply.end() ? none : *it;
}

std::string queueKey(const std::string& uid) { return fillFormat(Storage::NOT_SAVE_COURSES, {uid}); }

// The star's range is not checked here, because queuedResults clamps it. The lesson number is
// checked: 0 or 2147483648 fails, so the later conversion to int cannot overflow.
bool isResultItem(const Json& item) {
  if (!item.is_object() || !item.contains("cno") || !item["cno"].is_number_integer() || !item.contains("star") ||
      !item["star"].is_number()) {
    return false;
  }
  const long long cno = item["cno"].get<long long>();
  return cno > 0 && cno <= std::numeric_limits<int>::max();
}

Json toJson(const CourseResults& items) {
  Json list = Json::array();
  for (const auto& item : items) list.push_back(Json{{"cno", item.cno}, {"star", item.star}});
  return list;
}

void storeQueue(const std::string& key, const CourseResults& queue) {
  LocalStorageMgr::saveDataByKey(key, toJson(queue));
}

// Queue {5: 1 star} merged with sent {5: 3, 7: 2} becomes {5: 3, 7: 2}. An appended item is seen
// by the sent items after it, so a lesson that occurs twice in `sent` still ends up as one new
// entry.
void mergeInto(CourseResults& queue, const CourseResults& sent) {
  for (const auto& item : sent) {
    bool found = false;
    for (auto& queued : queue) {
      if (queued.cno != item.cno) continue;
      queued.star = std::max(queued.star, item.star);
      found = true;
    }
    if (!found) queue.push_back(item);
  }
}

// A queued result goes only if a sent one for the same lesson has at least as many stars. With 2
// stars sent and 3 queued meanwhile, the 3 stay for the next save.
void removeSent(CourseResults& queue, const CourseResults& sent) {
  std::erase_if(queue, [&sent](const CourseResult& queued) {
    return std::any_of(sent.begin(), sent.end(), [&queued](const CourseResult& item) {
      return item.cno == queued.cno && queued.star <= item.star;
    });
  });
}

// Success and failure of the SMS-code login both go out as this one event; listeners get nothing
// but the text.
void sendCodeLoginInfo(const std::string& text) {
  auto bus = theApp().pushCenter;
  bus->pushEvent(std::string(CustomEvent::MOBILElOGIN_ERRORINFO), {text});
}

}  // namespace

// A missing code, or one that does not convert to a number, counts as a refusal.
bool codeIsOne(const Json& reply) {
  auto it = reply.find("code");
  if (it == reply.end()) return false;
  auto n = helpers::toNumber(*it);
  return n && *n == 1;
}

// One bad item makes the whole list count as empty. The stored text itself stays until storeQueue
// next overwrites it.
CourseResults queuedResults(const std::string& uid) {
  auto stored = LocalStorageMgr::getTableByKey(queueKey(uid));
  if (!stored) return {};
  if (!stored->is_array() || !std::all_of(stored->begin(), stored->end(), isResultItem)) {
    engine::log::warn("queue of unsaved results is malformed; counted as empty");
    return {};
  }
  CourseResults queue;
  // A result holds 1 to 3 stars, whatever the file says.
  for (const auto& item : *stored) {
    // A stored star of 7 becomes 3 and a 0 becomes 1.
    queue.push_back({item["cno"].get<int>(), engine::clampToInt(item["star"].get<double>(), 1, 3)});
  }
  return queue;
}

namespace {

// The queue as read when the reply comes (other saves may have changed it):
// saved items leave it, unsaved ones merge in.
void keepUnsaved(const std::string& uid, const CourseResults& sent, bool saved) {
  CourseResults queue = queuedResults(uid);
  if (saved) {
    removeSent(queue, sent);
  } else {
    mergeInto(queue, sent);
  }
  // Written even when the queue is now empty, since otherwise the accepted items would still be in
  // storage and be sent again.
  storeQueue(queueKey(uid), queue);
}

}  // namespace

void saveStartApp() {
  Json body = {{"version", NativeMgr::getVersion()}, {"channel", NativeMgr::getChannel()},
               {"device", NativeMgr::createGuid()}};
  HttpMgr::request(Uri::START_APP, std::move(body), onStartAppReply,
                   [](int code) { engine::log::warn("启动日志上报失败: " + std::to_string(code)); });
}

void onStartAppReply(const Json& reply) {
  if (codeIsOne(reply)) {
    engine::log::info("启动日志上报成功");
  } else {
    engine::log::warn("启动日志上报失败: " + messageOf(reply));
  }
}

void getActivity() {
  const std::string uri =
      fillFormat(Uri::GET_ACTIVITY, {std::to_string(NativeMgr::getChannel()), NativeMgr::getVersion()});
  HttpMgr::request(
      uri, nullptr, onActivityReply, [](int code) { engine::log::warn("活动查询失败: " + std::to_string(code)); },
      "GET");
}

// A refused reply, or one without a text `activityName`, stores an empty name and so wipes an
// earlier activity. A failed request never gets here and leaves the stored name alone.
void onActivityReply(const Json& reply) {
  std::string name;
  if (codeIsOne(reply)) {
    const Json& data = dataOf(reply);
    if (data.is_object() && data.contains("activityName") && data["activityName"].is_string()) {
      name = data["activityName"].get<std::string>();
    }
  } else {
    engine::log::warn("活动查询失败: " + messageOf(reply));
  }
  keyValueStore().setString(kActivityKey, name);
}

void tokenLogin(std::function<void()> onDone) {
  // Without a token the request still goes out, with an empty text, so onDone follows in that case
  // too.
  Json body = {{"token", PlayerInfoMgr::getLoginToken().value_or("")}};
  // Both handlers below need the same callback, and either may be the one that runs, so they share
  // it.
  auto done = std::make_shared<std::function<void()>>(std::move(onDone));
  HttpMgr::request(
      Uri::TOKEN_LOGIN, std::move(body),
      [done](const Json& reply) {
        onTokenLoginReply(reply);
        if (*done) (*done)();
      },
      [done](int) {
        // A failed request leaves the token and the record as they are; only a reply with another
        // code drops the token.
        if (*done) (*done)();
      });
}

void onTokenLoginReply(const Json& reply) {
  if (codeIsOne(reply)) {
    PlayerInfoMgr::syncServer(dataOf(reply));
  } else {
    PlayerInfoMgr::clearLoginToken();
  }
}

void phoneNumberAuthLogin(const std::string& authToken, std::function<void()> onLoggedIn) {
  HttpMgr::request(Uri::PHONE_AUTH_LOGIN, Json{{"accessToken", authToken}},
                   [onLoggedIn = std::move(onLoggedIn)](const Json& reply) {
                     if (!codeIsOne(reply)) {
                       showMessage(messageOf(reply));
                       return;
                     }
                     // The order matters: the record is replaced first, and onLoggedIn runs only
                     // if syncServer accepted it.
                     if (PlayerInfoMgr::syncServer(dataOf(reply)) && onLoggedIn) onLoggedIn();
                   });
}

void sendSecurityCode(const std::string& mobile, int handle) {
  HttpMgr::request(Uri::SEND_SECURITY_CODE, NativeMgr::getSendSmsParams(mobile, handle), [](const Json& reply) {
    if (codeIsOne(reply)) return;
    const std::string text = messageOf(reply);
    // An empty text is logged as the dialog's default message, while showMessage receives the
    // empty text itself.
    logLoginMessage(text.empty() ? DialogLayer::kDefaultMessage : text);
    showMessage(text);
  });
}

void mobileCodeLogin(const std::string& mobile, const std::string& code, std::function<void()> onSuccess) {
  HttpMgr::request(
      Uri::SECURITY_CODE_LOGIN, LoginReply::codeLoginBody(mobile, code),
      [onSuccess = std::move(onSuccess)](const Json& reply) {
        // When adopt returns false, the refusal text goes out as the event and onSuccess does not
        // run.
        if (!LoginReply::adopt(reply)) return sendCodeLoginInfo(LoginReply::refusalText(reply, LoginReply::kCodeLoginFailed));
        sendCodeLoginInfo("登录成功");
        if (onSuccess) onSuccess();
      },
      [](int) { sendCodeLoginInfo(LoginReply::kCodeLoginFailed); });
}

void saveCourseInfo(const CourseResults& courseInfos) {
  // The queue of the user id at the time of sending; the reply reads it again,
  // as other saves may have changed it in the meantime.
  const std::string uid = PlayerInfoMgr::getUid();
  // The new items come first and the queued ones follow, so a lesson can be sent twice, such as 5
  // with 2 stars and 5 with 3. removeSent and mergeInto both cope with such repeats.
  CourseResults sent = courseInfos;
  for (const auto& queued : queuedResults(uid)) sent.push_back(queued);
  // The callbacks hold copies of `uid` and `sent`, as they run after this function has returned.
  // If another user has logged in by then, the result still goes to the queue of the user who was
  // logged in at sending.
  HttpMgr::request(
      Uri::SAVE_COURSE_INFO, Json{{"items", toJson(sent)}},
      [uid, sent](const Json& reply) { onSaveReply(reply, uid, sent); },
      [uid, sent](int code) {
        engine::log::warn("保存课程结果失败: " + std::to_string(code));
        keepUnsaved(uid, sent, false);
      });
}

void onSaveReply(const Json& reply, const std::string& uid, const CourseResults& sent) {
  auto it = reply.find("code");
  // Stricter than codeIsOne: a code sent as the text "1" does not count as saved, so the items
  // stay queued and are sent again.
  keepUnsaved(uid, sent, it != reply.end() && it->is_number() && *it == 1);
}

}  // namespace RemoteDataMgr
