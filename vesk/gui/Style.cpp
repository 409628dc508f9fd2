#include "vesk/gui/Style.h"

#include "vesk/core/Convert.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

#include <string>

namespace gui
{

namespace
{
// The variants that copy the plain field unless the file gives them.
struct Variants
{
    bool colorActive = false;
    bool colorPressed = false;
    bool colorDisabled = false;
    bool adjustActive = false;
    bool adjustPressed = false;
    bool adjustDisabled = false;
};

bool ReadColor(const TiXmlElement& element, math::Color& color)
{
    const char* value = element.Attribute("value");
    if (value)
        color = math::Color(value);
    return value != nullptr;
}

void ReadTime(const TiXmlElement& element, uint32_t& time)
{
    if (const char* value = element.Attribute("value"))
        time = core::ParseUInt(value);
}

core::ptr<render::Tile> ReadTile(const TiXmlElement& element)
{
    return core::make_ptr<render::Tile>(&element);
}

} // namespace

Style::Part::Part(const TiXmlElement* element)
{
    if (!element)
        return;
    tile = ReadTile(*element);
    rect = math::Rect(element);
}

Style::Style(const TiXmlElement* element)
{
    if (!element)
        return;
    Variants given;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const std::string& name = child->ValueStr();
        if (name == "size")
            size = math::Vec2(child);
        else if (name == "tile")
            tile = ReadTile(*child);
        else if (name == "tile_active")
            tile_active = ReadTile(*child);
        else if (name == "tile_pressed")
            tile_pressed = ReadTile(*child);
        else if (name == "tile_disabled")
            tile_disabled = ReadTile(*child);
        else if (name == "shadow")
            shadow = ReadTile(*child);
        else if (name == "checkmark")
            checkmark = ReadTile(*child);
        else if (name == "back")
            back = Part(child);
        else if (name == "front")
            front = Part(child);
        else if (name == "key")
            key = Part(child);
        else if (name == "text_color")
            ReadColor(*child, text_color);
        else if (name == "text_color_active")
            given.colorActive |= ReadColor(*child, text_color_active);
        else if (name == "text_color_pressed")
            given.colorPressed |= ReadColor(*child, text_color_pressed);
        else if (name == "text_color_disabled")
            given.colorDisabled |= ReadColor(*child, text_color_disabled);
        else if (name == "text_font")
        {
            if (const char* font = child->Attribute("name"))
                text_font = render::FontCache::Get().Get(font);
        }
        else if (name == "text_adjust")
            text_adjust = math::Vec2(child);
        else if (name == "text_adjust_active")
        {
            text_adjust_active = math::Vec2(child);
            given.adjustActive = true;
        }
        else if (name == "text_adjust_pressed")
        {
            text_adjust_pressed = math::Vec2(child);
            given.adjustPressed = true;
        }
        else if (name == "text_adjust_disabled")
        {
            text_adjust_disabled = math::Vec2(child);
            given.adjustDisabled = true;
        }
        else if (name == "switch_time1")
            ReadTime(*child, switch_time1);
        else if (name == "switch_time2")
            ReadTime(*child, switch_time2);
    }
    // After every child, so the order of the elements in the file does not matter.
    if (!given.colorActive)
        text_color_active = text_color;
    if (!given.colorPressed)
        text_color_pressed = text_color;
    if (!given.colorDisabled)
        text_color_disabled = text_color;
    if (!given.adjustActive)
        text_adjust_active = text_adjust;
    if (!given.adjustPressed)
        text_adjust_pressed = text_adjust;
    if (!given.adjustDisabled)
        text_adjust_disabled = text_adjust;
}

} // namespace gui
