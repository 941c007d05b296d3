// Every skeleton pair shipped under res/ loads with the runtime, and every
// animation of every armature plays through to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace engine::skeleton {
namespace {

constexpr const char* kSuffix = "_ske.json";

// Paths are taken relative to res/ with forward slashes, so they resolve under the "res/" root
// that the test sets. Directory iteration has no fixed order; sorting keeps runs and their
// failures in the same sequence.
std::vector<std::string> shippedSkeletons() {
  std::vector<std::string> keys;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("res")) {
    std::string key = entry.path().lexically_relative("res").generic_string();
    if (entry.is_regular_file() && key.ends_with(kSuffix)) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(GeneratedSkeletons, EveryPairLoadsAndEveryAnimationPlaysToItsEnd) {
  auto saved = fs::searchPaths().roots();
  fs::searchPaths().set({"res/"});
  skeletonFactory().removeAllData();
  testing::Harness harness;
  harness.runScene(make<Scene>());
  testing::Capture capture;

  std::vector<std::string> keys = shippedSkeletons();
  // An empty list would skip the loop below and let the test pass without loading anything.
  EXPECT_FALSE(keys.empty());
  for (const std::string& key : keys) {
    // Cutting the nine characters of the suffix leaves the stem both files share: "a/b_ske.json"
    // gives "a/b", so the atlas is "a/b_tex.json".
    std::string stem = key.substr(0, key.size() - std::string(kSuffix).size());
    fs::Status status = skeletonFactory().loadData(key, stem + "_tex.json", key);
    ASSERT_TRUE(status.ok()) << status.error();
    for (const ArmatureData& armature : skeletonFactory().getData(key)->skeleton.armatures) {
      auto display = skeletonFactory().buildArmatureDisplay(armature.name, key);
      ASSERT_TRUE(display) << key << " " << armature.name;
      harness.scene()->addChild(display);
      EXPECT_FALSE(armature.animations.empty()) << key << " " << armature.name;
      for (const AnimationData& animation : armature.animations) {
        int ends = 0;
        int id = display->addCompleteListener([&](const std::string&) { ++ends; });
        ASSERT_TRUE(display->play(animation.name, 1));
        // Durations count frames, so 10 frames at a rate of 10 last one second. The two extra
        // harness frames keep rounding from stopping the clock just short of the end.
        harness.advance(animation.duration / armature.frameRate + 2 * testing::Harness::kFrame);
        EXPECT_EQ(ends, 1) << key << " " << armature.name << " " << animation.name;
        // The listener refers to `ends`, which dies with this pass of the loop, so it has to go
        // before the next animation plays.
        display->removeListener(id);
      }
      display->removeFromParent();
    }
  }
  EXPECT_TRUE(capture.errors().empty());
  skeletonFactory().removeAllData();
  fs::searchPaths().set(saved);
}

}  // namespace
}  // namespace engine::skeleton
