/*
 * Tests the main loop of PlatformSDL, driven by a ScriptedEvents source that a test fills before
 * calling Run. The Loop fixture installs the platform in the Platform facade. Through raw pointers
 * it then reads the platform's typed characters, button and key state, and the source's queue and
 * poll count. The tests show each pass taking at most one waiting message, handling it, and then
 * ticking the application once. Close and Quit stop the loop after that pass's tick. The signal
 * tests use the real event source, and check that Run installs and removes its handlers without
 * disturbing an ignored hang-up.
 */
#include "tests/support/FakeRenderLink.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedEvents.h"
#include "tests/support/TestApplication.h"
#include "vesk/platform/Message.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace
{
using platform::Message;
using Calls = std::vector<std::string>;

// A platform with a scripted event source, installed in a fresh facade.
class Loop : public testing::Test
{
protected:
    void SetUp() override
    {
        // Destroying the facade first lets tests that call SetUp again in a loop start with a new
        // source and platform, rather than the previous case's queue and state.
        platform::Platform::Destroy(); // the cases that set up again start afresh too
        auto events = std::make_unique<test::ScriptedEvents>();
        // The raw pointer is taken before ownership moves into PlatformSDL and on into the facade.
        // It stays valid only while the facade owns the implementation.
        m_events = events.get();
        auto sdl = std::make_unique<platform::PlatformSDL>(std::move(events));
        m_platform = sdl.get();
        platform::Platform::Get().SetImplementation(std::move(sdl));
    }

    // Runs an application that stops itself after the given number of ticks.
    test::TestApplication& Run(int ticks)
    {
        // Kept in a member so the application outlives Run and the returned reference stays
        // usable.
        m_app = std::make_unique<test::TestApplication>(ticks);
        m_platform->Run(m_app.get());
        return *m_app;
    }

    std::string Typed() const
    {
        return std::string(m_platform->m_typedChars.begin(), m_platform->m_typedChars.end());
    }

    test::ScriptedEvents* m_events = nullptr;
    platform::PlatformSDL* m_platform = nullptr;
    std::unique_ptr<test::TestApplication> m_app;
};
} // namespace

TEST_F(Loop, EveryPassTicksOnceWithOrWithoutAMessage)
{
    m_events->PushText("a");
    // One message is waiting, but three ticks still mean three polls, so a pass does not wait for
    // input.
    const test::TestApplication& app = Run(3);
    EXPECT_EQ(app.m_calls, (Calls{"Init", "Tick", "Tick", "Tick", "Shutdown"}));
    EXPECT_EQ(m_events->m_polls, 3);
}

TEST_F(Loop, TwoWaitingMessagesTakeTwoPasses)
{
    m_events->PushText("a");
    m_events->PushText("b");
    std::vector<std::string> typedAtTick;
    m_app = std::make_unique<test::TestApplication>(3);
    m_app->m_onTick = [&] { typedAtTick.push_back(Typed()); };
    m_platform->Run(m_app.get());
    // At the first tick "a" is already typed, so a pass handles its message before it ticks; "b"
    // waits for the second pass.
    EXPECT_EQ(typedAtTick, (std::vector<std::string>{"a", "ab", "ab"}));
}

TEST_F(Loop, EditingCharactersNeverReachTheQueue)
{
    for (const char* text : {"a", "\b", "\t", "\n", "\r", "\x1b", "b", "\xe9", "c\bd"})
        m_events->PushText(text);
    // Nine texts need nine passes at one message each. Backspace, tab, newline, carriage return
    // and escape are dropped, even inside "c\bd", which leaves "cd".
    Run(9);
    EXPECT_EQ(Typed(), "ab\xe9"
                       "cd");
}

