#pragma once
// The bridge to the native host: version, channel, network state, splash,
// one-tap phone-number login, the introduction video and the browser hand-off,
// by platform ("android", "ios", "mac", "windows"); the device id, the signed
// parameters of an SMS-code request, and the globals the host calls back.
#include <functional>
#include <string>
#include <string_view>

#include "engine/codec/Json.h"
#include "engine/host/NativeHost.h"

namespace NativeMgr {

// Names of the host's classes, from the settings; these are the defaults.
inline constexpr std::string_view kAndroidActivityClass = "com/kelvara/popolopinyin/AppActivity";
inline constexpr std::string_view kIosControllerClass = "AppController";
inline constexpr std::string_view kIosBridgeClass = "PopoloBridge";

std::string platform();

std::string getVersion();
int getChannel();
void setApiHost();
bool isNetworkConnected();
// What the host returns: a boolean on Android, "windows" on Windows, else none.
engine::host::Value jumpToBrowserForKXM(const std::string& url);
// Keeps onLoggedIn as the pending login callback and starts the host's login.
void login(std::function<void()> onLoggedIn);
void preaprePhoneAuth();
void playMovie(const std::string& url);
void removeSplash();
// Android only: the host's voice recording into a file, and its date picker.
void startRecord(const std::string& filePath);
void stopRecord();
void cancelRecord();
void popDatePickerDialog();

// The device id: made once (nonce recipe, secure characters) and kept under "guid".
std::string createGuid();
// The body of an SMS-code request, signed with the SMS-request secret.
engine::codec::Json getSendSmsParams(const std::string& mobile, int handle = 0);
// The sign of an SMS-code request from its parts.
std::string smsSign(const std::string& mobile, int handle, int channel, const std::string& version,
                    const std::string& nonce, long long timestamp, const std::string& secret);

// The iOS login result: "aliAuthFail" opens the SMS-code login scene, any
// other non-empty text is the access token.
void onIosLoginResult(const std::string& result);

// Registers the globals with the host again and forgets the pending callback.
void reset();

}  // namespace NativeMgr
