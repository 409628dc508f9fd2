/*
 * Builds a Style from a style element by matching each child's name against a fixed table of
 * readers. Each entry pairs a child name with a reader template instantiated for the member it
 * writes, so one template serves all tiles, all parts, all colours, all offsets or both times. The
 * readers for the active, pressed and disabled colour and offset variants also raise a flag in a
 * Given record. Once every child is read, each variant whose flag is still down copies the plain
 * value.
 */
#include "vesk/gui/Style.h"

#include "vesk/core/Convert.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

#include <string>
#include <string_view>

namespace gui
{

namespace
{
// The variants that copy the plain field unless the file gives them.
struct Given
{
    bool colorActive = false;
    bool colorPressed = false;
    bool colorDisabled = false;
    bool adjustActive = false;
    bool adjustPressed = false;
    bool adjustDisabled = false;
};

using Reader = void (*)(const TiXmlElement& element, Style& style, Given& given);

template <core::ptr<render::Tile> Style::*field>
void ReadTile(const TiXmlElement& element, Style& style, Given& /*given*/)
{
    // A tile made from the child element, replacing any earlier one of that name.
    style.*field = core::make_ptr<render::Tile>(&element);
}

template <Style::Part Style::*field>
void ReadPart(const TiXmlElement& element, Style& style, Given& /*given*/)
{
    style.*field = Style::Part(&element);
}

// A colour without its "value" counts as absent.
template <math::Color Style::*field, bool Given::*flag = nullptr>
void ReadColor(const TiXmlElement& element, Style& style, Given& given)
{
    // Without "value", neither the field nor its flag changes, so a bare "text_color_active" still
    // copies text_color.
    const char* value = element.Attribute("value");
    if (!value)
        return;
    style.*field = math::Color(value);
    // Plain fields default the flag to nullptr, so no flag is raised for them.
    if constexpr (flag != nullptr)
        given.*flag = true;
}

template <math::Vec2 Style::*field, bool Given::*flag = nullptr>
void ReadVector(const TiXmlElement& element, Style& style, Given& given)
{
    // Unlike a colour, an offset counts as given whenever its element is present, whatever
    // attributes Vec2 finds on it.
    style.*field = math::Vec2(&element);
    if constexpr (flag != nullptr)
        given.*flag = true;
}

template <uint32_t Style::*field>
void ReadTime(const TiXmlElement& element, Style& style, Given& /*given*/)
{
    // Without "value", the time stays at its earlier value, 0 by default.
    if (const char* value = element.Attribute("value"))
        style.*field = core::ParseUInt(value);
}

void ReadFont(const TiXmlElement& element, Style& style, Given& /*given*/)
{
    // A "text_font" without "name" leaves any font already read.
    if (const char* font = element.Attribute("name"))
        style.text_font = render::FontCache::Get().Get(font);
}

struct Attribute
{
    std::string_view name;
    Reader read;
};

// Every name appears once, so at most one reader matches a child; names not listed match nothing.
const Attribute kAttributes[] = {
    {"size", ReadVector<&Style::size>},
    {"tile", ReadTile<&Style::tile>},
    {"tile_active", ReadTile<&Style::tile_active>},
    {"tile_pressed", ReadTile<&Style::tile_pressed>},
    {"tile_disabled", ReadTile<&Style::tile_disabled>},
    {"shadow", ReadTile<&Style::shadow>},
    {"checkmark", ReadTile<&Style::checkmark>},
    {"back", ReadPart<&Style::back>},
    {"front", ReadPart<&Style::front>},
    {"key", ReadPart<&Style::key>},
    {"text_color", ReadColor<&Style::text_color>},
    {"text_color_active", ReadColor<&Style::text_color_active, &Given::colorActive>},
    {"text_color_pressed", ReadColor<&Style::text_color_pressed, &Given::colorPressed>},
    {"text_color_disabled", ReadColor<&Style::text_color_disabled, &Given::colorDisabled>},
    {"text_font", ReadFont},
    {"text_adjust", ReadVector<&Style::text_adjust>},
    {"text_adjust_active", ReadVector<&Style::text_adjust_active, &Given::adjustActive>},
    {"text_adjust_pressed", ReadVector<&Style::text_adjust_pressed, &Given::adjustPressed>},
    {"text_adjust_disabled", ReadVector<&Style::text_adjust_disabled, &Given::adjustDisabled>},
    {"switch_time1", ReadTime<&Style::switch_time1>},
    {"switch_time2", ReadTime<&Style::switch_time2>},
};

} // namespace

Style::Part::Part(const TiXmlElement* element)
{
    // The tile stays empty and the rect default, which a slider takes as no part.
    if (!element)
        return;
    tile = core::make_ptr<render::Tile>(element);
    rect = math::Rect(element);
}

Style::Style(const TiXmlElement* element)
{
    if (!element)
        return;
    Given given;
    // Children are read in file order, so a later child of the same name overwrites an earlier
    // one; of two "text_color" children, the second wins, and so do the variants that copy it.
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        for (const Attribute& attribute : kAttributes)
            if (attribute.name == child->ValueStr())
                attribute.read(*child, *this, given);
    }
    // After every child, so the order of the elements in the file does not matter.
    if (!given.colorActive)
        text_color_active = text_color;
    if (!given.colorPressed)
        text_color_pressed = text_color;
    if (!given.colorDisabled)
        text_color_disabled = text_color;
    // With text_adjust (2, 1) and only text_adjust_pressed given, the active and disabled offsets
    // become (2, 1) while pressed keeps its own.
    if (!given.adjustActive)
        text_adjust_active = text_adjust;
    if (!given.adjustPressed)
        text_adjust_pressed = text_adjust;
    if (!given.adjustDisabled)
        text_adjust_disabled = text_adjust;
}

} // namespace gui
