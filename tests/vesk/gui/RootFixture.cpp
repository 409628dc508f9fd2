/*
 * Helpers that drive the root window singleton frame by frame and return what the log gained,
 * filtered. Frame and Tap update the root and pass the log through Lines. Lines drops loader lines
 * and, until WatchScreens sets m_updates, every line ending in " update". Load empties the log
 * after loading, so a load's output never reaches a test.
 */
#include "tests/vesk/gui/RootFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace test
{

RootFixture::RootFixture()
{
    // Registers the probe element before any screen that names it is loaded.
    LogProbe::Register();
}

std::vector<std::string> RootFixture::Frame()
{
    Root().Update();
    return Lines();
}

std::vector<std::string> RootFixture::Tap(int key)
{
    m_keyboard.Press(key);
    std::vector<std::string> lines = Frame();
    m_keyboard.Release(key);
    for (const std::string& line : Frame())
        lines.push_back(line);
    return lines;
}

void RootFixture::Load(const std::string& name, const std::string& text, bool clear)
{
    m_dir.Write(name, text);
    Root().LoadGui(name, clear);
    m_log.Clear();
}

std::vector<std::string> RootFixture::Lines()
{
    std::vector<std::string> lines;
    const std::string update = " update";
    for (const std::string& line : TakeLog())
    {
        // Checks the " update" suffix from the end; a line shorter than the suffix never counts as
        // an update.
        const bool isUpdate = line.size() >= update.size() &&
                              line.compare(line.size() - update.size(), update.size(), update) == 0;
        if (line.compare(0, 6, "LOAD: ") != 0 && (m_updates || !isUpdate))
            lines.push_back(line);
    }
    return lines;
}

void RootFixture::WatchScreens()
{
    m_mouse.MoveTo(799, 599);
    m_updates = true;
}

LogProbe& RootFixture::Probe(const std::string& path)
{
    auto* probe = dynamic_cast<LogProbe*>(Root().FindWindow(path).Get());
    if (!probe)
        throw std::runtime_error("no probe at " + path);
    return *probe;
}

} // namespace test
