#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Color.h"
#include "vesk/math/Rect.h"

#include <string>

class TiXmlElement;

namespace render
{

class ITexture;

// The engine's picture unit: a part of a texture in the image's own coordinates (0 to 1 across the
// picture), a tint and a shared handle to the texture. A plain value: copies share the texture.
class Tile
{
public:
    Tile() = default;
    explicit Tile(const core::ptr<ITexture>& texture) : m_texture(texture) {}
    Tile(const core::ptr<ITexture>& texture, const math::Rect& uv) : m_uv(uv), m_texture(texture) {}
    Tile(const core::ptr<ITexture>& texture, const math::Color& color)
        : m_color(color), m_texture(texture)
    {
    }
    Tile(const core::ptr<ITexture>& texture, const math::Rect& uv, const math::Color& color)
        : m_uv(uv), m_color(color), m_texture(texture)
    {
    }
    // From the attributes "color" and "texture" (a name for the texture cache) and a child "rect"
    // with the uv rectangle; whatever is absent keeps its default. A null element gives the
    // default tile.
    explicit Tile(const TiXmlElement* element);
    // A shared tile over the whole of the named texture from the texture cache. A texture that
    // fails to load still makes a tile, drawn untextured.
    static core::ptr<Tile> Shared(const std::string& textureName);

    void SetColor(const math::Color& color) { m_color = color; }
    void SetTexture(const core::ptr<ITexture>& texture) { m_texture = texture; }
    // Null when the handle is empty.
    ITexture* GetTexture() const { return m_texture.Get(); }

    math::Rect m_uv = math::Rect::Unit;
    math::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    core::ptr<ITexture> m_texture;
};

} // namespace render
