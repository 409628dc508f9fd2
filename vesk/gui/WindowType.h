#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/WindowFactory.h"

class TiXmlElement;

namespace gui
{

class Window;

// The creator and registration of a window class T that screen files name: T lists its element
// names in kTypeNames and is built from its element. A class derived from another such class
// names its own with using-declarations; one that does more on creation declares its own Create.
template <class T> class WindowType
{
public:
    // Registers T's creator under each of its element names.
    static void Register()
    {
        for (const char* name : T::kTypeNames)
            WindowFactory::Get().Register(name, &T::Create);
    }

    // A new window of the class built from the element.
    static core::ptr<Window> Create(const TiXmlElement* element)
    {
        return core::make_ptr<T>(element);
    }
};

} // namespace gui
