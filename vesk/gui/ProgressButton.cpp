#include "vesk/gui/ProgressButton.h"

#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{

void ProgressButton::Register()
{
    WindowFactory::Get().Register("progress_button", &ProgressButton::Create);
}

core::ptr<Window> ProgressButton::Create(const TiXmlElement* element)
{
    return core::make_ptr<ProgressButton>(element);
}

ProgressButton::ProgressButton(const TiXmlElement* element)
    : Button(element, ButtonFace::ZeroFade::AtOnce, true)
{
}

ProgressButton::ProgressButton(const TiXmlNode* node)
    : ProgressButton(node ? node->ToElement() : nullptr)
{
}

ProgressButton::ProgressButton(const std::string& name, const math::Rect& rect)
    : Button(name, rect, ButtonFace::ZeroFade::AtOnce, true)
{
}

} // namespace gui
