#pragma once
// The one client for the app's server: a JSON request to the API base address
// followed by an endpoint path, signed with the headers "appid", "timestamp",
// "nonce" and "signature"; a POST also carries "Content-Type", the login (or
// guest) token as a bearer token and `channel` and `version` in its body.
// Secrets, the signature text, the Authorization header and bodies are never
// logged.
#include <functional>
#include <string>
#include <string_view>

#include "engine/codec/Json.h"

namespace HttpMgr {

inline constexpr std::string_view kAppId = "com.kelvara.popolopinyin";

// Codes of onFail besides HTTP statuses and the transport's error codes.
inline constexpr int kFailNotJson = -1;  // status 200, but the body is not a JSON object
inline constexpr int kFailNotSent = -2;  // nothing sent: no host, secret, token or client, or an unsafe value
inline constexpr int kFailTransport = -3;  // no answer and no transport code

using SuccessCallback = std::function<void(const engine::codec::Json& reply)>;
using FailCallback = std::function<void(int code)>;

// Sends asynchronously; exactly one of the callbacks (when given) runs later,
// on the main thread, also when nothing could be sent. For POST, `params`
// (null counts as an empty record) gets `channel` and `version`.
void request(std::string_view uri, engine::codec::Json params = nullptr, SuccessCallback onSuccess = {},
             FailCallback onFail = {}, std::string_view method = "POST");

// A fresh nonce: 32 characters from the secure source and the current second.
std::string createGuid();
// 32 characters drawn from "e123456789abcdef" ("e" twice as likely, no "0").
std::string drawGuidCharacters();
// The nonce recipe from its drawn characters and the time in seconds.
std::string guidFrom(std::string_view characters, long long seconds);
// MD5 of the Base64 of "uri=<url>&appid=…&nonce=…&timestamp=…&secret=…", the URL
// without whitespace and with "https://" read as "http://".
std::string signature(std::string_view url, std::string_view nonce, long long timestamp,
                      std::string_view secret);

}  // namespace HttpMgr
