#pragma once

#include "vesk/gui/Window.h"
#include "vesk/math/Color.h"

namespace render
{
class IRender;
class Render;
} // namespace render

namespace gui
{

// A window that draws: it keeps the renderer it found when it was made, and a colour (opaque
// white unless its element says otherwise). The base of nearly every widget.
class DrawableWindow : public Window
{
public:
    DrawableWindow(const std::string& name, const math::Rect& rect);
    // The window's element, then the colour: "color" as hexadecimal text, else the components
    // "color_r", "color_g", "color_b" and "color_a" as plain numbers (a text that is not a number
    // reads as 0).
    explicit DrawableWindow(const TiXmlElement* element);
    explicit DrawableWindow(const TiXmlNode* node);

    const math::Color& GetColor() const { return m_color; }
    void SetColor(const math::Color& color) { m_color = color; }

protected:
    // The renderer to draw with (the null renderer when none was installed).
    render::IRender* GetRenderer() const { return m_renderer; }

private:
    void BindRenderer();
    void LoadColor(const TiXmlElement* element);

    render::Render* m_render = nullptr;
    render::IRender* m_renderer = nullptr;
    math::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace gui
