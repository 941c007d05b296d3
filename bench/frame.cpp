// Cost of one frame (scheduler, actions, visit without a drawing backend) of
// a tree of nodes that each run a repeat-forever sequence of move and scale.
#include <benchmark/benchmark.h>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

void BM_FrameOfAnimatedTree(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Director::reset();
  Director& director = Director::instance();
  auto scene = make<Scene>();
  // Groups of 20 under 100 parents: a tree, not a flat list.
  NodePtr parent;
  for (int i = 0; i < count; ++i) {
    if (i % 20 == 0) {
      parent = make<Node>();
      parent->setPosition(static_cast<float>(i % 1280), static_cast<float>(i % 800));
      scene->addChild(parent);
    }
    auto node = make<Node>();
    node->setContentSize({32, 32});
    node->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(node, i % 3);
    node->runAction(make<RepeatForever>(make<Sequence>(
        make<MoveBy>(0.5f, Vec2{40, 0}), make<ScaleTo>(0.25f, 1.5f), make<MoveBy>(0.5f, Vec2{-40, 0}),
        make<ScaleTo>(0.25f, 1.f))));
  }
  director.runWithScene(scene);
  const float dt = 1.f / 60.f;
  for (auto _ : state) {
    director.mainLoop(dt);
    benchmark::ClobberMemory();
  }
  state.counters["nodes"] = count;
  // Seconds per frame and per node.
  const auto perIteration = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
  state.counters["per_frame"] = benchmark::Counter(1, perIteration);
  state.counters["per_node"] = benchmark::Counter(count, perIteration);
  Director::reset();
}

BENCHMARK(BM_FrameOfAnimatedTree)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
