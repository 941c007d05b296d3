/*
 * Generates a clip for video tests and answers byte-range requests over it. An external pipeline
 * encodes the clip to a path, the file can be read back whole, and those bytes can serve as the
 * body a reply is cut from. The functions share no state.
 */
#include "tests/support/TestClip.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

bool makeTestClip(const std::string& path, int seconds) {
  const int frames = seconds * 25;
  // 4410 samples at 44100 Hz last 0.1 s, so 2 seconds take 20 buffers beside 50 frames.
  const int tones = seconds * 10;  // buffers of 0.1 s
  const std::string command =
      "gst-launch-1.0 -q videotestsrc num-buffers=" + std::to_string(frames) +
      " ! video/x-raw,width=320,height=180,framerate=25/1 ! theoraenc ! oggmux name=mux ! filesink location='" +
      path + "' audiotestsrc num-buffers=" + std::to_string(tones) +
      " samplesperbuffer=4410 ! audio/x-raw,rate=44100 ! audioconvert ! vorbisenc ! mux. >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

FakeReply rangeReply(const std::string& body, const FakeRequest& request, const std::string& contentType) {
  FakeReply reply;
  reply.headers = {{"Content-Type", contentType}, {"Accept-Ranges", "bytes"}};
  const auto range = request.header("Range");
  // Both ends are inclusive; the empty check keeps size() - 1 from wrapping.
  std::size_t from = 0, to = body.empty() ? 0 : body.size() - 1;
  if (range && range->rfind("bytes=", 0) == 0) {
    const std::string spec = range->substr(6);
    const std::size_t dash = spec.find('-');
    from = std::strtoull(spec.substr(0, dash).c_str(), nullptr, 10);
    if (dash != std::string::npos && dash + 1 < spec.size()) {
      // With a 100-byte body, bytes=90-200 is clamped to 90-99.
      to = std::min<std::size_t>(to, std::strtoull(spec.substr(dash + 1).c_str(), nullptr, 10));
    }
    // An empty body gets 416 for any bytes= range.
    if (from >= body.size()) {
      reply.status = 416;
      reply.headers.push_back({"Content-Range", "bytes */" + std::to_string(body.size())});
      return reply;
    }
    reply.status = 206;
    reply.headers.push_back({"Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(to) + "/" +
                                                  std::to_string(body.size())});
  }
  reply.body = body.substr(from, to - from + 1);
  return reply;
}

}  // namespace testsupport
