// The pump's limits: one new download a frame, at most five in flight.
#include "app/utils/UpdatePump.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fs/TemporaryFolder.h"
#include "tests/support/FakeHttpsServer.h"
#include "tests/support/PollUntil.h"

namespace {

TEST(DownloadPump, StartsOneDownloadAFrameAndKeepsAtMostFiveInFlight) {
  testsupport::FakeHttpsServer server;
  std::vector<Updater::DiffEntry> entries;
  for (int i = 1; i <= 8; ++i) {
    const std::string key = std::string("f").append(std::to_string(i)).append(".txt");
    // Stalled replies keep every started download in flight, so no slot becomes free during the
    // test.
    server.handle("/up/" + key, [](const testsupport::FakeRequest&) {
      testsupport::FakeReply reply = testsupport::FakeReply::text(200, "x");
      reply.stall = true;
      return reply;
    });
    entries.push_back({key, {"00000000000000000000000000000000", 1}});
  }
  engine::fs::TemporaryFolder folder;
  engine::net::ClientOptions clientOptions;
  clientOptions.caFile = server.caFile();
  engine::net::HttpClient client(clientOptions);
  Updater::DownloadPump pump(client, {server.url("/up"), folder.path(), engine::net::Milliseconds{30'000}, 5},
                             entries, 8, {});
  pump.start();

  std::vector<std::size_t> inFlight;
  for (int frame = 0; frame < 8; ++frame) {
    pump.step();
    client.poll();
    inFlight.push_back(client.pending());
  }
  // Frames one to five add a download each; frames six to eight stay at five although three
  // entries still wait.
  EXPECT_EQ(inFlight, (std::vector<std::size_t>{1, 2, 3, 4, 5, 5, 5, 5}));
  // pending() counts on the client's side, and a request may reach the server later, so the test
  // polls until five have arrived.
  ASSERT_TRUE(testsupport::pollUntil([&] { client.poll(); }, [&] { return server.requests().size() >= 5; }));
  // Twenty more frames give a sixth request ample chance to show up.
  for (int frame = 0; frame < 20; ++frame) {
    pump.step();
    client.poll();
  }
  EXPECT_EQ(server.requests().size(), 5u) << "nothing new starts while five are in flight";
  // Lets the held replies go before the client and server are destroyed.
  server.releaseStalled();
}

}  // namespace
