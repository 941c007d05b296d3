#pragma once
// What the login screens share about their requests and the server's
// replies: the client fields every body carries, the code-login body, when a
// login counts, and which server text a refusal shows.
#include <string>

#include "engine/codec/Json.h"

namespace LoginReply {

// A code login that failed, or was refused without a message.
inline constexpr const char* kCodeLoginFailed = "登录失败，请核对手机号和验证码！";

// `fields` with the build's `version` and `channel` added.
engine::codec::Json withClient(engine::codec::Json fields);
// The code-login body: `version`, `channel`, `mobile`, `code`.
engine::codec::Json codeLoginBody(const std::string& mobile, const std::string& code);

// The reply's `msg` when it is a non-empty text, else "".
std::string message(const engine::codec::Json& reply);
// An accepted login (`code` 1 and a well-formed record in `data`) replaces
// the player record; true then. Anything else changes nothing.
bool adopt(const engine::codec::Json& reply);
// The text a login that was not adopted shows: the server's message when it
// refused with one, else `fallback`.
std::string refusalText(const engine::codec::Json& reply, const std::string& fallback);

}  // namespace LoginReply
