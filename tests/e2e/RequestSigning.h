#pragma once
// The server's side of the request check, written from the wire format alone
// (OpenSSL's MD5 and Base64, nothing of the app): the expected signature of a
// URL and of an SMS-code request, and whether a text has the shape of a nonce.
#include <string>
#include <string_view>

namespace e2e {

inline constexpr std::string_view kAppId = "com.kelvara.popolopinyin";

// md5hex(base64("uri=" + url as http://, spaces removed + "&appid=" ... "&secret=" + secret)).
std::string expectedSignature(std::string_view url, std::string_view nonce, std::string_view timestamp,
                              std::string_view secret);

// md5hex("mobile=M&handle=H&channel=C&version=V&nonce=N&timestamp=T#secure=" + secret): the `sign`
// of the SMS-code request.
std::string expectedSmsSign(std::string_view mobile, int handle, int channel, std::string_view version,
                            std::string_view nonce, long long timestamp, std::string_view secret);

// 32 lowercase hexadecimal digits.
bool isLowerHex32(std::string_view text);

}  // namespace e2e
