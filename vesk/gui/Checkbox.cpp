/*
 * Draws a check box from per-state tiles plus a check mark. Whether it is checked is read from the
 * bound value at each draw, so it follows whatever wrote the value. Load takes the style's
 * pictures first and lets the element's attributes replace them.
 */
#include "vesk/gui/Checkbox.h"

#include "vesk/gui/ReadPicture.h"
#include "vesk/gui/Style.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

namespace gui
{

Checkbox::Checkbox(const TiXmlElement* element) : CheckableWindow(element)
{
    Load(element);
}

Checkbox::Checkbox(const TiXmlNode* node) : Checkbox(node ? node->ToElement() : nullptr) {}

Checkbox::Checkbox(const std::string& name, const math::Rect& rect,
                   const core::ptr<render::ITexture>& normal,
                   const core::ptr<render::ITexture>& active,
                   const core::ptr<render::ITexture>& pressed,
                   const core::ptr<render::ITexture>& checkmark)
    : CheckableWindow(name, rect), m_pictures{core::make_ptr<render::Tile>(normal),
                                              core::make_ptr<render::Tile>(active),
                                              core::make_ptr<render::Tile>(pressed)},
      m_checkmark(core::make_ptr<render::Tile>(checkmark))
{
}

Checkbox::~Checkbox() = default;

void Checkbox::Load(const TiXmlElement* element)
{
    // The style's pictures first: the element's own attributes win over them.
    if (const core::ptr<Style>& style = GetStyle())
    {
        // All three are replaced, so where the style has no tile for a state, that picture is
        // empty unless the element names one.
        m_pictures = {style->tile, style->tile_active, style->tile_pressed};
        m_checkmark = style->checkmark;
    }
    if (!element)
        return;
    ReadPicture(*element, "default", m_pictures[Normal]);
    ReadPicture(*element, "active", m_pictures[Active]);
    ReadPicture(*element, "pressed", m_pictures[Pressed]);
    ReadPicture(*element, "checkmark", m_checkmark);
}

void Checkbox::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender& renderer = *GetRenderer();
    const int32_t state = GetState();
    // A state outside 0 to 2 draws no picture; the check mark still draws.
    if (state >= Normal && state <= Pressed && m_pictures[static_cast<size_t>(state)])
        renderer.DrawTile(GetRect(), *m_pictures[static_cast<size_t>(state)]);
    // IsChecked reads the context value, so a key set after construction shows at the next draw.
    if (IsChecked() && m_checkmark)
        renderer.DrawTile(GetRect(), *m_checkmark);
    EndDraw();
}

void Checkbox::Update() {}

} // namespace gui
