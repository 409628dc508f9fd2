/*
 * Checks the application's frame loop: the order of work inside one Tick, how long it sleeps in
 * and out of the foreground, its reactions to focus and display changes, and the play, exit and
 * other_games commands. The Journal classes and the clock hooks all append to the shared
 * g_journal, so one vector records how input, clock, update and drawing interleave. The fixture
 * writes the logo screens before each test so Start always has a first screen, and its destructor
 * clears the journal for the next test.
 */
#include "tests/app/shell/AppFixture.h"
#include "tests/support/ImageOf.h"
#include "vesk/core/Clock.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/Window.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/platform/Platform.h"

#include <tinyxml.h>

#include <string>
#include <vector>

namespace test
{
namespace
{

// Shared by every journal class and clock hook below; cleared by ~Tick.
std::vector<std::string> g_journal;

// A window that writes its updates and draws into the journal.
class JournalWindow final : public gui::Window
{
public:
    using Window::Window;
    static core::ptr<gui::Window> Create(const TiXmlElement* element)
    {
        return core::make_ptr<JournalWindow>(element);
    }
    void Update() override { g_journal.push_back("update"); }
    void Draw() override { g_journal.push_back("draw"); }
};

// A renderer that writes its frames into the journal.
class JournalRender final : public RecordingRender
{
public:
    // Built with Install::No; the order test installs it itself with SetImplementation and removes
    // it at the end.
    JournalRender() : RecordingRender(Install::No) {}
    void BeginFrame() override
    {
        g_journal.push_back("BeginFrame");
        RecordingRender::BeginFrame();
    }
    void EndFrame() override
    {
        g_journal.push_back("EndFrame");
        RecordingRender::EndFrame();
    }
};

// A mouse that writes its polls into the journal.
class JournalMouse final : public ScriptedMouse
{
public:
    void Update() override { g_journal.push_back("mouse"); }
};

class Tick : public AppFixture
{
protected:
    Tick() { WriteLogoScreens(); }
    ~Tick() override { g_journal.clear(); }

    // Runs the named command.
    static void Run(const std::string& command)
    {
        // A failed ASSERT_TRUE here returns only from Run, not from the calling test.
        const core::ptr<core::Functor> functor = core::FunctorRegistry::Get().Create(command);
        ASSERT_TRUE(functor) << command;
        functor->Call();
    }
};

TEST_F(Tick, PollsAdvancesPacesUpdatesAndDrawsInThisOrder)
{
    JournalRender render;
    render::Render::Get().SetImplementation(&render);
    JournalMouse mouse;
    app::OrlApp& app = Start();
    gui::WindowFactory::Get().Register("journal", &JournalWindow::Create);
    WriteScreen("journal", "<journal id=\"j\" left=\"0\" top=\"0\" right=\"9\" bottom=\"9\"/>");
    gui::RootWindow::Get().LoadGui("data/gui/journal.xml", true);
    // Both hooks journal their use, and the sleeper advances the fake clock by what it was asked
    // for, so time only moves when the loop sleeps.
    core::Clock::SetTimeSource(
        [this]
        {
            g_journal.push_back("time");
            return m_clock.Now();
        });
    core::Clock::SetSleeper(
        [this](uint32_t milliseconds)
        {
            g_journal.push_back("sleep " + std::to_string(milliseconds));
            m_clock.Advance(milliseconds);
        });
    // The first tick's entries are discarded so the check covers a steady-state tick only.
    app.Tick();
    g_journal.clear();

    app.Tick();

    // Input is polled first and the clock is read twice. Since no time passed, the loop sleeps the
    // full 10 ms period before updating and drawing.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"mouse", "time", "time", "sleep 10", "update",
                                                   "BeginFrame", "draw", "EndFrame"}));
    render::Render::Get().SetImplementation(static_cast<render::IRender*>(nullptr));
}

TEST_F(Tick, FramesAtTenMillisecondsInTheForegroundAndSixtySixBehind)
{
    app::OrlApp& app = Start();
    app.Tick();
    // Sleeps from the first tick are dropped so the list below starts with the second.
    m_clock.ClearSleeps();

    app.Tick();
    m_clock.Advance(2);
    app.Tick();
    app.OnDeactivate();
    app.Tick();
    app.Tick();

    // With no time passed the first tick sleeps 10 ms, and after 2 ms pass the next sleeps 10 - 2
    // = 8. After deactivation each tick sleeps the full 66.
    EXPECT_EQ(m_clock.Sleeps(), (std::vector<uint32_t>{10, 8, 66, 66}));
}

TEST_F(Tick, LosingAndRegainingTheForegroundPausesSoundAndTellsTheScreen)
{
    // The screen's on_activate and on_deactivate handlers run script code named activate and
    // deactivate, which the script fake records as evaluations.
    WriteScreen("logo_loaded", "<container id=\"c\"/><handlers>"
                               "<handler name=\"on_activate\" code=\"activate\"/>"
                               "<handler name=\"on_deactivate\" code=\"deactivate\"/></handlers>");
    m_platform->m_activateOnCreate = true;
    app::OrlApp& app = Start();
    // Startup's audio and script calls are cleared so only the focus changes are seen.
    m_audio->m_calls.clear();
    m_script.Clear();

    m_platform->SetActive(false);
    EXPECT_EQ(app.GetPeriod(), 66u);
    m_platform->SetActive(true);
    EXPECT_EQ(app.GetPeriod(), 10u);

    EXPECT_EQ(m_audio->m_calls, (std::vector<std::string>{"Pause true", "Pause false"}));
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval deactivate", "Eval activate"}));
}

