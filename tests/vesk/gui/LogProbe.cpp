/*
 * Builds the logging probe container, either from a name and rectangle or from an element, and
 * registers "probe" with the window factory. Each update and event is logged before Container does
 * its own work, an event's hook runs between the two, and destruction is logged in the destructor.
 */
#include "tests/vesk/gui/LogProbe.h"

#include "tests/vesk/gui/Probe.h"
#include "vesk/core/Log.h"
#include "vesk/gui/WindowFactory.h"

namespace test
{

namespace
{
core::ptr<gui::Window> NewProbe(const TiXmlElement* element)
{
    return core::make_ptr<LogProbe>(element);
}
} // namespace

LogProbe::LogProbe(const std::string& name, const math::Rect& rect) : gui::Container(name, rect) {}

LogProbe::LogProbe(const TiXmlElement* element) : gui::Container(element) {}

LogProbe::~LogProbe()
{
    core::Log::Get().Write(GetName() + " ~");
}

void LogProbe::Register()
{
    gui::WindowFactory::Get().Register("probe", &NewProbe);
}

void LogProbe::Update()
{
    core::Log::Get().Write(GetName() + " update");
    gui::Container::Update();
}

void LogProbe::OnEvent(const gui::Event& event)
{
    core::Log::Get().Write(GetName() + " " + Describe(event));
    // An empty hook is skipped, since calling an empty std::function throws bad_function_call.
    if (m_onEvent)
    {
        // A copy: the hook may release this window.
        const auto hook = m_onEvent;
        hook(event);
    }
    // The container still handles the event after the hook has run.
    gui::Container::OnEvent(event);
}

} // namespace test
