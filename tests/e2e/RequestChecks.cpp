/*
 * Checks a recorded request with GoogleTest expectations, in two parts that can be used apart.
 * expectSigned looks at the headers and recomputes the signature from the nonce and timestamp the
 * request itself carried. expectPostBody looks at a POST's headers and common fields, then hands
 * the parsed body back for further checks. A failure is recorded in the running test but does not
 * end the caller.
 */
#include "RequestChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "AppRunFixture.h"
#include "RequestSigning.h"

namespace e2e {

using engine::codec::Json;
using testsupport::FakeRequest;

void expectSigned(const FakeRequest& request, const std::string& url) {
  SCOPED_TRACE(request.method + " " + request.target);
  std::vector<std::string> order;
  for (const auto& [name, value] : request.headers) {
    // Other headers are passed over, so they may stand anywhere. A wanted header sent twice is
    // listed twice and fails the comparison.
    for (const char* wanted : {"appid", "timestamp", "nonce", "signature", "Content-Type", "Authorization"}) {
      if (name == wanted) order.push_back(name);
    }
  }
  std::vector<std::string> expected{"appid", "timestamp", "nonce", "signature"};
  if (request.method == "POST") {
    expected.push_back("Content-Type");
    expected.push_back("Authorization");
  }
  EXPECT_EQ(order, expected);

  EXPECT_EQ(request.header("appid").value_or(""), kAppId);
  const std::string timestamp = request.header("timestamp").value_or("");
  ASSERT_FALSE(timestamp.empty());
  // std::stoll below throws on text without a leading number, so the function returns here first.
  ASSERT_EQ(timestamp.find_first_not_of("0123456789"), std::string::npos) << timestamp;
  EXPECT_LT(std::llabs(std::stoll(timestamp) - static_cast<long long>(std::time(nullptr))), 120);
  const std::string nonce = request.header("nonce").value_or("");
  EXPECT_TRUE(isLowerHex32(nonce)) << nonce;
  EXPECT_EQ(request.header("signature").value_or(""), expectedSignature(url, nonce, timestamp, kSignSecret));
}

Json expectPostBody(const FakeRequest& request, const std::string& bearer) {
  SCOPED_TRACE(request.target);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.header("Content-Type").value_or(""), "application/json");
  EXPECT_EQ(request.header("Authorization").value_or(""), "Bearer " + bearer);
  auto body = engine::codec::parseJson(request.body);
  if (!body || !body->is_object()) {
    ADD_FAILURE() << "body is not a JSON object: " << request.body;
    return Json::object();
  }
  // A missing key reads as null and fails like a wrong value.
  EXPECT_EQ(body->value("channel", Json()), Json(29));
  EXPECT_EQ(body->value("version", Json()), Json("1.1.1"));
  return *body;
}

}  // namespace e2e