TEST_F(Loop, CloseAndQuitEndTheLoopAfterThatPassTicks)
{
    for (uint32_t number : {Message::Close, Message::Quit})
    {
        SetUp();
        m_events->Push(number);
        m_events->PushText("never taken");
        // Zero ticks are requested, yet the pass that takes Close or Quit still calls Quit and
        // then Tick before Shutdown. The text behind it stays queued, which proves the loop never
        // polls again.
        const test::TestApplication& app = Run(0);
        EXPECT_EQ(app.m_calls, (Calls{"Init", "Quit", "Tick", "Shutdown"})) << number;
        EXPECT_EQ(m_events->m_queue.size(), 1u);
        EXPECT_EQ(Typed(), "");
    }
}

TEST_F(Loop, ButtonsAreRecordedOnlyWhileRecordingIsOn)
{
    const struct
    {
        uint32_t down, up;
        int button;
    } buttons[] = {
        {Message::LeftButtonDown, Message::LeftButtonUp, platform::IPlatform::MouseLeft},
        {Message::RightButtonDown, Message::RightButtonUp, platform::IPlatform::MouseRight},
        {Message::MiddleButtonDown, Message::MiddleButtonUp, platform::IPlatform::MouseMiddle},
    };
    for (const auto& b : buttons)
    {
        SetUp();
        std::vector<bool> stateAtTick;
        // The first press is handled before the first tick has turned recording on, so it is lost.
        // The second press and the release are recorded on passes two and three, giving false,
        // true, false.
        m_events->Push(b.down); // before the mouse exists: lost
        m_events->Push(b.down);
        m_events->Push(b.up);
        m_app = std::make_unique<test::TestApplication>(3);
        m_app->m_onTick = [&]
        {
            stateAtTick.push_back(m_platform->m_mouseButtons[b.button]);
            // Set after the state is read, so it only affects messages of later passes.
            m_platform->m_recordMouseButtons = true;
        };
        m_platform->Run(m_app.get());
        EXPECT_EQ(stateAtTick, (std::vector<bool>{false, true, false})) << b.button;
    }
}

TEST_F(Loop, KeysAreDownBetweenTheirDownAndUpMessages)
{
    m_events->Push(Message::KeyDown, 'A');
    m_events->Push(Message::SysKeyDown, 18);
    m_events->Push(Message::KeyUp, 'A');
    m_events->Push(Message::SysKeyUp, 18);
    m_events->Push(Message::KeyDown, 300); // no such virtual key
    std::vector<std::pair<bool, bool>> states;
    m_app = std::make_unique<test::TestApplication>(5);
    m_app->m_onTick = [&]
    { states.emplace_back(m_platform->IsKeyDown('A'), m_platform->IsKeyDown(18)); };
    m_platform->Run(m_app.get());
    // Traced per pass: A down, then Alt (18) down, then A up, then Alt up. Key 300 is out of range
    // and changes nothing.
    EXPECT_EQ(states,
              (std::vector<std::pair<bool, bool>>{
                  {true, false}, {true, true}, {false, true}, {false, false}, {false, false}}));
    EXPECT_FALSE(m_platform->IsKeyDown(-1));
    // Only keys 0 to 255 are tracked; anything outside reads as not down.
    EXPECT_FALSE(m_platform->IsKeyDown(256));
}

TEST_F(Loop, ActivationHooksRunOnlyOnAChangeOfFocus)
{
    // The platform starts inactive, so the first 1 is a change. The repeated 1 and 0 are not, and
    // only three hooks fire in five passes.
    for (uint32_t active : {1, 1, 0, 0, 1})
        m_events->Push(Message::ActivateApp, active);
    const test::TestApplication& app = Run(5);
    EXPECT_EQ(app.m_calls, (Calls{"Init", "OnActivate", "Tick", "Tick", "OnDeactivate", "Tick",
                                  "Tick", "OnActivate", "Tick", "Shutdown"}));
    EXPECT_TRUE(m_platform->IsActive());
}

TEST_F(Loop, SizeChangeIsLogged)
{
    test::LogCapture log;
    m_events->Push(Message::Size);
    Run(1);
    // Size has no effect here other than this log line.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"WM_SIZE event"}));
}

