/*
 * Calls platform code through the native host and takes calls back from it. Outgoing functions
 * choose by platform name and, on platforms without such a call, do nothing or give a fixed or
 * empty value. For a login, the shared State keeps a pending callback while the host works; the
 * answer arrives through a registered global or callback id and is passed to RemoteDataMgr or
 * PlayerInfoMgr. reset has to run first, since it registers these entry points and fills the ids
 * that the iOS calls pass along.
 */
#include "app/mgr/NativeMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/app/MyApp.h"
#include "app/app/Services.h"
#include "app/mgr/Const.h"
#include "app/mgr/HttpMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/RemoteDataMgr.h"
#include "app/utils/GlobalHelpers.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/codec/Md5.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"

namespace NativeMgr {

namespace {

using engine::codec::Json;
using engine::host::Value;

constexpr const char* kGuidKey = "guid";

// pendingLogin is set by login and emptied by runPendingLogin or reset. The two ids hold their
// default value until registerGlobals has run.
struct State {
  std::function<void()> pendingLogin;
  engine::host::CallbackId logCallback;
  engine::host::CallbackId loginResultCallback;
};

State& state() {
  static State s;
  return s;
}

std::string settingOr(std::string_view key, std::string_view fallback) {
  return appSettings().text(key, fallback);
}

std::string activityClass() { return settingOr("hostActivityClass", kAndroidActivityClass); }
std::string controllerClass() { return settingOr("hostControllerClass", kIosControllerClass); }
std::string bridgeClass() { return settingOr("hostBridgeClass", kIosBridgeClass); }

// Calls a static method of the activity class. signature is a JNI descriptor and has to match the
// Java method: "()I" takes nothing and returns an int, "(Ljava/lang/String;)V" takes a String and
// returns nothing.
Value callAndroid(std::string_view method, std::string_view signature, const engine::host::Arguments& args = {}) {
  return nativeHost().callStatic(activityClass(), method, signature, args).value;
}

// A Value of another kind, such as a number, becomes an empty text, so callers cannot tell it from
// an empty answer.
std::string textOf(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

void writeLog(const std::string& message) { engine::log::info(message.empty() ? "msg" : message); }

void runPendingLogin() {
  // Taken out first: the callback may log in again or reset the bridge.
  auto callback = std::move(state().pendingLogin);
  // Moving from a std::function leaves it in an unspecified state, so it is emptied explicitly;
  // otherwise the old callback might run twice.
  state().pendingLogin = nullptr;
  if (callback) callback();
}

// A login counts only when the reply is an object, passes codeIsOne and has an object under
// "data". When one of these checks or syncServer refuses, the pending callback stays in place for
// a later reply.
void onLoggedIn(const std::string& replyText) {
  auto reply = engine::codec::parseJson(replyText);
  const bool succeeded = reply && reply->is_object() && RemoteDataMgr::codeIsOne(*reply) &&
                         reply->contains("data") && (*reply)["data"].is_object();
  if (!succeeded) {
    engine::log::warn("host login reply refused: not a successful login");
    return;
  }
  if (!PlayerInfoMgr::syncServer((*reply)["data"])) return;
  runPendingLogin();
}

void onSendSecurityCode(const std::string& argument) {
  auto request = engine::codec::parseJson(argument);
  if (!request || !request->is_object()) {
    engine::log::warn("host SMS-code request is not a record");
    return;
  }
  std::string mobile;
  if (auto it = request->find("phoneNumber"); it != request->end()) {
    // The number may come as text or as a JSON number: 123 becomes "123". Other kinds leave mobile
    // empty, and the call still goes on to RemoteDataMgr.
    mobile = it->is_string() ? it->get<std::string>() : (it->is_number() ? it->dump() : "");
  }
  int handle = 0;
  if (auto it = request->find("beCheck"); it != request->end()) {
    // A value that cannot be read as a number counts as 0, and one beyond int's range is cut to
    // the nearest limit, since converting it directly would be undefined.
    handle = engine::clampToInt(helpers::toNumber(*it).value_or(0), std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
  }
  RemoteDataMgr::sendSecurityCode(mobile, handle);
}

void registerGlobals() {
  auto& host = nativeHost();
  host.registerGlobal("loginByPhoneAuth", [](const std::string& token) {
    // This is a copy, so the pending callback stays in State after the token is handed on, until
    // login replaces it, runPendingLogin takes it out or reset drops it.
    auto callback = state().pendingLogin;
    RemoteDataMgr::phoneNumberAuthLogin(token, callback);
  });
  host.registerGlobal("openMobileLoginLayer", [](const std::string&) {
    auto bus = theApp().pushCenter;
    bus->pushEvent(std::string(CustomEvent::OPEN_MOBILElOGIN));
  });
  host.registerGlobal("LoggedIn", onLoggedIn);
  host.registerGlobal("sendSecurityCode", onSendSecurityCode);
  host.registerGlobal("log", writeLog);
  // The iOS calls pass callback ids rather than global names, so these two handlers are registered
  // in that form as well.
  state().logCallback = host.registerCallback(writeLog);
  state().loginResultCallback = host.registerCallback(onIosLoginResult);
}

long long nowSeconds() { return static_cast<long long>(std::floor(engine::clock::wallSeconds())); }

}  // namespace

std::string platform() { return appSettings().platform(); }

// Android and iOS ask the host on each call and give "" when it returns no text; the other
// platforms have fixed versions.
std::string getVersion() {
  const std::string p = platform();
  if (p == "android") return textOf(callAndroid("getVersion", "()Ljava/lang/String;"));
  if (p == "ios") {
    return textOf(nativeHost().callWithRecord(bridgeClass(), "getVersion", {{"callBack", state().logCallback}}).value);
  }
  if (p == "mac") return "1.0.0";
  return "1.1.1";
}

int getChannel() {
  const std::string p = platform();
  if (p == "android") {
    const Value value = callAndroid("getChannel", "()I");
    if (const auto* n = std::get_if<long long>(&value)) {
      // The host's integer arrives as a long long, and clamping makes it fit an int: -5 gives 0
      // and 3000000000 gives 2147483647.
      return static_cast<int>(std::clamp<long long>(*n, 0, std::numeric_limits<int>::max()));
    }
    return 0;
  }
  if (p == "ios" || p == "mac") return 1;
  return 29;
}

// Hands the Android side the same host address that HttpMgr::request puts before its paths.
void setApiHost() {
  if (platform() == "android") callAndroid("setApiHost", "(Ljava/lang/String;)V", {Const::HOST_NAME()});
}

// Platforms other than Android are taken as connected. On Android, an answer that is not a boolean
// counts as disconnected.
bool isNetworkConnected() {
  if (platform() != "android") return true;
  const Value value = callAndroid("isNetworkConnected", "()Z");
  const auto* connected = std::get_if<bool>(&value);
  return connected && *connected;
}

Value jumpToBrowserForKXM(const std::string& url) {
  const std::string p = platform();
  if (p == "android") return callAndroid("jumpToBrowserForKXM", "(Ljava/lang/String;)Z", {url});
  if (p == "windows") return std::string("windows");
  return {};
}

// The parameter hides the handler onLoggedIn above; inside this function the name means the
// caller's callback.
void login(std::function<void()> onLoggedIn) {
  // Stored before the host is called, so that an answer arriving during the call finds it. A
  // callback still pending from an earlier login is replaced without being run.
  state().pendingLogin = std::move(onLoggedIn);
  const std::string p = platform();
  if (p == "android") {
    callAndroid("login", "()V");
  } else if (p == "ios") {
    nativeHost().callWithRecord(controllerClass(), "login", {{"aliAuthResultCallback", state().loginResultCallback}});
  }
}

void preaprePhoneAuth() {
  if (platform() == "android") callAndroid("preaprePhoneAuth", "()V");
}

void playMovie(const std::string& url) {
  if (platform() == "ios") nativeHost().callWithRecord(controllerClass(), "playMovie", {{"videoURL", url}});
}

void removeSplash() {
  if (platform() == "android") callAndroid("removeSplash", "()V");
}

void startRecord(const std::string& filePath) {
  if (platform() == "android") callAndroid("startRecord", "(Ljava/lang/String;)V", {filePath});
}

void stopRecord() {
  if (platform() == "android") callAndroid("stopRecord", "()V");
}

void cancelRecord() {
  if (platform() == "android") callAndroid("cancelRecord", "()V");
}

void popDatePickerDialog() {
  if (platform() == "android") callAndroid("popDatePickerDialog", "()V");
}

// HttpMgr::createGuid is used only while the store has no id; after that the stored text comes
// back unchanged. If the entry is gone, the next call draws a new id.
std::string createGuid() {
  auto& store = keyValueStore();
  std::string id = store.getString(kGuidKey);
  if (!id.empty()) return id;
  id = HttpMgr::createGuid();
  store.setString(kGuidKey, id);
  return id;
}

// Takes the MD5 of the plain text, without the Base64 step of HttpMgr::signature. With mobile
// "123", handle 0, channel 1, version "1.0.0", nonce "n", timestamp 5 and secret "s" the text is
// "mobile=123&handle=0&channel=1&version=1.0.0&nonce=n&timestamp=5#secure=s". The secret follows a
// "#", not an "&".
std::string smsSign(const std::string& mobile, int handle, int channel, const std::string& version,
                    const std::string& nonce, long long timestamp, const std::string& secret) {
  const std::string text = "mobile=" + mobile + "&handle=" + std::to_string(handle) + "&channel=" +
                           std::to_string(channel) + "&version=" + version + "&nonce=" + nonce +
                           "&timestamp=" + std::to_string(timestamp) + "#secure=" + secret;
  return engine::codec::md5Hex(text);
}

// Each value is fetched once and used for both the record and the sign, so the two agree. The
// secret enters the sign only and is not a field of the record.
Json getSendSmsParams(const std::string& mobile, int handle) {
  const long long timestamp = nowSeconds();
  const std::string version = getVersion();
  const int channel = getChannel();
  // This is createGuid of this namespace, the stored device id, not the fresh nonce of HttpMgr.
  const std::string nonce = createGuid();
  const std::string secret = appSettings().text(engine::settings::keys::smsSignSecret);
  if (secret.empty()) engine::log::warn("no SMS-request signing secret is set: the server will refuse the request");
  return Json{{"version", version},
              {"channel", channel},
              {"mobile", mobile},
              {"handle", handle},
              {"nonce", nonce},
              {"sign", smsSign(mobile, handle, channel, version, nonce, timestamp, secret)},
              {"timestamp", timestamp}};
}

void onIosLoginResult(const std::string& result) {
  if (result == "aliAuthFail") {
    showSceneByName("mobileLoginScene");
    return;
  }
  if (result.empty()) {
    engine::log::warn("host login answered with an empty token");
    return;
  }
  RemoteDataMgr::phoneNumberAuthLogin(result, state().pendingLogin);
}

// Has to run before login or getVersion on iOS, which pass the ids that registerGlobals stores.
// Another run replaces the ids in State.
void reset() {
  state().pendingLogin = nullptr;
  registerGlobals();
}

}  // namespace NativeMgr
