#pragma once
// The skeleton manager over the fixture armatures of tests/app/mgr/fixtures/,
// a running scene, and "mini" loaded; the search paths, the runtime's data and
// the manager are put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mgr/SkeletonAnimMgr.h"
#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/testing/Harness.h"

class SkeletonMgrFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::fs::searchPaths().roots();
    engine::fs::searchPaths().set({"tests/app/mgr/fixtures/"});
    engine::skeleton::skeletonFactory().removeAllData();
    SkeletonAnimMgr::reset();
    harness.runScene(engine::make<engine::Scene>());
    ASSERT_TRUE(SkeletonAnimMgr::loadData("mini/mini_ske.json", "mini/mini_tex.json", "mini"));
  }
  void TearDown() override {
    SkeletonAnimMgr::reset();
    engine::skeleton::skeletonFactory().removeAllData();
    engine::fs::searchPaths().set(saved_);
  }
  // A display of the armature `name` from the data of that name, on the scene.
  SkeletonAnimMgr::DisplayPtr add(const std::string& name) {
    auto display = SkeletonAnimMgr::buildArmatureDisplay(name, name);
    if (display) harness.scene()->addChild(display);
    return display;
  }

  engine::testing::Harness harness;
  std::vector<std::string> saved_;
};
