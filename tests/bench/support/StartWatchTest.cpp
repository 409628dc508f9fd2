/*
 * Checks the messages WatchStart gives when a program cannot be watched up to its first screen.
 * The cases are a missing, empty or unreachable X display, a program not on the search path, one
 * that cannot be started, and one that exits first. WatchOnce runs the program with no arguments
 * and a file named shown in the temporary folder. The display cases need no server, while the rest
 * run under DisplayTest.
 */
#include "bench/support/StartWatch.h"

#include "tests/support/DisplayTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace
{

// A display number no server here takes.
constexpr char kUnreachable[] = ":4711";

bench::StartRun WatchOnce(const std::string& program, const test::TempDir& folder)
{
    return bench::WatchStart({program}, {}, {folder.File("shown"), ""});
}

TEST(StartWatch, NamesTheDisplayItCannotReach)
{
    // No socket may exist for display 4711, or the unreachable case could connect.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X4711"));
    const struct
    {
        std::optional<std::string> display;
        std::string failure;
    } cases[] = {
        {std::nullopt, "no X display: DISPLAY is not set (run under xvfb-run)"},
        {"", "no X display: DISPLAY is empty (run under xvfb-run)"},
        {kUnreachable, "cannot connect to the X display ':4711'"},
    };
    const test::TempDir folder;
    for (const auto& [display, failure] : cases)
    {
        // A fresh ScopedEnv per case, so DISPLAY is set or removed within that loop body only.
        test::ScopedEnv env;
        if (display)
            env.Set("DISPLAY", *display);
        else
            env.Unset("DISPLAY");
        const bench::StartRun run = WatchOnce("true", folder);
        EXPECT_FALSE(run.Ran());
        EXPECT_EQ(run.failure, failure);
    }
}

class StartWatchOnDisplay : public test::DisplayTest
{
};

TEST_F(StartWatchOnDisplay, TellsAProgramNotInstalledFromOneThatEndedFirst)
{
    const test::TempDir folder;
    // A bare name is reported as not installed, a path that does not exist reports the system
    // error, and false exits with status 1 before any screen.
    EXPECT_EQ(WatchOnce("vesk-no-such-program", folder).failure,
              "vesk-no-such-program is not installed");
    EXPECT_EQ(WatchOnce("/nowhere/vesk-no-such-program", folder).failure,
              "cannot start vesk-no-such-program: No such file or directory");
    EXPECT_EQ(WatchOnce("false", folder).failure,
              "false ended before its first screen (exit status 1)");
}

} // namespace
