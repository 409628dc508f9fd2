#pragma once

#include "vesk/core/Singleton.h"

#include <map>
#include <string>

namespace settings
{

// The substitutions of the current language: texts shown to the player, and the fonts and
// textures to load instead of the base language's. With nothing loaded everything passes as is.
class Localization : public core::Singleton<Localization>
{
public:
    // Replaces the messages; font and texture entries of an earlier file stay unless replaced.
    void Load(const std::string& fileName);

    // The translation of the text with its outer blanks trimmed, or the text untouched.
    std::string Localize(const std::string& text) const;
    std::string FontName(const std::string& name) const;
    std::string TextureName(const std::string& name) const;

private:
    std::map<std::string, std::string> m_messages;
    std::map<std::string, std::string> m_fonts;
    std::map<std::string, std::string> m_textures;
};

} // namespace settings
