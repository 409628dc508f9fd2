#pragma once

#include "tests/support/FakeCalendar.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace test
{

// Every test in a fresh working directory with a user-data folder of its own, a fixed calendar,
// a captured log, and stores, caches and commands made anew.
class PlayersFixture : public ::testing::Test
{
protected:
    static constexpr uint32_t kNow = 1700000000;

    PlayersFixture();

    // Ends the profile store (it synchronises as at program end) so the next use starts it anew.
    static void RestartUsers();
    // True when the log holds a line that starts with the text.
    bool Logged(const std::string& start) const;

    TempDir m_dir{TempDir::Enter::AsWorkingDirectory};
    ScopedFakePlatform m_platform;
    FakeCalendar m_calendar{kNow};
    LogCapture m_log;
};

} // namespace test
