#pragma once

#include "vesk/core/ptr.h"

class TiXmlElement;

namespace render
{
class Tile;
}

namespace gui
{

// The picture the element's attribute names, shared with every window that names it; the picture
// stays as it was when the attribute is missing.
void ReadPicture(const TiXmlElement& element, const char* attribute,
                 core::ptr<render::Tile>& picture);

} // namespace gui
