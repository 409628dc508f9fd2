// fontgen: draws bitmap fonts for the engine from TrueType files.

#include "tools/fontgen/FontBuilder.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

namespace
{
void Usage(std::ostream& out)
{
    out << "usage: fontgen [--codepage NAME] OUTPUT_FOLDER NAME=FONT_FILE:PIXELS[:outline]...\n"
           "\n"
           "Writes NAME.xml (the engine's font definition) and NAME.png (its page) into\n"
           "OUTPUT_FOLDER for each font: a glyph for every byte from 32 to 255 that the code\n"
           "page (default CP1252) maps to a character, with the font's kerning pairs.\n"
           "'outline' draws the letters white with a dark one-pixel rim.\n";
}

// NAME=FILE:PIXELS[:outline]
std::optional<fontgen::FontRequest> ParseRequest(const std::string& text,
                                                 const std::string& codePage)
{
    const size_t equals = text.find('=');
    // The last colon is taken, so a colon inside the font path stays part of the file;
    // "T=C:/f.ttf:24" keeps "C:/f.ttf" as the file.
    const size_t colon = text.rfind(':');
    // A last colon before '=', as in "a:b=c", leaves no size after the name and is rejected.
    if (equals == std::string::npos || colon == std::string::npos || colon < equals)
        return std::nullopt;
    fontgen::FontRequest request;
    request.name = text.substr(0, equals);
    request.codePage = codePage;
    std::string rest = text.substr(equals + 1);
    // The size must exceed 8 so that something precedes ":outline"; the suffix is cut off before
    // the size is looked for.
    if (rest.size() > 8 && rest.compare(rest.size() - 8, 8, ":outline") == 0)
    {
        request.outline = true;
        rest.resize(rest.size() - 8);
    }
    const size_t sizeAt = rest.rfind(':');
    if (sizeAt == std::string::npos)
        return std::nullopt;
    request.fontFile = rest.substr(0, sizeAt);
    // atoi gives 0 for text that is not a number, and 0 then fails the 4 to 200 range check.
    request.pixelSize = std::atoi(rest.c_str() + sizeAt + 1);
    if (request.name.empty() || request.fontFile.empty() || request.pixelSize < 4 ||
        request.pixelSize > 200)
        return std::nullopt;
    return request;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "-h" || arguments[0] == "--help"))
    {
        Usage(std::cout);
        return 0;
    }
    std::string codePage = "CP1252";
    // --codepage is recognised only as the first argument, and it applies to every font that
    // follows.
    if (arguments.size() >= 2 && arguments[0] == "--codepage")
    {
        codePage = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() < 2)
    {
        Usage(std::cerr);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string folder = arguments[0];
    size_t glyphs = 0;
    // Fonts are built in order, and the first failure ends the run with files of the earlier fonts
    // already written: exit 2 for a malformed argument, 1 for a build or write failure.
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        const std::optional<fontgen::FontRequest> request = ParseRequest(arguments[i], codePage);
        if (!request)
        {
            std::cerr << "fontgen: not a font NAME=FILE:PIXELS[:outline]: " << arguments[i] << "\n";
            return 2;
        }
        fontgen::FontBuilder builder(*request);
        if (!builder.Build())
        {
            std::cerr << "fontgen: " << builder.Error() << "\n";
            return 1;
        }
        if (!builder.Write(folder))
        {
            std::cerr << "fontgen: cannot write " << request->name << " into " << folder << "\n";
            return 1;
        }
        glyphs += builder.GlyphCount();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Every font succeeded to reach this line, so the count of arguments after the folder is the
    // number of fonts written.
    std::cout << "fontgen: " << arguments.size() - 1 << " fonts, " << glyphs << " glyphs ("
              << codePage << ") in " << took.count() << " s\n";
    return 0;
}
