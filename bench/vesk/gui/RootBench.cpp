#include "bench/vesk/gui/BenchScreen.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/input/IMouse.h"
#include "vesk/input/Mouse.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// A pointer that the benchmark moves.
class BenchMouse final : public input::IMouse
{
public:
    void Update() override {}
    int GetX() override { return x; }
    int GetY() override { return 50; }
    math::Vec2 GetPosition() override { return {static_cast<float>(x), 50.0f}; }
    bool IsButtonDown(int /*button*/) override { return false; }
    void SetPosition(int /*x*/, int /*y*/) override {}

    int x = 0;
};

// One frame of the root: the pointer sweeps across the screen, so hover changes go down three
// levels, then the whole tree updates.
void UpdateScreen(benchmark::State& state)
{
    auto owned = std::make_unique<BenchMouse>();
    BenchMouse& mouse = *owned;
    input::Mouse::Get().SetImplementation(std::move(owned));
    gui::RootWindow::Destroy();
    gui::RootWindow& root = gui::RootWindow::Get();
    bench::BuildScreen(root);
    for (auto _ : state)
    {
        mouse.x = (mouse.x + 7) % 800;
        root.Update();
    }
    gui::RootWindow::Destroy();
    input::Mouse::Destroy();
}
BENCHMARK(UpdateScreen)->Unit(benchmark::kMicrosecond);

} // namespace