TEST_F(Tick, DisplayChangeSetsTheCursorAgain)
{
    m_dir.Write("data/gfx/mouse/cursor1.png", PngOf(8, 8));
    app::OrlApp& app = Start();
    // The hardware cursor is switched off first so the check below shows OnDisplayChange turning
    // it back on.
    platform::Platform::Get().SetHardwareCursor(false);

    app.OnDisplayChange();

    // Exactly one more SetCursor call is expected, carrying the same texture as at start.
    ASSERT_EQ(m_render.Count("SetCursor"), 2);
    EXPECT_TRUE(m_render.Last("SetCursor").texture);
    EXPECT_EQ(m_render.Last("SetCursor").texture, m_render.Calls("SetCursor").front().texture)
        << "the cursor of the start";
    EXPECT_TRUE(platform::Platform::Get().GetHardwareCursor());
}

TEST_F(Tick, ExitFromAClickHandlerLetsThatTickDrawAndEndsTheLoop)
{
    WriteScreen("logo_loaded", "<clickable id=\"b\" left=\"0\" top=\"0\" right=\"100\" "
                               "bottom=\"100\"/>");
    m_script.On("exit_now", [] { Run("exit"); });
    app::OrlApp& app = Start();
    gui::RootWindow::Get().FindWindow("b")->SetHandlerCode("on_click", "exit_now");
    // The press lands inside the 0..100 clickable. It is polled by the first tick and the release
    // by the second, and the render calls are cleared between them, so the counts below cover the
    // second tick only.
    m_mouse.MoveTo(50, 50);
    m_mouse.Press(0);
    app.Tick();
    m_mouse.Release(0);
    m_render.ClearCalls();

    app.Tick();

    // The exit stops the loop, but the tick that ran it still renders one full frame.
    EXPECT_FALSE(app.IsRunning());
    EXPECT_EQ(m_render.Names().back(), "EndFrame");
    EXPECT_EQ(m_render.Count("BeginFrame"), 1);
}

TEST_F(Tick, CloseMessageIsStillFollowedByItsTick)
{
    // The app is stored in m_app so the fixture owns it; the test expects one frame more than
    // m_maxTicks, the tick that follows the close message.
    app::OrlApp& app = *(m_app = MakeApp());
    m_platform->m_maxTicks = 2;

    platform::Platform::Get().Run(&app);

    EXPECT_FALSE(app.IsRunning());
    EXPECT_EQ(m_render.Count("EndFrame"), 3);
}

TEST_F(Tick, PlayShowsTheFirstSplashScreenAlone)
{
    WriteScreen("splash/splash1", "<container id=\"splash\"/>");
    Start();
    WriteScreen("game");
    // The game screen is loaded first so the check shows play leaving only the first splash
    // screen.
    gui::RootWindow::Get().LoadGui("data/gui/game.xml", false);

    Run("play");

    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"splash"}));
}

TEST_F(Tick, OtherGamesOpensTheJumpPageEachTimeAndTheGameGoesOn)
{
    app::OrlApp& app = Start();
    app.SetJumpSite("https://example.org");

    Run("other_games");
    Run("other_games");

    // Each call opens the page again, built as the site followed by a fixed path, and the app
    // keeps running.
    EXPECT_EQ(m_platform->m_pages,
              (std::vector<std::string>{"https://example.org/jump/from/vivazarudiza",
                                        "https://example.org/jump/from/vivazarudiza"}));
    EXPECT_TRUE(app.IsRunning());
}

TEST_F(Tick, WithoutASiteNoPageOpens)
{
    app::OrlApp& app = Start();
    app.SetJumpSite("");

    Run("other_games");
    app.Finish();

    // With an empty site the jump page is empty, and neither the command nor Finish opens
    // anything.
    EXPECT_EQ(app.JumpPage(), "");
    EXPECT_TRUE(m_platform->m_pages.empty());
}

TEST_F(Tick, FinishOpensTheJumpPageOnceAfterTheRun)
{
    app::OrlApp& app = *(m_app = MakeApp());
    app.SetJumpSite("http://example.org");
    // With m_maxTicks at 0 the page is expected exactly once, from Finish after Run.
    m_platform->m_maxTicks = 0;

    platform::Platform::Get().Run(&app);
    app.Finish();

    EXPECT_EQ(m_platform->m_pages,
              (std::vector<std::string>{"http://example.org/jump/from/vivazarudiza"}));
}

TEST_F(Tick, CommandsDieWithTheirApplication)
{
    Start();

    // Destroying the app must unregister every command it registered.
    m_app.reset();

    for (const char* name : {"play", "preload", "exit", "other_games"})
        EXPECT_FALSE(Runnable(name)) << name;
}

} // namespace
} // namespace test
