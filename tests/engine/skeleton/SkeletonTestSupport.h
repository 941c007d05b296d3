#pragma once
// Shared set-up of the skeleton tests: the fixture folder on the search
// paths, a fresh factory, and the tiny fixture loaded under "tiny".
#include <gtest/gtest.h>

#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/testing/Harness.h"

namespace engine::skeleton {

class SkeletonDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoots_ = fs::searchPaths().roots();
    fs::searchPaths().set({"tests/engine/skeleton/fixtures/"});
    skeletonFactory().removeAllData();
    ASSERT_TRUE(skeletonFactory().loadData("tiny/tiny_ske.json", "tiny/tiny_tex.json", "tiny").ok());
    harness.runScene(make<Scene>());
  }
  void TearDown() override {
    skeletonFactory().removeAllData();
    fs::searchPaths().set(savedRoots_);
  }
  // A display of the tiny armature, on stage.
  ArmatureDisplayPtr addTiny() {
    auto display = skeletonFactory().buildArmatureDisplay("tiny", "tiny");
    if (display) harness.scene()->addChild(display);
    return display;
  }

  testing::Harness harness;

 private:
  std::vector<std::string> savedRoots_;
};

}  // namespace engine::skeleton
