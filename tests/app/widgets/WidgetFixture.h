#pragma once
// A running scene on the harness with resources from res/ (sheets loaded
// on demand), for the spare widgets' tests.
#include <gtest/gtest.h>

#include "engine/fs/SearchPaths.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/res/"});
    scene = engine::make<engine::Scene>();
    harness.runScene(scene);
  }
  void TearDown() override {
    engine::spriteFrameCache().removeAll();
    engine::textureCache().removeAllTextures();
    engine::fs::searchPaths().set({});
  }

  // World centre of a node's content box.
  static engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2.f, s.height / 2.f});
  }

  engine::testing::Harness harness;
  engine::ScenePtr scene;
};
