/*
 * Draws one tile over the window's rectangle. Load builds the tile from the element, reads the
 * filter, then lets a style replace the tile and the rectangle's size; the name constructors skip
 * Load and keep the None filter. Draw switches the renderer's filter only when it differs from the
 * current one and switches it back after, so windows drawn later keep the filter they had.
 */
#include "vesk/gui/Image.h"

#include "vesk/gui/Style.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

#include <cstring>

namespace gui
{

render::TextureFilter Image::ParseFilter(const char* text)
{
    if (!text)
        return render::TextureFilter::None;
    if (std::strcmp(text, "point") == 0)
        return render::TextureFilter::Point;
    if (std::strcmp(text, "linear") == 0)
        return render::TextureFilter::Linear;
    if (std::strcmp(text, "anisotropic") == 0)
        return render::TextureFilter::Anisotropic;
    return render::TextureFilter::None;
}

Image::Image(const TiXmlElement* element) : DrawableWindow(element)
{
    Load(element);
}

Image::Image(const TiXmlNode* node) : Image(node ? node->ToElement() : nullptr) {}

Image::Image(const std::string& name, const math::Rect& rect, const render::Tile& tile)
    : DrawableWindow(name, rect), m_picture(core::make_ptr<render::Tile>(tile))
{
}

Image::Image(const std::string& name, const math::Rect& rect,
             const core::ptr<render::ITexture>& texture)
    : DrawableWindow(name, rect), m_picture(core::make_ptr<render::Tile>(texture))
{
}

Image::~Image() = default;

void Image::Load(const TiXmlElement* element)
{
    if (!element)
        return;
    m_picture = core::make_ptr<render::Tile>(element);
    m_filter = ParseFilter(element->Attribute("filtering"));
    const core::ptr<Style>& style = GetStyle();
    if (!style)
        return;
    // The style rules whole: no tile means no picture, no size means an empty rectangle.
    m_picture = style->tile;
    math::Rect rect = GetRect();
    // Only the size follows the style: the left and top stay where the element put them.
    rect.SetSize(style->size);
    SetRect(rect);
}

void Image::SetTexture(const core::ptr<render::ITexture>& texture)
{
    if (m_picture)
        m_picture->SetTexture(texture);
}

void Image::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender* renderer = GetRenderer();
    const render::TextureFilter previous = renderer->GetTextureFilter();
    // The filter is switched and put back even when there is no tile to draw.
    if (m_filter != previous)
        renderer->SetTextureFilter(m_filter);
    if (m_picture)
        renderer->DrawTile(GetRect(), *m_picture);
    if (m_filter != previous)
        renderer->SetTextureFilter(previous);
    EndDraw();
}

} // namespace gui
