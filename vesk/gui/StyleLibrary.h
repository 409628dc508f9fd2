#pragma once

#include "vesk/core/ResourceCache.h"
#include "vesk/gui/Style.h"

#include <string>

namespace gui
{

// Every style file read once by name and shared by the windows that name it; a file that could
// not be read stays missing for the rest of the run.
class StyleLibrary final : public core::ResourceCache<StyleLibrary, Style>
{
public:
    // Called on a miss: logs "Loading style <name>"; empty when the file is missing, does not
    // parse (logged) or has no "style" element, which is required data lost.
    core::ptr<Style> Load(const std::string& name);
};

} // namespace gui
