// A screen file loaded into the root window (its windows, handlers, includes of itself, creation
// animations and styles), then run for a few frames of a pointer sweeping over it with button 0
// going down and up, drawn on the fake renderer, pushed, reloaded over itself and popped. The
// handlers run on the game's script engine, as in the game.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FakeTime.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/input/IMouse.h"
#include "vesk/input/Mouse.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"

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

// A handler may run any code: the mutations must not reach past the process (commands, files,
// signals, exits, sleeps) nor the players' stores and the desktop.
constexpr const char* kFence = R"(
[:system, :exec, :spawn, :fork, :`, :exit, :exit!, :abort, :sleep, :open, :syscall, :trap,
 :at_exit, :require, :require_relative, :load, :autoload, :select, :gets, :readline, :readlines,
 :user_add, :user_delete, :user_select, :seluser_set_option, :change_levelset, :call_functor,
 :video_set_fullscreen].each do |name|
  [Kernel, Kernel.singleton_class, Object].each do |owner|
    begin
      owner.send(:undef_method, name)
    rescue NameError
    end
  end
end
IO.singleton_class.instance_methods(false).each { |name| IO.singleton_class.send(:undef_method, name) }
[:File, :Dir, :Process, :ObjectSpace, :Signal, :FileTest].each do |name|
  Object.send(:remove_const, name) if Object.const_defined?(name)
end
)";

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
    script::Engine::Get().SetImplementation(std::make_unique<script::EngineRuby>());
    script::Engine::Get().Eval(kFence);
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
