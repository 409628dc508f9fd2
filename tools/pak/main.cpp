// pak: writes the game's data folder into one pack file, or lists the names in a pack.

#include "tools/pak/PackBuilder.h"
#include "vesk/io/File.h"
#include "vesk/io/PakFile.h"

#include <cstring>
#include <iostream>

#ifndef VESK_PAK_KEY
#error "VESK_PAK_KEY comes from the build setting of the same name"
#endif

// The key is a single byte, so the build setting must lie in 0..255.
static_assert(VESK_PAK_KEY >= 0 && VESK_PAK_KEY <= 0xFF, "the pack key is one byte");

namespace
{
// This is used only in the usage text.
constexpr const char* kKey = VESK_PAK_KEY_TEXT;

void Usage(std::ostream& out)
{
    out << "usage: pak DATA_FOLDER OUTPUT_FILE\n"
           "       pak --list PACK_FILE\n"
           "\n"
           "Packs every file below DATA_FOLDER into OUTPUT_FILE (for the game: data.pak).\n"
           "Each file is named as the game asks for it, from \"data/\" on: game/data/gui/logo.xml\n"
           "is stored as data/gui/logo.xml, and a folder with no \"data\" in its path is taken\n"
           "as the data folder itself. The output is replaced only by a complete pack.\n"
           "--list prints the name of every file in a pack, one a line, in pack order.\n"
           "Packs are scrambled with the key byte "
        << kKey << ", the build setting VESK_PAK_KEY.\n";
}

// Prints the pack's names one a line; 1 when the pack cannot be opened.
int List(const std::string& path)
{
    const auto file = core::make_ptr<io::File>(path, io::File::MODE_READ);
    if (!file->IsOpen())
    {
        std::cerr << "pak: cannot read " << path << "\n";
        return 1;
    }
    io::PakFile pack;
    pack.Load(file, false);
    for (const io::PakFile::Entry& entry : pack.List())
        std::cout << entry.name << "\n";
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Help is recognised only as the sole argument, and it goes to standard output with status 0.
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))
    {
        Usage(std::cout);
        return 0;
    }
    // Wrong usage, including empty arguments, gives status 2; the failures below return 1.
    if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0')
    {
        Usage(std::cerr);
        return 2;
    }
    // --list is checked only as the first of exactly two arguments.
    if (std::strcmp(argv[1], "--list") == 0)
        return List(argv[2]);
    const std::string folder = argv[1];
    const std::string output = argv[2];

    pak::PackBuilder builder(std::cerr);
    // The output doubles as the file to skip, so a pack written inside its own data folder is not
    // packed into itself. Write runs only when every file was added.
    if (!builder.AddFolder(folder, output) || !builder.Write(output))
        return 1;
    // The byte count is the sum of file contents, without the directory.
    std::cout << "pak: " << builder.EntryCount() << " files, " << builder.DataBytes()
              << " bytes, written to " << output << "\n";
    return 0;
}
