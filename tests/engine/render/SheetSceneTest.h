/*
 * Prepares the process-wide search paths, caches and director for a test and puts them back
 * afterwards. The search path has to be set before the sheet is loaded, and the renderer before
 * the scene runs.
 */
#pragma once
// A scene on the harness drawn by the recording renderer, with the fixture
// sheet ("sheet") loaded from a fresh folder.
#include <gtest/gtest.h>

#include "engine/fs/SearchPaths.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/RecordingRenderer.h"
#include "tests/engine/render/fixtures/FixtureSheet.h"

class SheetSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::fs::searchPaths().set({files.folder()});
    ASSERT_TRUE(engine::spriteFrameCache().addSpriteFramesWithFile("sheet"));
    engine::Director::instance().setRenderer(&renderer);
    scene = engine::make<engine::Scene>();
    harness.runScene(scene);
  }
  void TearDown() override {
    // The director holds a plain pointer to this fixture's renderer, so it must let go before the
    // member is destroyed.
    engine::Director::instance().setRenderer(nullptr);
    engine::spriteFrameCache().removeAll();
    engine::textureCache().removeAllTextures();
    engine::fs::searchPaths().set({});
  }

  // Members are destroyed in reverse order: the scene goes first, while the renderer, the harness
  // and the files still exist.
  fixtures::FixtureFolder files;
  engine::testing::Harness harness;
  testing_support::RecordingRenderer renderer;
  engine::ScenePtr scene;
};
