/*
 * Builds, signs and sends requests to the app's server and turns each answer into a success or
 * failure callback. request checks host, secret and client, stamps the headers with a nonce and
 * timestamp, adds token and body for a POST, checks URL and headers, then hands over to the HTTP
 * client; deliver takes the reply from there. A refusal on the way goes through failLater instead.
 * No state is kept here: settings, login and client are read afresh on each call.
 */
#include "app/mgr/HttpMgr.h"

#include <cctype>
#include <cmath>

#include "app/app/Services.h"
#include "app/mgr/Const.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Md5.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RequestCheck.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"

namespace HttpMgr {

namespace {

using engine::codec::Json;

// Positions 0 and 14 both hold "e", which keeps the length at 16 for the index range 0 to 15.
constexpr std::string_view kGuidAlphabet = "e123456789abcdef";

// Rounds down to whole seconds: 12.9 becomes 12.
long long nowSeconds() { return static_cast<long long>(std::floor(engine::clock::wallSeconds())); }

// Runs onFail on the next frame, as a reply would come.
void failLater(std::string_view uri, const std::string& why, FailCallback onFail) {
  engine::log::warn("HTTP " + std::string(uri) + " not sent: " + why);
  if (!onFail) return;
  engine::Director::instance().getScheduler().performInNextFrame([onFail] { onFail(kFailNotSent); });
}

// The checks go from transport to status to body, and each failure returns at once, so one reply
// reaches at most one callback.
void deliver(std::string_view uri, const engine::net::HttpResponse& response, const SuccessCallback& onSuccess,
             const FailCallback& onFail) {
  const std::string name(uri);
  if (!response.ok) {
    engine::log::warn("HTTP " + name + " failed: " + response.error);
    // A curlCode of 0 means success to curl, so kFailTransport replaces it and onFail does not
    // receive a 0 for a failure.
    if (onFail) onFail(response.curlCode != 0 ? response.curlCode : kFailTransport);
    return;
  }
  // 200 alone counts as success; a 201 or 204 goes to onFail with that number.
  if (response.status != 200) {
    engine::log::warn("HTTP " + name + " answered " + std::to_string(response.status));
    if (onFail) onFail(static_cast<int>(response.status));
    return;
  }
  auto reply = engine::codec::parseJson(response.body);
  if (!reply || !reply->is_object()) {
    engine::log::warn("HTTP " + name + " answered with a body that is not a JSON object");
    if (onFail) onFail(kFailNotJson);
    return;
  }
  if (onSuccess) onSuccess(*reply);
}

}  // namespace

std::string drawGuidCharacters() {
  std::string characters;
  for (int i = 0; i < 32; ++i) {
    characters += kGuidAlphabet[static_cast<std::size_t>(engine::random::secureUniform(0, 15))];
  }
  return characters;
}

// Cuts the characters into groups of 8, 4, 4, 4 and 12 and appends the seconds. At least 20
// characters are needed, since substr throws std::out_of_range when its start lies past the end.
// Equal arguments give an equal result, so freshness has to come from the caller.
std::string guidFrom(std::string_view c, long long seconds) {
  const std::string text = std::string(c.substr(0, 8)) + "-" + std::string(c.substr(8, 4)) + "-" +
                           std::string(c.substr(12, 4)) + "-" + std::string(c.substr(16, 4)) + "-" +
                           std::string(c.substr(20, 12)) + "-" + std::to_string(seconds);
  const std::string first = engine::codec::md5Hex(text);
  // This half is plain hex of the text's first 16 bytes, not a digest: with 32 characters drawn,
  // that is 8 of them, a dash, 4, a dash and 2 more.
  const std::string second =
      engine::codec::toHex(reinterpret_cast<const std::uint8_t*>(text.data()), std::min<std::size_t>(16, text.size()));
  return engine::codec::md5Hex(first + "-" + second);
}

std::string createGuid() { return guidFrom(drawGuidCharacters(), nowSeconds()); }

std::string signature(std::string_view url, std::string_view nonce, long long timestamp, std::string_view secret) {
  std::string compact;
  for (char ch : url) {
    // The cast is needed because isspace is undefined for negative char values, as bytes above 127
    // can be.
    if (!std::isspace(static_cast<unsigned char>(ch))) compact += ch;
  }
  std::string signedUrl;
  for (std::size_t i = 0; i < compact.size();) {
    if (compact.compare(i, 8, "https://") == 0) {
      signedUrl += "http://";
      i += 8;
    } else {
      signedUrl += compact[i++];
    }
  }
  const std::string text = "uri=" + signedUrl + "&appid=" + std::string(kAppId) + "&nonce=" + std::string(nonce) +
                           "&timestamp=" + std::to_string(timestamp) + "&secret=" + std::string(secret);
  return engine::codec::md5Hex(engine::codec::base64Encode(text));
}

void request(std::string_view uri, Json params, SuccessCallback onSuccess, FailCallback onFail,
             std::string_view method) {
  namespace keys = engine::settings::keys;
  const auto& settings = appSettings();
  // Anything but exactly "GET" goes out as a POST, "get" included. A GET does not use params.
  const bool post = method != "GET";
  const std::string host = Const::HOST_NAME();
  const std::string secret = settings.text(keys::signSecret);
  if (host.empty()) return failLater(uri, "no usable API host (setting apiHost)", std::move(onFail));
  if (secret.empty()) return failLater(uri, "no signing secret is set", std::move(onFail));
  if (!services().http) return failLater(uri, "no HTTP client", std::move(onFail));

  engine::net::HttpRequest out;
  out.method = post ? "POST" : "GET";
  out.url = host + std::string(uri);
  const long long timestamp = nowSeconds();
  // The same nonce and timestamp go into the headers and the signature; drawing them a second time
  // would make the two disagree.
  const std::string nonce = createGuid();
  out.headers = {{"appid", std::string(kAppId)},
                 {"timestamp", std::to_string(timestamp)},
                 {"nonce", nonce},
                 {"signature", signature(out.url, nonce, timestamp, secret)}};
  if (post) {
    // hasLogined is true only when getLoginToken holds a non-empty text, so the dereference has a
    // value.
    const std::string token =
        PlayerInfoMgr::hasLogined() ? *PlayerInfoMgr::getLoginToken() : settings.text(keys::guestToken);
    if (token.empty()) return failLater(uri, "no login or guest token", std::move(onFail));
    if (params.is_null()) params = Json::object();
    if (!params.is_object()) return failLater(uri, "the body is not a record", std::move(onFail));
    out.headers.emplace_back("Content-Type", "application/json");
    out.headers.emplace_back("Authorization", "Bearer " + token);
    // channel and version replace entries of the same name in the caller's params.
    params["channel"] = NativeMgr::getChannel();
    params["version"] = NativeMgr::getVersion();
    out.body = engine::codec::dumpJson(params);
  }
  if (auto problem = engine::net::urlProblem(out.url); !problem.empty()) {
    return failLater(uri, problem, std::move(onFail));
  }
  // Runs after the last header is added, so the bearer token is checked too.
  if (auto problem = engine::net::headersProblem(out.headers); !problem.empty()) {
    return failLater(uri, problem, std::move(onFail));
  }
  const auto options = httpClientOptions(settings);
  out.connectTimeout = options.connectTimeout;
  out.timeout = options.timeout;

  engine::log::debug("HTTP " + out.method + " " + std::string(uri));
  // The callback owns a copy of the path, because uri is only a view and its text may be gone when
  // the reply arrives.
  services().http->send(std::move(out), [name = std::string(uri), onSuccess = std::move(onSuccess),
                                         onFail = std::move(onFail)](const engine::net::HttpResponse& response) {
    deliver(name, response, onSuccess, onFail);
  });
}

}  // namespace HttpMgr
