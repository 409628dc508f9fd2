/*
 * Tests the platform facade, a process-wide object reached through Platform::Get(), which forwards
 * sleep, window, icon, title, path and run calls to one installed implementation and gives neutral
 * results when none is installed. WatchedPlatform flips a caller's flag in its destructor, which
 * lets the tests check ownership: the facade keeps the first implementation, destroys a refused
 * one, hands one back on release and destroys the kept one on Destroy(). ScopedFakePlatform
 * installs a recording fake for the forwarding tests. TestApplication records the order of its
 * hooks, so whole call lists from the facade's Run and from Application's own loop can be
 * compared.
 */
#include "vesk/platform/Platform.h"

#include "tests/support/FakePlatform.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/support/TestApplication.h"
#include "vesk/platform/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// A platform whose destruction the test can see.
class WatchedPlatform : public test::FakePlatform
{
public:
    // Holds a reference to the caller's flag, so the flag must outlive this platform; every test
    // here declares the flag before the platform is made.
    explicit WatchedPlatform(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedPlatform() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

// The facade as each test finds it: nothing installed.
using EmptyFacade = testing::Test;
} // namespace

// With nothing installed every call returns at once, Run never touches the application, the user
// data path is the folder under "./" and there is no window.
TEST_F(EmptyFacade, DoesNothingAndGivesNeutralResults)
{
    platform::Platform& facade = platform::Platform::Get();
    EXPECT_FALSE(facade.HasImplementation());
    facade.Sleep(100000); // returns at once
    facade.CreateWindow(800, 600, 32, false);
    facade.SetFullscreen(true);
    facade.CloseWindow();
    facade.SetIcon("icon.ico");
    facade.SetTitle("title");
    test::TestApplication app;
    facade.Run(&app);
    EXPECT_TRUE(app.m_calls.empty());
    // The folder name is appended to "./" as given: "Saves" gives "./Saves" with no trailing
    // slash, and an empty name gives "./".
    EXPECT_EQ(facade.GetUserDataPath(0, "Saves"), "./Saves");
    EXPECT_EQ(facade.GetUserDataPath(1, ""), "./");
    EXPECT_EQ(facade.GetWindow(), nullptr);
}

TEST_F(EmptyFacade, FirstImplementationStaysInstalledAndIsOwned)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    // The raw pointer is taken before the move, because first is empty afterwards.
    auto first = std::make_unique<WatchedPlatform>(firstDestroyed);
    platform::IPlatform* installed = first.get();
    // Only the first install succeeds; the facade still takes the refused object and destroys it,
    // as secondDestroyed shows below.
    EXPECT_TRUE(platform::Platform::Get().SetImplementation(std::move(first)));
    EXPECT_FALSE(platform::Platform::Get().SetImplementation(
        std::make_unique<WatchedPlatform>(secondDestroyed)));
    EXPECT_EQ(&platform::Platform::Get().GetImplementation(), installed);
    EXPECT_TRUE(secondDestroyed); // the refused one does not leak
    EXPECT_FALSE(firstDestroyed);
    // Destroy() tears down the facade and, with it, the implementation it owns.
    platform::Platform::Destroy();
    EXPECT_TRUE(firstDestroyed);
}

TEST_F(EmptyFacade, NullImplementationInstallsNothing)
{
    // A null pointer is refused and leaves the facade empty.
    EXPECT_FALSE(platform::Platform::Get().SetImplementation(nullptr));
    EXPECT_FALSE(platform::Platform::Get().HasImplementation());
}

TEST_F(EmptyFacade, ReleasedImplementationIsHandedBackAndAnotherMayFollow)
{
    bool firstDestroyed = false;
    platform::Platform::Get().SetImplementation(std::make_unique<WatchedPlatform>(firstDestroyed));
    // Release passes ownership to the caller without destroying the object and empties the facade,
    // which then accepts a new implementation.
    std::unique_ptr<platform::IPlatform> released =
        platform::Platform::Get().ReleaseImplementation();
    EXPECT_NE(released, nullptr);
    EXPECT_FALSE(firstDestroyed);
    EXPECT_FALSE(platform::Platform::Get().HasImplementation());
    bool secondDestroyed = false;
    EXPECT_TRUE(platform::Platform::Get().SetImplementation(
        std::make_unique<WatchedPlatform>(secondDestroyed)));
}

TEST(Platform, ForwardsEveryOperation)
{
    test::ScopedFakePlatform fake;
    platform::Platform& facade = platform::Platform::Get();
    // The facade hands out the very object the scoped fake installed.
    EXPECT_EQ(&facade.GetImplementation(), fake.Get());

    facade.Sleep(12);
    facade.CreateWindow(800, 600, 32, true);
    facade.SetFullscreen(false);
    facade.CloseWindow();
    facade.SetIcon("data/icon.ico");
    facade.SetTitle("Orlanda");
    EXPECT_EQ(fake->m_sleeps, std::vector<int>{12});
    EXPECT_TRUE(fake->m_windowCreated);
    EXPECT_EQ(fake->m_width, 800);
    EXPECT_EQ(fake->m_height, 600);
    EXPECT_EQ(fake->m_bpp, 32);
    // CreateWindow asked for full screen, but the fake holds the later SetFullscreen(false), so
    // the last call wins.
    EXPECT_FALSE(fake->m_fullscreen);
    EXPECT_EQ(fake->m_closeCount, 1);
    EXPECT_EQ(fake->m_icon, "data/icon.ico");
    EXPECT_EQ(fake->m_title, "Orlanda");
    // The fake's own path rule, with its trailing slash, shows that the call went through and did
    // not use the facade's fallback.
    EXPECT_EQ(facade.GetUserDataPath(0, "Saves"), "fake/Saves/");
}

