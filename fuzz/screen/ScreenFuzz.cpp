// A screen file loaded into the root window (its windows, handlers, includes of itself, creation
// animations and styles), then run for a few frames of a pointer sweeping over it with button 0
// going down and up, drawn on the fake renderer, pushed, reloaded over itself and popped.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FakeTime.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/input/IMouse.h"
#include "vesk/input/Mouse.h"
#include "vesk/render/RenderD3D8.h"

#include <memory>

namespace
{

// Crosses the screen diagonally, pressing button 0 every other frame.
class SweepingMouse final : public input::IMouse
{
public:
    void Update() override {}
    int GetX() override { return m_step * 97 % 800; }
    int GetY() override { return m_step * 61 % 600; }
    math::Vec2 GetPosition() override
    {
        return {static_cast<float>(GetX()), static_cast<float>(GetY())};
    }
    bool IsButtonDown(int button) override { return button == 0 && m_step % 2 == 1; }
    void SetPosition(int /*x*/, int /*y*/) override {}

    void Step() { ++m_step; }

private:
    int m_step = 0;
};

SweepingMouse* g_mouse = nullptr;

void Frames(render::RenderD3D8& renderer, int count)
{
    for (int frame = 0; frame < count; ++frame)
    {
        g_mouse->Step();
        fuzz::AdvanceTime(40);
        gui::RootWindow::Get().Update();
        renderer.BeginFrame();
        gui::RootWindow::Get().Draw();
        renderer.EndFrame();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    gui::RegisterWindowTypes();
    auto mouse = std::make_unique<SweepingMouse>();
    g_mouse = mouse.get();
    input::Mouse::Get().SetImplementation(std::move(mouse));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    render::RenderD3D8& renderer = fuzz::FakeRenderer();
    const fuzz::LoaderInput input("fuzz/screen.xml", data, size);
    gui::RootWindow& root = gui::RootWindow::Get();
    root.LoadGui("fuzz/screen.xml", true);
    Frames(renderer, 4);
    root.PushState();
    root.LoadGui("fuzz/screen.xml", false);
    Frames(renderer, 2);
    root.PopState();
    Frames(renderer, 2);
    fuzz::ForgetFakeDraws();
    gui::RootWindow::Destroy();
    gui::StyleLibrary::Get().Clear();
    return 0;
}
