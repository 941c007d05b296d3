// Requests in flight over every client: what a headless run waits for.
#include <optional>

#include "tests/engine/net/HttpTestFixture.h"

TEST_F(HttpTest, PendingInAllClientsCountsEveryLiveClient) {
  server.handle("/slow", [](const testsupport::FakeRequest&) {
    auto reply = testsupport::FakeReply::text(200, "late");
    reply.delaySeconds = 0.1;
    return reply;
  });
  EXPECT_EQ(engine::net::HttpClient::pendingInAllClients(), 0u);
  engine::net::HttpClient updater(trusting(server));
  bool appDone = false, updaterDone = false;
  client.send(get("/slow"), [&](const engine::net::HttpResponse&) { appDone = true; });
  updater.download(server.url("/slow"), ::testing::TempDir() + "pending-download", {}, {},
                   [&](const engine::net::HttpResponse&) { updaterDone = true; });
  EXPECT_EQ(engine::net::HttpClient::pendingInAllClients(), 2u);

  EXPECT_TRUE(pollUntil(client, [&] { return appDone; }));
  EXPECT_EQ(engine::net::HttpClient::pendingInAllClients(), 1u);
  EXPECT_TRUE(pollUntil(updater, [&] { return updaterDone; }));
  EXPECT_EQ(engine::net::HttpClient::pendingInAllClients(), 0u);

  {
    engine::net::HttpClient dropped(trusting(server));
    dropped.send(get("/slow"), [](const engine::net::HttpResponse&) {});
    EXPECT_EQ(engine::net::HttpClient::pendingInAllClients(), 1u);
  }
  EXPECT_EQ(engine::net::HttpClient::pendingInAllClients(), 0u);  // a destroyed client counts no more
}