TEST(Platform, HardwareCursorIsOnlyRemembered)
{
    test::ScopedFakePlatform fake;
    platform::Platform& facade = platform::Platform::Get();
    // The cursor flag lives in the facade: it starts false and keeps what was set, while the fake
    // records only the sleep and no window call.
    EXPECT_FALSE(facade.GetHardwareCursor());
    facade.SetHardwareCursor(true);
    EXPECT_TRUE(facade.GetHardwareCursor());
    facade.Sleep(1);
    EXPECT_EQ(fake->m_sleeps, std::vector<int>{1});
    EXPECT_FALSE(fake->m_windowCreated);
}

TEST(Platform, NewPlatformStartsWithNoInput)
{
    // A FakePlatform built directly, not installed: mouse recording is off, every button is up and
    // no characters are typed.
    test::FakePlatform fake;
    EXPECT_FALSE(fake.m_recordMouseButtons);
    for (bool down : fake.m_mouseButtons)
        EXPECT_FALSE(down);
    EXPECT_TRUE(fake.m_typedChars.empty());
}

TEST(Platform, RunThroughTheFacadeCallsInitTicksAndShutdown)
{
    test::ScopedFakePlatform fake;
    // The argument is how many ticks the application allows before it stops itself; three here
    // give three Tick calls between Init and Shutdown.
    test::TestApplication app(3);
    platform::Platform::Get().Run(&app);
    // The facade forwards Run to the implementation exactly once.
    EXPECT_EQ(fake->m_runCount, 1);
    EXPECT_EQ(app.m_calls, (Calls{"Init", "Tick", "Tick", "Tick", "Shutdown"}));
}

TEST(Platform, QuitDuringATickEndsTheRunAfterThatTick)
{
    test::ScopedFakePlatform fake;
    test::TestApplication app;
    // Count("Tick") is already 2 during the second tick, so each Tick is recorded before this
    // callback runs.
    app.m_onTick = [&app]
    {
        if (app.Count("Tick") == 2)
            app.Quit();
    };
    platform::Platform::Get().Run(&app);
    // Quit is recorded inside the second tick, and the loop then ends without a third tick.
    EXPECT_EQ(app.m_calls, (Calls{"Init", "Tick", "Tick", "Quit", "Shutdown"}));
    EXPECT_FALSE(app.IsRunning());
}

TEST(Application, TakesThePlatformInstalledAtConstruction)
{
    {
        // Inner scope, so the scoped fake is gone before the Destroy() below.
        test::ScopedFakePlatform fake;
        test::TestApplication app;
        EXPECT_EQ(app.GetPlatform(), fake.Get());
    }
    // Destroy() and then Get() give a fresh, empty facade for the next application to find.
    platform::Platform::Destroy();
    test::TestApplication without;
    EXPECT_FALSE(platform::Platform::Get().HasImplementation());
    // With nothing installed, the application is given the facade's own fallback implementation,
    // whose path rule gives "./Saves".
    EXPECT_EQ(without.GetPlatform(), &platform::Platform::Get().GetImplementation());
    EXPECT_EQ(without.GetPlatform()->GetUserDataPath(0, "Saves"), "./Saves"); // the null one
    // Resets the facade again after this test rebuilt it.
    platform::Platform::Destroy();
}

TEST(Application, RunsItsOwnLoopWithoutAPlatform)
{
    // Application::Run drives Init, the ticks and Shutdown itself, with no platform involved.
    test::TestApplication app(2);
    EXPECT_TRUE(app.IsRunning());
    app.Run();
    EXPECT_EQ(app.m_calls, (Calls{"Init", "Tick", "Tick", "Shutdown"}));
}

TEST(Application, StopBeforeRunStillInitsAndShutsDown)
{
    test::TestApplication app;
    // A stop before Run skips every Tick but not Init or Shutdown.
    app.Stop();
    app.Run();
    EXPECT_EQ(app.m_calls, (Calls{"Init", "Shutdown"}));
}

TEST(Application, BaseQuitStopsAndStaysStopped)
{
    // Quit on the base clears the running flag, a second Quit keeps it cleared, and none of the
    // other hooks set it again.
    platform::Application app;
    app.Quit();
    EXPECT_FALSE(app.IsRunning());
    app.Quit();
    EXPECT_FALSE(app.IsRunning());
    // The other hooks of the base do nothing.
    app.Init();
    app.Tick();
    app.OnActivate();
    app.OnDeactivate();
    app.OnDisplayChange();
    app.Shutdown();
    EXPECT_FALSE(app.IsRunning());
}
