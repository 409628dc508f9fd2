// pak: writes the game's data folder into one pack file.

#include "tools/pak/PackBuilder.h"

#include <cstring>
#include <iostream>

#ifndef VESK_PAK_KEY
#error "VESK_PAK_KEY comes from the build setting of the same name"
#endif

static_assert(VESK_PAK_KEY >= 0 && VESK_PAK_KEY <= 0xFF, "the pack key is one byte");

namespace
{
constexpr const char* kKey = VESK_PAK_KEY_TEXT;

void Usage(std::ostream& out)
{
    out << "usage: pak DATA_FOLDER OUTPUT_FILE\n"
           "\n"
           "Packs every file below DATA_FOLDER into OUTPUT_FILE (for the game: data.pak).\n"
           "Each file is named as the game asks for it: the folder's own name, then its path\n"
           "inside the folder, so game/data/gui/logo.xml is stored as data/gui/logo.xml.\n"
           "The output is replaced only by a complete pack. Packs are scrambled with the key\n"
           "byte "
        << kKey << ", the build setting VESK_PAK_KEY.\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))
    {
        Usage(std::cout);
        return 0;
    }
    if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0')
    {
        Usage(std::cerr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string output = argv[2];

    pak::PackBuilder builder(std::cerr);
    if (!builder.AddFolder(folder, output) || !builder.Write(output))
        return 1;
    std::cout << "pak: " << builder.EntryCount() << " files, " << builder.DataBytes()
              << " bytes, written to " << output << "\n";
    return 0;
}
