#pragma once

#include <string>

namespace app
{

// The configuration's values that the program reads at start-up, checked where they are read,
// as a player may have edited the file: a number beyond its range is clamped, and anything else
// that is not what the key holds falls back to the default; either way with one warning.
class CheckedConfig
{
public:
    // The key's whole number within [low, high]; the fallback when the key is absent or holds no
    // number.
    static int Number(const std::string& key, int low, int high, int fallback);
    // How a key names a data file of the folder: by its plain name ("de"), or by the whole file
    // name ("data/levels/classic.xml"), as the level-set screens store it.
    enum class Form
    {
        Name,
        FileName,
    };
    // The data file "<folder><name><extension>" the key names when the game ships it; the name is
    // plain (letters, digits, "_" and "-"). "" when the key is absent or names anything else.
    static std::string ShippedFile(const std::string& key, const std::string& folder,
                                   const std::string& extension, Form form);
    // The plain name inside "<folder><name><extension>"; "" when the text is not of that shape.
    static std::string NameIn(const std::string& file, const std::string& folder,
                              const std::string& extension);
};

} // namespace app
