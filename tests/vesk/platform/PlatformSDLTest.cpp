/*
 * Tests PlatformSDL outside its loop: the log written at construction, the starting state, Sleep,
 * an icon and title set before any window exists, where user data folders go, and the exit taken
 * when the window system cannot start. MakePlatform gives each test a platform with a scripted
 * event source, so none of these tests reads real input. UserData points HOME at a temporary
 * folder and unsets XDG_DATA_HOME, so folder creation stays inside that folder. The death test
 * routes the log to standard error through ErrorWriter, so the expected message can be matched
 * there.
 */
#include "vesk/platform/PlatformSDL.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedEvents.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/utsname.h>

namespace
{
std::unique_ptr<platform::PlatformSDL> MakePlatform()
{
    return std::make_unique<platform::PlatformSDL>(std::make_unique<test::ScriptedEvents>());
}

// Log entries to standard error, where a death test can see them.
class ErrorWriter : public core::Log::Writer
{
public:
    // The string overload forwards to the C-string one, so both reach standard error as one line
    // each.
    void Write(const std::string& text) override { Write(text.c_str()); }
    void Write(const char* text) override { std::fprintf(stderr, "%s\n", text); }
};
} // namespace

TEST(PlatformSDL, LogsSystemAndMemoryAtStart)
{
    test::LogCapture log;
    auto sdl = MakePlatform();
    struct utsname name = {};
    uname(&name);
    // Construction logs exactly two lines. The memory line ends in its own newline, which the
    // full-match regex must include. Total must be a positive number without a leading zero, while
    // free may be 0.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], std::string("OS: Linux ") + name.release);
    EXPECT_THAT(log.Lines()[1],
                testing::MatchesRegex("Memory: [1-9][0-9]*K total, [0-9]+K free\n"));
}

TEST(PlatformSDL, StartsWithNothingRecorded)
{
    auto sdl = MakePlatform();
    EXPECT_FALSE(sdl->m_recordMouseButtons);
    EXPECT_TRUE(sdl->m_typedChars.empty());
    for (int key = 0; key < 256; ++key)
        EXPECT_FALSE(sdl->IsKeyDown(key));
    EXPECT_EQ(sdl->GetWindow(), nullptr);
    EXPECT_FALSE(sdl->IsActive());
}

TEST(PlatformSDL, SleepsWithoutAWindow)
{
    using Clock = std::chrono::steady_clock;
    auto sdl = MakePlatform();
    const Clock::time_point start = Clock::now();
    sdl->Sleep(-5); // returns at once, not after an unsigned eternity
    sdl->Sleep(0);
    const Clock::time_point slept = Clock::now();
    sdl->Sleep(20);
    EXPECT_LT(slept - start, std::chrono::seconds(1));
    // The elapsed time includes the 20 ms sleep itself, so it must be at least that long.
    EXPECT_GE(Clock::now() - slept, std::chrono::milliseconds(20));
}

TEST(PlatformSDL, IconAndTitleWaitForTheWindow)
{
    auto sdl = MakePlatform();
    sdl->SetIcon("icon.ico");
    sdl->SetTitle("Title");
    sdl->CloseWindow(); // no window: nothing to minimise
    // Both values are kept and returned although no window exists yet.
    EXPECT_EQ(sdl->GetIcon(), "icon.ico");
    EXPECT_EQ(sdl->GetTitle(), "Title");
}

class UserData : public testing::Test
{
protected:
    void SetUp() override
    {
        m_env.Set("HOME", m_home.Path());
        m_env.Unset("XDG_DATA_HOME");
    }

    test::TempDir m_home;
    test::ScopedEnv m_env;
    // Created when the fixture is constructed, before SetUp changes HOME. The folder must
    // therefore be worked out from the environment at each call, as the XDG test also relies on
    // when it switches values between calls.
    std::unique_ptr<platform::PlatformSDL> m_platform = MakePlatform();
};

TEST_F(UserData, KindsZeroAndOneAreTheUsersDataFolderCreatedWithItsParents)
{
    const std::string expected = m_home.Path() + "/.local/share/Saves/";
    for (int kind : {0, 1})
    {
        EXPECT_EQ(m_platform->GetUserDataPath(kind, "Saves"), expected);
        // The temporary home has no .local/share yet, so the call must create every missing
        // parent.
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
    // A trailing slash in the name is not doubled, and an empty name yields the base folder
    // itself.
    EXPECT_EQ(m_platform->GetUserDataPath(0, "Game/Saves/"),
              m_home.Path() + "/.local/share/Game/Saves/");
    EXPECT_EQ(m_platform->GetUserDataPath(0, ""), m_home.Path() + "/.local/share/");
}

TEST_F(UserData, AnAbsoluteXdgDataHomeWins)
{
    m_env.Set("XDG_DATA_HOME", m_home.Path() + "/xdg");
    EXPECT_EQ(m_platform->GetUserDataPath(0, "Saves"), m_home.Path() + "/xdg/Saves/");
    m_env.Set("XDG_DATA_HOME", "relative/xdg"); // invalid: ignored
    // A relative XDG_DATA_HOME is ignored, and the path falls back to HOME/.local/share.
    EXPECT_EQ(m_platform->GetUserDataPath(0, "Saves"), m_home.Path() + "/.local/share/Saves/");
}

TEST_F(UserData, NoFolderGivesEmptyPath)
{
    EXPECT_EQ(m_platform->GetUserDataPath(2, "Saves"), "");
    m_home.Write(".local/share/Blocked", "a file where the folder should be");
    // A file in the folder's place, or anywhere on its path, makes the call return an empty path
    // rather than a file's path.
    EXPECT_EQ(m_platform->GetUserDataPath(0, "Blocked"), "");
    EXPECT_EQ(m_platform->GetUserDataPath(0, "Blocked/Saves"), "");
    m_env.Unset("HOME");
    EXPECT_EQ(m_platform->GetUserDataPath(0, "Saves"), "");
}

TEST(PlatformSDLDeathTest, WindowSystemThatCannotStartEndsTheProgramWithAnError)
{
    // The threadsafe style re-runs the test binary for the death statement instead of forking the
    // current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::ScopedEnv env;
    // A driver name SDL cannot find makes video start-up fail inside CreateWindow.
    env.Set("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_EXIT(
        {
            core::Log::Get().SetWriter(std::make_unique<ErrorWriter>());
            MakePlatform()->CreateWindow(800, 600, 32, false);
        },
        testing::ExitedWithCode(1), "Error: Can't register window class");
}
