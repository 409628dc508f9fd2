/*
 * Replaces the picture with the shared tile that the attribute names, and leaves it untouched when
 * the attribute is absent.
 */
#include "vesk/gui/ReadPicture.h"

#include "vesk/render/Tile.h"

#include <tinyxml.h>

namespace gui
{

void ReadPicture(const TiXmlElement& element, const char* attribute,
                 core::ptr<render::Tile>& picture)
{
    if (const char* name = element.Attribute(attribute))
        picture = render::Tile::Shared(name);
}

} // namespace gui
