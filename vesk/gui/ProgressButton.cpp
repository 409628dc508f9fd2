/*
 * Builds a Button with the AtOnce zero-fade setting and true for the base's last flag, from an
 * element, a node, or a name and rectangle.
 */
#include "vesk/gui/ProgressButton.h"

#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{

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
