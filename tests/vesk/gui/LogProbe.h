#pragma once

#include "vesk/gui/Container.h"

#include <functional>
#include <string>

namespace test
{

// A container that writes its updates, events and destruction to the log ("p update",
// "p ButtonDown 0 at 5,5", "p ~"), so that they interleave with what the root logs. The element
// "probe" makes one. A hook may act on each event after it is logged.
class LogProbe : public gui::Container
{
public:
    LogProbe(const std::string& name, const math::Rect& rect);
    explicit LogProbe(const TiXmlElement* element);
    ~LogProbe() override;

    static void Register();

    void Update() override;
    void OnEvent(const gui::Event& event) override;

    std::function<void(const gui::Event&)> m_onEvent;
};

} // namespace test
