#pragma once

#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test
{

// Runs inside the assembled data tree as the game does (names such as "data/gfx/marker.png"
// open as loose files), with every effect kind registered, the font and sample folders set, the
// recording renderer (pictures decoded, nothing drawn), the null audio device, a fake clock and a
// log capture.
class DataTree : public ::testing::Test
{
public:
    DataTree();
    ~DataTree() override;

    // The files of a data folder ("data/effects"), as names below the tree, sorted.
    static std::vector<std::string> Files(const std::string& folder, const std::string& ending);
    static bool Exists(const std::string& name);
    // Log lines that report a problem: warnings, errors, and names opened that the tree lacks.
    std::vector<std::string> Problems() const;
    // Moves the fake clock and the frame clock on by the milliseconds.
    void Advance(uint32_t milliseconds);

    FakeClock m_clock{1000000};
    RecordingRender m_render;
    LogCapture m_log;

private:
    std::string m_previousDirectory;
    // The configuration's file: the data tree is shared by every run and never written.
    TempDir m_settings;
};

} // namespace test