TEST_F(Loop, NoApplicationRunsNothing)
{
    m_events->PushText("a");
    // With no application, Run returns before polling the source at all.
    m_platform->Run(nullptr);
    EXPECT_EQ(m_events->m_polls, 0);
}

TEST_F(Loop, ModeSwitchTellsRendererAndApplicationOnlyOnChange)
{
    auto calls = std::make_shared<Calls>();
    m_platform->SetRenderLink(std::make_unique<test::FakeRenderLink>(calls));
    m_app = std::make_unique<test::TestApplication>(1);
    m_app->m_onTick = [&]
    {
        // The platform starts windowed, so this first call changes nothing and tells no one.
        m_platform->SetFullscreen(false); // already windowed
        m_platform->SetFullscreen(true);
        m_platform->SetFullscreen(true);
        m_platform->SetFullscreen(false);
    };
    m_platform->Run(m_app.get());
    // Only the two real changes reach the renderer and the application; the repeated true is
    // ignored.
    EXPECT_EQ(*calls, (Calls{"SetFullscreen 1", "SetFullscreen 0"}));
    EXPECT_EQ(m_app->Count("OnDisplayChange"), 2);
    EXPECT_FALSE(m_platform->IsFullscreen());
}

TEST_F(Loop, AnExposedWindowAsksTheRendererToShowItsPictureAgain)
{
    auto calls = std::make_shared<Calls>();
    m_platform->SetRenderLink(std::make_unique<test::FakeRenderLink>(calls));
    m_events->Push(Message::Paint);
    // Two passes, but only the one carrying Paint reaches the renderer.
    Run(2);
    EXPECT_EQ(*calls, (Calls{"Exposed"}));
}

TEST_F(Loop, ModeSwitchWithoutRendererOnlyTellsTheApplication)
{
    auto calls = std::make_shared<Calls>();
    // The fake link constructed with false records no call on a mode switch, yet the application
    // is still told of the change.
    m_platform->SetRenderLink(std::make_unique<test::FakeRenderLink>(calls, false));
    m_app = std::make_unique<test::TestApplication>(1);
    m_app->m_onTick = [&] { m_platform->SetFullscreen(true); };
    m_platform->Run(m_app.get());
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(m_app->Count("OnDisplayChange"), 1);
}

// The real event source, without a window: a termination signal becomes a quit message.
TEST(PlatformSDLSignals, InterruptTerminateAndHangUpQuitLikeClosingTheWindow)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        // Default construction uses the real event source; these cases never create a window.
        platform::PlatformSDL sdl;
        test::TestApplication app(5);
        app.m_onTick = [&]
        {
            // The signal is raised during the first tick. The next pass turns it into Quit and
            // still ticks once before the loop ends.
            if (app.Count("Tick") == 1)
                std::raise(signal);
        };
        sdl.Run(&app);
        EXPECT_EQ(app.m_calls, (Calls{"Init", "Tick", "Quit", "Tick", "Shutdown"})) << signal;
        struct sigaction current = {};
        sigaction(signal, nullptr, &current);
        // Run must restore the handler it replaced, so a later signal in the test process takes
        // its default action.
        EXPECT_EQ(current.sa_handler, SIG_DFL) << "the handler outlived the run";
    }
}

// Started under nohup: a hang-up neither quits nor kills the game.
TEST(PlatformSDLSignals, AnIgnoredHangUpStaysIgnored)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction previous = {};
    // The previous disposition is saved so it can be put back after the run.
    sigaction(SIGHUP, &ignore, &previous);
    platform::PlatformSDL sdl;
    test::TestApplication app(3);
    app.m_onTick = [&]
    {
        if (app.Count("Tick") == 1)
            std::raise(SIGHUP);
    };
    sdl.Run(&app);
    // The ignored hang-up never reaches the loop, so all three ticks run and Quit is never called.
    EXPECT_EQ(app.m_calls, (Calls{"Init", "Tick", "Tick", "Tick", "Shutdown"}));
    struct sigaction current = {};
    // Restores the saved disposition and reads back the one Run left in place, in a single call.
    sigaction(SIGHUP, &previous, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}
