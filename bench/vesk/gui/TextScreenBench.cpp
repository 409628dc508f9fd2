/*
 * Benchmarks one frame of a screen loaded from XML written into a temporary working directory: a
 * bitmap font and 120 value-bound text and number windows. Each iteration rewrites every bound
 * value in the Context, advances a fake clock by 10 ms, updates the engine clock and draws the
 * root against a recording renderer, whose DrawVertexBuffer calls are counted untimed. The
 * singletons the run fills are destroyed at the end so later benchmarks start empty.
 */
#include "tests/support/FakeClock.h"
#include "tests/support/ImageOf.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/TextureCache.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace
{

constexpr int kTexts = 100;
constexpr int kNumbers = 20;

// A bitmap font of the digits and the letters a to z, 10 wide and 20 high each.
void WriteFont(const test::TempDir& dir)
{
    dir.Write("bench.png", test::PngOf(256, 64));
    std::string chars;
    auto add = [&chars](char first, char last)
    {
        // All glyphs share x 0, y 0 of the 256 by 64 image; int{c} writes the character code as
        // the id, so '0' becomes 48.
        for (char c = first; c <= last; ++c)
            chars += "<char id=\"" + std::to_string(int{c}) +
                     R"(" x="0" y="0" width="10" height="20" xadvance="10"/>)";
    };
    add('0', '9');
    add('a', 'z');
    dir.Write("bench.xml",
              R"(<?xml version="1.0"?><font filename="bench.png">)" + chars + "</font>");
}

// 100 text labels and 20 counting numbers, each bound to its own key.
void WriteScreen(const test::TempDir& dir)
{
    std::string windows;
    // Four labels per row, 200 apart, rows 22 apart: label 9 sits at x 200, y 44.
    for (int i = 0; i < kTexts; ++i)
        windows += R"(<text font="bench.xml" value_key="t)" + std::to_string(i) + R"(" x=")" +
                   std::to_string(i % 4 * 200) + R"(" y=")" + std::to_string(i / 4 * 22) + "\"/>";
    for (int i = 0; i < kNumbers; ++i)
        windows += R"(<number font="bench.xml" align="right" value_key="n)" + std::to_string(i) +
                   R"(" x="790" y=")" + std::to_string(i * 25) + "\"/>";
    dir.Write("screen.xml", "<gui>" + windows + "</gui>");
}

// Every bound value changes, 10 ms of frame clock pass, the tree is drawn: each label is made
// anew and each number counts a step.
void WriteValues(uint32_t frame)
{
    core::Context& context = core::Context::Get();
    for (int i = 0; i < kTexts; ++i)
        context.Set("t" + std::to_string(i),
                    core::Value("score " + std::to_string(frame * 13u + static_cast<uint32_t>(i))));
    for (int i = 0; i < kNumbers; ++i)
        context.Set("n" + std::to_string(i), core::Value(frame * 1000u + static_cast<uint32_t>(i)));
}

void TextScreenFrame(benchmark::State& state)
{
    test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    WriteFont(dir);
    WriteScreen(dir);
    test::FakeClock clock;
    test::RecordingRender render;
    // Destroying the root and the factory before registering makes the window types and tree fresh
    // for this run, whatever an earlier benchmark left.
    gui::RootWindow::Destroy();
    gui::WindowFactory::Destroy();
    gui::RegisterWindowTypes();
    gui::RootWindow& root = gui::RootWindow::Get();
    root.LoadGui("screen.xml", true);
    uint32_t frame = 1;
    int64_t labels = 0;
    for (auto _ : state)
    {
        WriteValues(frame++);
        clock.Advance(10);
        core::Clock::Get().Update();
        root.Draw();
        state.PauseTiming();
        labels += render.Count("DrawVertexBuffer");
        render.ClearCalls();
        state.ResumeTiming();
    }
    state.counters["labels_per_frame"] =
        benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kAvgIterations);
    gui::RootWindow::Destroy();
    gui::WindowFactory::Destroy();
    render::FontCache::Destroy();
    render::TextureCache::Destroy();
    io::XmlCache::Destroy();
    io::Loader::Destroy();
    core::Context::Destroy();
}
BENCHMARK(TextScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
