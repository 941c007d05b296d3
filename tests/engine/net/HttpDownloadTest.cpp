// Downloads to a file: progress, digest, where the file goes, and what a failure leaves.
#include <curl/curl.h>
#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/net/HttpTestFixture.h"

namespace fs = std::filesystem;
using engine::net::DownloadOptions;
using engine::net::HttpClient;
using engine::net::HttpResponse;
using testsupport::FakeReply;
using testsupport::FakeRequest;

namespace {

// Gives the MD5 digest as lower-case hex, two digits a byte with the high half first: the byte
// 0x3f becomes "3f", and 16 bytes become 32 characters.
std::string md5Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 15];
  }
  return hex;
}

// A file that can't be opened reads as an empty string, so compare with known content to tell
// whether it is there.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const fs::path& path, const std::string& content) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement. Old
  // content is cut off first.
  std::ofstream(path, std::ios::binary) << content;
}

std::string randomBytes(std::size_t size) {
  // The seed is fixed, so each run uses the same bytes. Varied content makes a lost or misplaced
  // chunk change the digest.
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// A download's temporary file beside its target, if one is left.
bool hasTemporary(const fs::path& target) {
  // With an error code a missing folder gives an empty walk and the answer false, where the plain
  // form would throw. Any .part file in the folder counts, whichever target it belongs to.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
    if (entry.path().filename().string().ends_with(".part")) return true;
  }
  return false;
}

struct Progress {
  std::uint64_t received, total;
};

}  // namespace

class HttpDownloadTest : public HttpTest {
 protected:
  HttpDownloadTest() {
    // The random number keeps test runs at the same time out of each other's folders.
    folder = fs::temp_directory_path() /
             ("popolo-download-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
  }
  ~HttpDownloadTest() override { fs::remove_all(folder); }

  // Downloads and polls until done; progress reports go to `progress`.
  HttpResponse download(HttpClient& http, const std::string& path, const fs::path& target,
                        DownloadOptions options = {}) {
    // Stays empty until the completion callback runs, which tells "no completion" apart from a
    // failed response. Progress is added to the shared list, which is not cleared between calls.
    std::optional<HttpResponse> response;
    http.download(
        server.url(path), target, {{"X-Client", "test"}},
        [&](std::uint64_t received, std::uint64_t total) { progress.push_back({received, total}); },
        [&](const HttpResponse& r) { response = r; }, options);
    EXPECT_TRUE(pollUntil(http, [&] { return response.has_value(); })) << "no completion";
    return response.value_or(HttpResponse{});
  }
  HttpResponse download(const std::string& path, const fs::path& target,
                        DownloadOptions options = {}) {
    return download(client, path, target, options);
  }

  fs::path folder;
  std::vector<Progress> progress;
};

TEST_F(HttpDownloadTest, WritesTheFileAndReportsProgress) {
  const std::string content = randomBytes(256 * 1024);
  // 256 KiB in chunks of 16 KiB is 16 chunks with a pause between them, so the client has the
  // chance to report progress more than once.
  server.handle("/pack.zip", [content](const FakeRequest&) {
    FakeReply reply = FakeReply::text(200, content);
    reply.chunkBytes = 16 * 1024;
    reply.chunkDelaySeconds = 0.01;
    return reply;
  });
  // Only the outer folder exists, so the download has to make nested/dir itself.
  const fs::path target = folder / "nested" / "dir" / "pack.zip";

  const HttpResponse response = download("/pack.zip", target);

  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.status, 200);
  // Comparing digests keeps a failure message to 32 characters instead of the whole content.
  EXPECT_EQ(md5Hex(readFile(target)), md5Hex(content));
  EXPECT_FALSE(hasTemporary(target));
  ASSERT_GE(progress.size(), 2u);
  // The full size is known from the first report on, and each report must bring new bytes: the
  // same count twice would fail.
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i].total, content.size());
    if (i > 0) {
      EXPECT_GT(progress[i].received, progress[i - 1].received);
    }
  }
  EXPECT_EQ(progress.back().received, content.size());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("X-Client"), "test");
}

