#pragma once
// What the fake server checks of a request the app sent: the signing
// headers in order with a signature it would accept (made with the test
// secret), and a POST's JSON body with the build's channel and version and
// the bearer token.
#include <string>

#include "engine/codec/Json.h"
#include "tests/support/FakeHttpsServer.h"

namespace e2e {

void expectSigned(const testsupport::FakeRequest& request, const std::string& url);
// The body as an object (empty after a failure).
engine::codec::Json expectPostBody(const testsupport::FakeRequest& request, const std::string& bearer);

}  // namespace e2e
