#include "tests/vesk/gui/GuiFixture.h"

#include "vesk/core/Clock.h"
#include "vesk/gui/RootWindow.h"

namespace test
{

GuiFixture::GuiFixture()
{
    gui::RootWindow::Destroy();
}

GuiFixture::~GuiFixture()
{
    gui::RootWindow::Destroy();
}

core::ptr<ProbeWindow> GuiFixture::MakeWindow(const std::string& name, const math::Rect& rect) const
{
    return core::make_ptr<ProbeWindow>(m_journal, name, rect);
}

core::ptr<ProbeContainer> GuiFixture::MakeContainer(const std::string& name,
                                                    const math::Rect& rect) const
{
    return core::make_ptr<ProbeContainer>(m_journal, name, rect);
}

std::vector<std::string> GuiFixture::Take()
{
    std::vector<std::string> entries;
    entries.swap(*m_journal);
    return entries;
}

void GuiFixture::Advance(uint32_t milliseconds)
{
    // An update without a new system time would creep the frame clock forward.
    if (milliseconds == 0)
        return;
    m_clock.Advance(milliseconds);
    core::Clock::Get().Update();
}

} // namespace test
