/*
 * Checks that the mixer library loads without an error, that a second call returns the same table,
 * and that four of its functions are set.
 */
#include "engine/audio/MixerLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(MixerLibrary, LoadsWithEveryFunctionTheEngineCallsAndOnlyOnce) {
  std::string error;
  const engine::MixerLibrary* first = engine::mixerLibrary(error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(engine::mixerLibrary(error), first);
  EXPECT_TRUE(first->Init && first->OpenAudio && first->PlayChannel && first->ResumeMusic);
}

}  // namespace
