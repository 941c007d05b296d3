#pragma once
// Helpers of the login screens' tests: a JSON reply of the fake server and
// the keys of a request body.
#include <set>
#include <string>

#include "engine/codec/Json.h"
#include "tests/support/FakeHttpsServer.h"

inline testsupport::FakeReply jsonReply(int status, const engine::codec::Json& body) {
  return testsupport::FakeReply::text(status, body.dump());
}

inline std::set<std::string> keysOf(const std::string& body) {
  std::set<std::string> keys;
  auto parsed = engine::codec::parseJson(body);
  if (parsed && parsed->is_object()) {
    for (auto& [key, value] : parsed->items()) keys.insert(key);
  }
  return keys;
}
