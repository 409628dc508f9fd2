#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/WindowType.h"

#include <cstdint>

namespace render
{
class IFont;
struct TextLabel;
} // namespace render

namespace gui
{

// A line of clickable text ("link") drawn in the window colour, its "color_active" colour while
// the pointer is over it and its "color_pressed" colour while button 0 is held on it. The three
// labels are made once, when the element is read; the rectangle is fitted to the text and placed
// left, right or centred at the element's x.
class Link : public ClickableWindow, public WindowType<Link>
{
public:
    static constexpr const char* kTypeNames[] = {"link"};
    using WindowType<Link>::Register;
    using WindowType<Link>::Create;

    explicit Link(const TiXmlElement* element);
    explicit Link(const TiXmlNode* node);
    // A link with no font and no labels: it draws nothing but takes clicks.
    Link(const std::string& name, const math::Rect& rect);
    ~Link() override;

    void Load(const TiXmlElement* element);
    void Draw() override;

    int32_t GetAlign() const { return m_align; }

private:
    // The rectangle := the normal label's box placed at the read left and top by the alignment.
    void FitRect();

    core::ptr<render::IFont> m_font;
    core::ptr<render::TextLabel> m_normal;
    core::ptr<render::TextLabel> m_active;
    core::ptr<render::TextLabel> m_pressed;
    int32_t m_align = 0;
    float m_size = 20.0f;
};

} // namespace gui
