#include "app/shell/OrlApp.h"
#include "compat/d3d8/DeviceGL.h"
#include "players/LevelSet.h"
#include "players/User.h"
#include "players/Users.h"
#include "tests/smoke/DesktopSetting.h"
#include "tests/smoke/SmokeServices.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/ShownPixels.h"
#include "vesk/core/Random.h"
#include "vesk/core/SingletonRegistry.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test
{
namespace
{

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Two seconds of each screen at the frame limiter's 30 frames a second.
constexpr int kFrames = 60;
constexpr uint32_t kFrameMilliseconds = 33;

// Each row of a picture as a hash: two pictures whose rows hash alike are taken for equal, and
// the rows that differ say where.
std::vector<uint64_t> RowHashes(const std::vector<uint32_t>& pixels)
{
    std::vector<uint64_t> rows;
    for (size_t row = 0; row * kWidth < pixels.size(); ++row)
    {
        uint64_t hash = 14695981039346656037u; // FNV-1a
        for (size_t i = row * kWidth; i < (row + 1) * kWidth && i < pixels.size(); ++i)
            hash = (hash ^ pixels[i]) * 1099511628211u;
        rows.push_back(hash);
    }
    return rows;
}

// What one run of the program drew, frame by frame: the rows of the back buffer and of what the
// window showed.
struct Pictures
{
    std::vector<std::vector<uint64_t>> drawn;
    std::vector<std::vector<uint64_t>> shown;
    uint64_t partlyDrawn = 0;
};

// The program from its start in a window on the X display, in a fresh folder, on the test's
// clock and seed, each frame one tick of 33 ms: the same frames each run.
class ProgramRun
{
public:
    explicit ProgramRun(bool skipUnchanged)
    {
        core::Random::Get().Seed(5);
        m_app = std::make_unique<app::OrlApp>(std::make_unique<SmokeServices>());
        m_app->Init();
        m_device = dynamic_cast<d3d8::DeviceGL*>(DesktopSetting::Renderer().GetDevice());
        if (m_device)
            m_device->SetSkippingUnchangedFrames(skipUnchanged);
    }

    ~ProgramRun()
    {
        m_app->Finish();
        m_app.reset();
        platform::Platform::Destroy();
    }

    d3d8::DeviceGL* Device() const { return m_device; }
    ScriptedMouse& Mouse() { return m_mouse; }

    // One tick, its pictures kept when asked to.
    void Frame(Pictures* pictures)
    {
        m_clock.Advance(kFrameMilliseconds);
        m_app->Tick();
        if (!pictures)
            return;
        pictures->drawn.push_back(RowHashes(m_device->ReadBackBuffer()));
        pictures->shown.push_back(
            RowHashes(ShownPixels(m_setting.Platform()->GetWindow(), kWidth, kHeight)));
    }

private:
    DesktopSetting m_setting;
    FakeClock m_clock{1000000};
    ScriptedMouse m_mouse;
    ScriptedKeyboard m_keyboard;
    d3d8::DeviceGL* m_device = nullptr;
    std::unique_ptr<app::OrlApp> m_app;
};

// The main menu with its drifting particles, then a game in play with its turning balls and the
// pointer passing over the board.
Pictures Play(bool skipUnchanged)
{
    Pictures pictures;
    {
        ProgramRun run(skipUnchanged);
        if (!run.Device())
            return pictures;
        run.Frame(nullptr); // the first screen
        gui::RootWindow::Get().LoadGui("data/gui/splash/splash1.xml", true);
        const uint64_t partlyBefore = run.Device()->Counts().partlyDrawnFrames;
        for (int frame = 0; frame < kFrames; ++frame)
            run.Frame(&pictures);
        players::Users::Get().Add(core::make_ptr<players::User>("Frames"));
        players::LevelSet::Get().Load("data/levels/classic.xml");
        gui::RootWindow::Get().LoadGui("data/gui/game.xml", true);
        for (int frame = 0; frame < kFrames; ++frame)
        {
            run.Mouse().MoveTo(60 + frame * 7, 120 + frame * 5);
            run.Frame(&pictures);
        }
        pictures.partlyDrawn = run.Device()->Counts().partlyDrawnFrames - partlyBefore;
    }
    core::SingletonRegistry::DestroyAll(); // the next run starts from fresh services
    return pictures;
}

// The rows of frame at which two runs' pictures differ, as "first-last".
std::string Differing(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b)
{
    size_t first = a.size(), last = 0;
    for (size_t row = 0; row < a.size() && row < b.size(); ++row)
        if (a[row] != b[row])
        {
            first = std::min(first, row);
            last = row;
        }
    return first == a.size() ? "" : std::to_string(first) + "-" + std::to_string(last);
}

// The program in a window on the X display.
class PartialFrames : public DisplayTest
{
};

// A frame drawn only where it changed, or left out when unchanged, leaves the back buffer and
// the window as the same frame drawn whole: no stale or cut strip.
TEST_F(PartialFrames, EqualTheSameFramesDrawnWhole)
{
    const Pictures whole = Play(false);
    const Pictures partly = Play(true);
    ASSERT_EQ(whole.drawn.size(), size_t{2 * kFrames}) << "no OpenGL device";
    ASSERT_EQ(partly.drawn.size(), whole.drawn.size());
    EXPECT_EQ(whole.partlyDrawn, 0u);
    EXPECT_GT(partly.partlyDrawn, 0u) << "no frame was drawn in part";
    for (size_t frame = 0; frame < whole.drawn.size(); ++frame)
    {
        const char* screen = frame < kFrames ? "menu" : "game";
        EXPECT_EQ(Differing(partly.drawn[frame], whole.drawn[frame]), "")
            << screen << " frame " << frame % kFrames << ": rows of the back buffer differ";
        EXPECT_EQ(Differing(partly.shown[frame], whole.shown[frame]), "")
            << screen << " frame " << frame % kFrames << ": rows the window shows differ";
    }
}

} // namespace
} // namespace test