TEST_F(HttpDownloadTest, OnlySuccessStatusesReplaceTheTarget) {
  // The second value says whether the reply's body should take the target's place. Among these
  // only 200 and 206 do, and the redirect is handed back as it is, not followed.
  const std::vector<std::pair<int, bool>> cases = {
      {200, true}, {206, true}, {302, false}, {404, false}, {500, false}};
  for (const auto& [status, placed] : cases) {
    SCOPED_TRACE(status);
    const fs::path target = folder / ("file" + std::to_string(status));
    writeFile(target, "old");
    server.handle("/file", [status = status](const FakeRequest&) {
      return FakeReply::text(status, "new");
    });

    const HttpResponse response = download("/file", target);

    // ok means that a whole reply came, whatever its status, so a 404 is ok here too and callers
    // have to look at the status as well.
    EXPECT_TRUE(response.ok);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(readFile(target), placed ? "new" : "old");
    EXPECT_FALSE(hasTemporary(target));
  }
}

TEST_F(HttpDownloadTest, FailedDownloadLeavesTheTargetAsItWas) {
  const std::string content(5000, 'n');
  // Both replies announce 5000 bytes and send 1000: one then closes the connection, the other
  // keeps it open and silent.
  FakeReply cutOff = FakeReply::text(200, content);
  cutOff.dropAfterBytes = 1000;
  FakeReply stalls = FakeReply::text(200, content);
  stalls.stallAfterBytes = 1000;
  // Without a length the client can't know beforehand that the reply is too long. It finds out
  // only when more than the 2000 bytes allowed have come.
  FakeReply unannounced = FakeReply::text(200, content);
  unannounced.omitContentLength = true;
  DownloadOptions limited;
  limited.maxBytes = 2000;
  DownloadOptions shortIdle;
  shortIdle.idleTimeout = engine::net::Milliseconds(300);
  struct Case {
    const char* name;
    FakeReply reply;
    DownloadOptions options;
    int code;
  };
  const std::vector<Case> cases = {
      {"connection cut", cutOff, {}, CURLE_PARTIAL_FILE},
      {"stalled past the idle limit", stalls, shortIdle, CURLE_OPERATION_TIMEDOUT},
      {"announced size over the limit", FakeReply::text(200, content), limited,
       CURLE_FILESIZE_EXCEEDED},
      {"grows past the limit", unannounced, limited, CURLE_FILESIZE_EXCEEDED},
  };
  const fs::path target = folder / "kept.bin";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old content is written again for each case, so each is checked against a target that was
    // there before.
    writeFile(target, "old");
    server.handle("/file", [reply = c.reply](const FakeRequest&) { return reply; });

    const HttpResponse response = download("/file", target, c.options);

    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.curlCode, c.code) << response.error;
    // The server did send status 200, but a download that fails part way reports 0.
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_FALSE(hasTemporary(target));
  }
}

TEST_F(HttpDownloadTest, SlowButSteadyDownloadOutlastsTheRequestTimeOut) {
  auto options = trusting(server);
  // 1000 bytes in chunks of 100, 0.08 seconds apart, take about 0.8 seconds. That is well over
  // this 300 ms limit, so the download passes only if the limit isn't applied to it.
  options.timeout = engine::net::Milliseconds(300);
  HttpClient http(options);
  server.handle("/slow", [](const FakeRequest&) {
    FakeReply reply = FakeReply::text(200, std::string(1000, 's'));
    reply.chunkBytes = 100;
    reply.chunkDelaySeconds = 0.08;
    return reply;
  });
  DownloadOptions idle;
  // In 400 ms about five chunks come, some 500 bytes, where 100 bytes a second asks for only 40.
  // The idle rule is therefore met throughout.
  idle.idleTimeout = engine::net::Milliseconds(400);
  idle.minBytesPerSecond = 100;

  const HttpResponse response = download(http, "/slow", folder / "slow.bin", idle);

  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(fs::file_size(folder / "slow.bin"), 1000u);
}

