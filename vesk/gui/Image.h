#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/render/RenderModes.h"

namespace render
{
class ITexture;
class Tile;
} // namespace render

namespace gui
{

// One picture ("image") stretched over the window's rectangle, for backgrounds and decorations,
// drawn with its own texture filter; the renderer's filter is restored once it has drawn. A style
// replaces the picture with its "tile" and the size with its "size".
class Image : public DrawableWindow, public WindowType<Image>
{
public:
    static constexpr const char* kTypeNames[] = {"image"};
    // "point", "linear" and "anisotropic", spelled exactly; anything else, or nothing, is None.
    static render::TextureFilter ParseFilter(const char* text);

    explicit Image(const TiXmlElement* element);
    explicit Image(const TiXmlNode* node);
    // A copy of the tile, sharing its texture.
    Image(const std::string& name, const math::Rect& rect, const render::Tile& tile);
    // The whole texture in opaque white.
    Image(const std::string& name, const math::Rect& rect,
          const core::ptr<render::ITexture>& texture);
    ~Image() override;

    // The picture from the element's "color", "texture" and "rect", then "filtering", then the
    // style's tile and size when the window has a style.
    void Load(const TiXmlElement* element);
    void Draw() override;

    // Ignored without a picture.
    void SetTexture(const core::ptr<render::ITexture>& texture);

    const core::ptr<render::Tile>& GetPicture() const { return m_picture; }
    render::TextureFilter GetFilter() const { return m_filter; }

private:
    core::ptr<render::Tile> m_picture;
    render::TextureFilter m_filter = render::TextureFilter::None;
};

} // namespace gui
