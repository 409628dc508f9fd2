/*
 * Builds tiles whose textures come from the shared texture cache, either over a whole named
 * texture or from an XML element's attributes.
 */
#include "vesk/render/Tile.h"

#include "vesk/render/TextureCache.h"

#include <tinyxml.h>

namespace render
{

core::ptr<Tile> Tile::Shared(const std::string& textureName)
{
    return core::make_ptr<Tile>(TextureCache::Get().Get(textureName));
}

Tile::Tile(const TiXmlElement* element)
{
    if (!element)
        return;
    if (const char* color = element->Attribute("color"))
        m_color = math::Color(color);
    // The texture is found by name in the cache and loaded there on first use.
    if (const char* texture = element->Attribute("texture"))
        m_texture = TextureCache::Get().Get(texture);
    if (const TiXmlElement* rect = element->FirstChildElement("rect"))
        m_uv = math::Rect(rect);
}

} // namespace render