// A byte now and then resets no clock: too little over a whole idle time fails.
TEST_F(HttpDownloadTest, ATrickleFailsLikeSilence) {
  server.handle("/trickle", [](const FakeRequest&) {
    FakeReply reply = FakeReply::text(200, std::string(5000, 't'));
    // One byte each 0.05 seconds is 20 bytes a second, or about 6 in the idle time of 300 ms. The
    // minimum of 1024 a second asks for about 307.
    reply.chunkBytes = 1;
    reply.chunkDelaySeconds = 0.05;
    return reply;
  });
  DownloadOptions options;
  options.idleTimeout = engine::net::Milliseconds(300);
  options.minBytesPerSecond = 1024;
  const fs::path target = folder / "trickle.bin";
  const HttpResponse response = download("/trickle", target, options);
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.curlCode, CURLE_OPERATION_TIMEDOUT);
  // Silence and a trickle share one curl code, so the message is what shows that the speed rule
  // ended this download.
  EXPECT_NE(response.error.find("bytes a second"), std::string::npos) << response.error;
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(hasTemporary(target));
  server.releaseStalled();
}

// The temporary name is short, so a target whose own name is as long as a
// file name may be still downloads.
TEST_F(HttpDownloadTest, ATargetWithALongestNameDownloads) {
  // 255 bytes is the usual limit for a file name on Linux. Adding ".part" to this one would make
  // 260 and the temporary file could not be opened.
  const std::string name(255, 'n');
  server.handle("/long", [](const FakeRequest&) { return FakeReply::text(200, "long"); });
  const HttpResponse response = download("/long", folder / name);
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(readFile(folder / name), "long");
  EXPECT_FALSE(hasTemporary(folder / name));
}

TEST_F(HttpDownloadTest, CancelledDownloadLeavesNoFile) {
  server.handle("/stall", [](const FakeRequest&) {
    FakeReply reply = FakeReply::text(200, std::string(5000, 'x'));
    // The reply stops at 1000 of 5000 bytes, so there is progress to see but no completion before
    // the cancel.
    reply.stallAfterBytes = 1000;
    return reply;
  });
  for (const bool fromProgress : {false, true}) {
    SCOPED_TRACE(fromProgress ? "cancelled by its progress callback" : "cancelled after progress");
    const fs::path target = folder / "cancelled.bin";
    bool done = false;
    engine::net::RequestId id = 0;
    std::uint64_t received = 0;
    // The progress callback reads id by reference, as the number is known only once download() has
    // returned. Progress comes later, during a poll.
    id = client.download(
        server.url("/stall"), target, {},
        [&](std::uint64_t got, std::uint64_t) {
          if (fromProgress) {
            EXPECT_TRUE(client.cancel(id));
          }
          received = got;  // the callback goes on after cancelling its own download
        },
        [&](const HttpResponse&) { done = true; });
    EXPECT_TRUE(pollUntil(client, [&] { return received > 0; }));
    // A download in flight must have its temporary file. One cancelled by its own callback may
    // have removed it already, so nothing is asked of that case.
    EXPECT_TRUE(hasTemporary(target) || fromProgress);
    // Cancelling works once: after the callback's own cancel the id is unknown and the answer is
    // false.
    EXPECT_EQ(client.cancel(id), !fromProgress);
    // The condition is never true, so this just polls for 100 ms to give a late completion the
    // chance to show itself.
    pollUntil(client, [] { return false; }, std::chrono::milliseconds(100));

    EXPECT_FALSE(done);
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(hasTemporary(target));
  }
}

TEST_F(HttpDownloadTest, SecondDownloadToTheSameFileIsRefused) {
  server.handle("/stall", [](const FakeRequest&) {
    FakeReply reply;
    reply.stall = true;
    return reply;
  });
  const fs::path target = folder / "one.bin";
  // The first download never ends and so keeps hold of the target while the second one asks for
  // it.
  client.download(server.url("/stall"), target, {}, {}, [](const HttpResponse&) {});
  const HttpResponse second = download("/stall", target);
  EXPECT_FALSE(second.ok);
  // The refusal arrives through the ordinary completion callback, with a text that says why.
  EXPECT_NE(second.error, "");
}
