/*
 * Checks that removing skeleton data takes its displays off the scene and unloads it from the
 * runtime, and that a slot's picture can be switched by index. State lives in two places, the
 * manager's record and the runtime's factory, and reset() clears only the first, which lets the
 * tests tell them apart. The base fixture loads "mini" and SetUp() adds "own", so each test starts
 * with both.
 */
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/testing/Capture.h"

namespace {

// Fixture armatures "mini" (shared folder) and "own" (a screen's folder), each
// with the slots "body" and "socket" holding one picture.
class SkeletonDataRemovalTest : public SkeletonMgrFixture {
 protected:
  void SetUp() override {
    SkeletonMgrFixture::SetUp();
    // A fatal assertion in the base SetUp() only returns from that function, so its failure has to
    // be looked for here before going on.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SkeletonAnimMgr::loadData("screen/own/own_ske.json", "screen/own/own_tex.json", "own"));
  }
};

TEST_F(SkeletonDataRemovalTest, RemoveDataReleasesItsDisplaysAndUnloadsIt) {
  auto mini = add("mini");
  auto own = add("own");
  ASSERT_TRUE(mini && own);
  SkeletonAnimMgr::playAnimation(mini, "start1", {}, 0);
  SkeletonAnimMgr::removeData("mini");
  EXPECT_EQ(mini->getParent(), nullptr);
  EXPECT_FALSE(mini->isPlaying());
  EXPECT_EQ(own->getParent(), harness.scene()) << "other data's displays stay";
  EXPECT_FALSE(engine::skeleton::skeletonFactory().hasData("mini"));
  EXPECT_FALSE(SkeletonAnimMgr::buildArmatureDisplay("mini", "mini"));
  // The name is free again: loading it reads the files given now.
  ASSERT_TRUE(SkeletonAnimMgr::loadData("screen/own/own_ske.json", "screen/own/own_tex.json", "mini"));
  // Only the newly given files hold an armature "own", so this build proves that the old data was
  // not reused.
  EXPECT_TRUE(SkeletonAnimMgr::buildArmatureDisplay("own", "mini"));
  SkeletonAnimMgr::removeData("never-loaded");
}

TEST_F(SkeletonDataRemovalTest, RemoveAllDataAlsoUnloadsWhatAReloadForgot) {
  auto mini = add("mini");
  SkeletonAnimMgr::reset();  // the start-up reload: the runtime keeps the data
  // This works without another loadData(), from the data the runtime kept through reset().
  auto own = add("own");
  SkeletonAnimMgr::removeAllData();
  // Displays are released by the manager's record, which since reset() knows only own, while
  // unloading covers the runtime's data under both names.
  EXPECT_EQ(own->getParent(), nullptr);
  EXPECT_EQ(mini->getParent(), harness.scene()) << "the reload forgot it: not the manager's to release";
  EXPECT_FALSE(engine::skeleton::skeletonFactory().hasData("mini"));
  EXPECT_FALSE(engine::skeleton::skeletonFactory().hasData("own"));
  EXPECT_FALSE(SkeletonAnimMgr::buildArmatureDisplay("own", "own"));
  SkeletonAnimMgr::stopCurSceneAnimations();  // nothing left to stop, no fault
}

TEST_F(SkeletonDataRemovalTest, UpdateDisplayByIndexSwitchesTheSlotsPicture) {
  auto mini = add("mini");
  engine::testing::Capture capture;
  // Index -1 empties the slot. With one picture in the slot, 0 is the only index that shows
  // something and 1 is already past the end.
  SkeletonAnimMgr::updateDisplayByIndex(mini, "body", -1);
  EXPECT_EQ(mini->getSlotDisplayIndex("body"), -1);
  EXPECT_EQ(mini->getSlotDisplayNode("body"), nullptr);
  SkeletonAnimMgr::updateDisplayByIndex(mini, "body", 0);
  EXPECT_EQ(mini->getSlotDisplayIndex("body"), 0);
  EXPECT_NE(mini->getSlotDisplayNode("body"), nullptr);
  EXPECT_TRUE(capture.errors().empty());

  SkeletonAnimMgr::updateDisplayByIndex(mini, "body", 1);
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_NE(capture.errors()[0].message.find("body"), std::string::npos);
  EXPECT_EQ(mini->getSlotDisplayIndex("body"), 0) << "the slot keeps its picture";
  SkeletonAnimMgr::updateDisplayByIndex(mini, "wing", 0);
  ASSERT_EQ(capture.errors().size(), 2u);
  EXPECT_EQ(capture.errors()[1].message, "------该动画不存在插槽:wing");
  SkeletonAnimMgr::updateDisplayByIndex(nullptr, "body", 0);
  // A null display is ignored without a report, so the count stays at 2.
  EXPECT_EQ(capture.errors().size(), 2u);
}

}  // namespace
