#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Effect.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A plain tree of containers: fan-out children per node, depth levels deep.
std::unique_ptr<effects::Effect> Tree(int fanOut, int depth)
{
    auto node = std::make_unique<effects::Effect>();
    if (depth > 0)
        for (int i = 0; i < fanOut; ++i)
            node->AddChild(Tree(fanOut, depth - 1));
    return node;
}

void UpdateTree(benchmark::State& state)
{
    // Leaves are empty containers that die at once: every pass updates the whole tree and prunes
    // its leaves, so it is rebuilt (untimed) for each pass.
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<effects::Effect> root = Tree(8, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        root->UpdateAt(1000);
        benchmark::DoNotOptimize(root->IsAlive());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(UpdateTree)->Arg(2)->Arg(3)->Arg(4);

void CloneTree(benchmark::State& state)
{
    const std::unique_ptr<effects::Effect> root = Tree(8, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(root->Clone());
}
BENCHMARK(CloneTree)->Arg(2)->Arg(3);

void EvaluateKeyframes(benchmark::State& state)
{
    effects::AffineAnimation animation;
    for (uint32_t i = 0; i < static_cast<uint32_t>(state.range(0)); ++i)
    {
        effects::AffineAnimation::Key key;
        key.tm = i * 100;
        key.scale = {1.0f + 0.1f * static_cast<float>(i), 1.0f};
        key.angle = 0.05f * static_cast<float>(i);
        key.pivot = {10, 10};
        animation.AddKey(key);
    }
    effects::Transform transform;
    uint32_t elapsed = 0;
    for (auto _ : state)
    {
        animation.Evaluate(elapsed, transform);
        elapsed += 7;
        benchmark::DoNotOptimize(transform);
    }
}
BENCHMARK(EvaluateKeyframes)->Arg(2)->Arg(16);
} // namespace
