#pragma once

#include <cstddef>

class TiXmlElement;

namespace gui
{

class Window;

// The looks of the container widgets ("unibutton", "unicheckbox"): containers described by the
// widget's child elements of given names, kept as its children under those names, of which the
// widget shows some and hides the others.
class Looks
{
public:
    // For each name with a child element (the first of that name), in the order given: a
    // container from it, named after the element whatever its "id", visible only for the first
    // name, added at the front of the owner's children.
    static void Load(Window& owner, const TiXmlElement& element, const char* const* names,
                     size_t count);
    // Sets the visible flag of the owner's direct child of that name, when there is one.
    static void Show(const Window& owner, const char* name, bool visible);
};

} // namespace gui
