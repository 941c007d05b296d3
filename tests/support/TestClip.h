#pragma once
// A short Ogg test clip (Theora picture, Vorbis tone) made with
// gst-launch-1.0, and a fake-server reply that honours byte ranges, as a
// video player's HTTP source asks for them.
#include <string>

#include "tests/support/FakeHttpsServer.h"

namespace testsupport {

// Writes a clip of `seconds` (whole seconds, 25 frames each, 320 x 180) to
// `path`; false when gst-launch-1.0 failed.
bool makeTestClip(const std::string& path, int seconds);
// The file's bytes; empty when it cannot be read.
std::string readFileBytes(const std::string& path);
// 200 with the whole body, or 206 with the part a "Range: bytes=A-[B]" asks.
FakeReply rangeReply(const std::string& body, const FakeRequest& request, const std::string& contentType);

}  // namespace testsupport
