/*
 * Gives a window the renderer it draws with and a colour. Each constructor binds the renderer
 * first. Only the element constructors then read the colour; the node constructor passes null when
 * its node is no element, and LoadColor then keeps the white default.
 */
#include "vesk/gui/DrawableWindow.h"

#include "vesk/core/Convert.h"
#include "vesk/render/Render.h"

#include <tinyxml.h>

namespace gui
{

namespace
{
// An absent attribute leaves the channel as it was: an element with only color_a="0.5" gives
// half-transparent white.
void ReadComponent(const TiXmlElement& element, const char* name, float& component)
{
    if (const char* value = element.Attribute(name))
        component = core::ParseFloat(value);
}
} // namespace

DrawableWindow::DrawableWindow(const std::string& name, const math::Rect& rect) : Window(name, rect)
{
    BindRenderer();
}

DrawableWindow::DrawableWindow(const TiXmlElement* element) : Window(element)
{
    BindRenderer();
    LoadColor(element);
}

DrawableWindow::DrawableWindow(const TiXmlNode* node)
    : DrawableWindow(node ? node->ToElement() : nullptr)
{
}

void DrawableWindow::BindRenderer()
{
    m_render = render::Render::Instance();
    m_renderer = &m_render->GetImplementation();
}

void DrawableWindow::LoadColor(const TiXmlElement* element)
{
    if (!element)
        return;
    if (const char* hex = element->Attribute("color"))
    {
        m_color = math::Color(hex);
        // The hexadecimal form wins whole: any component attributes beside it are not read.
        return;
    }
    ReadComponent(*element, "color_r", m_color.r);
    ReadComponent(*element, "color_g", m_color.g);
    ReadComponent(*element, "color_b", m_color.b);
    ReadComponent(*element, "color_a", m_color.a);
}

} // namespace gui
