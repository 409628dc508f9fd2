/*
 * Provides helpers for GUI tests. Probe windows and containers all write to the fixture's one
 * journal, which Take drains in call order. ChildNames lists a window's children, and Advance
 * steps the fake clock. XmlFixture registers the window types and parses XML text into documents
 * that live as long as the test.
 */
#include "tests/vesk/gui/GuiFixture.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/TextureCache.h"

namespace test
{

core::ptr<ProbeWindow> GuiFixture::MakeWindow(const std::string& name, const math::Rect& rect) const
{
    // Every probe shares m_journal, so entries from different windows interleave in the order the
    // calls happen.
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
    // Swapping hands back every entry and leaves the journal empty for the next Take.
    entries.swap(*m_journal);
    return entries;
}

std::vector<std::string> GuiFixture::ChildNames(const gui::Window& window)
{
    std::vector<std::string> names;
    for (const auto& child : window.GetChildren().Windows())
        names.push_back(child->GetName());
    return names;
}

void GuiFixture::Advance(uint32_t milliseconds)
{
    // An update without a new system time would creep the frame clock forward.
    if (milliseconds == 0)
        return;
    // The fake clock moves first, and the frame clock's Update then reads the new time from it.
    m_clock.Advance(milliseconds);
    core::Clock::Get().Update();
}

XmlFixture::XmlFixture()
{
    // Registering in the constructor makes the framework's window types known before any test
    // calls Element and Create.
    gui::RegisterWindowTypes();
}

const TiXmlElement* XmlFixture::Element(const std::string& text)
{
    // A deque keeps earlier documents in place as new ones are added, so the element pointers
    // returned before stay valid.
    TiXmlDocument& document = m_documents.emplace_back();
    document.Parse(text.c_str());
    // A parse error fails the test with the parser's message, but the root element is still
    // returned.
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    return document.RootElement();
}

std::vector<std::string> XmlFixture::TakeLog()
{
    std::vector<std::string> lines = m_log.Lines();
    m_log.Clear();
    return lines;
}

} // namespace test
