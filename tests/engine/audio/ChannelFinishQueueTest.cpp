/*
 * Tests how owners of finished mixer channels reach the main thread. assign() ties a sound id to a
 * channel, channelFinished() queues that id from another thread, and takeFinished() hands over the
 * queue and empties it. The second test lets finishing and taking overlap.
 */
#include "engine/audio/ChannelFinishQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

TEST(ChannelFinishQueue, HandsOwnersOfFinishedChannelsToTheMainThread) {
  engine::ChannelFinishQueue queue;
  queue.resize(4);
  queue.assign(0, 7);
  queue.assign(2, 9);

  std::thread mixer([&] {
    queue.channelFinished(2);
    queue.channelFinished(2);   // reported twice: the owner is queued once
    queue.channelFinished(1);   // no owner
    queue.channelFinished(-1);  // out of range
    queue.channelFinished(40);
  });
  mixer.join();
  EXPECT_EQ(queue.takeFinished(), (std::vector<engine::SoundId>{9}));
  EXPECT_TRUE(queue.takeFinished().empty());

  queue.assign(2, 11);  // the freed channel gets a new owner
  queue.channelFinished(2);
  queue.channelFinished(0);
  // Ids come in the order of finishing, not of channels; channel 0 still had its first owner, 7.
  EXPECT_EQ(queue.takeFinished(), (std::vector<engine::SoundId>{11, 7}));
}

TEST(ChannelFinishQueue, LosesNoFinishUnderConcurrentUse) {
  constexpr int kRounds = 2000;
  engine::ChannelFinishQueue queue;
  queue.resize(1);
  std::vector<engine::SoundId> taken;
  for (int round = 1; round <= kRounds; ++round) {
    queue.assign(0, round);
    std::thread mixer([&] { queue.channelFinished(0); });
    // This races with the thread, so an id may come out now or in a later take. The join keeps the
    // channel from being reassigned before its finish is recorded.
    auto part = queue.takeFinished();
    taken.insert(taken.end(), part.begin(), part.end());
    mixer.join();
  }
  auto rest = queue.takeFinished();
  taken.insert(taken.end(), rest.begin(), rest.end());
  ASSERT_EQ(taken.size(), static_cast<std::size_t>(kRounds));
  EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
}

}  // namespace
