// imagegen: draws every picture of the game: balls, board, interface, backgrounds, particles,
// cursor, the window icon and the desktop's icons.

#include "tools/imagegen/AssetWriter.h"
#include "tools/imagegen/BackgroundPainter.h"
#include "tools/imagegen/BallSheets.h"
#include "tools/imagegen/BoardPainter.h"
#include "tools/imagegen/GuiPainter.h"
#include "tools/imagegen/IconFile.h"
#include "tools/imagegen/ParticlePainter.h"

#include <chrono>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    // An empty argument is safe to test here, since its first char is the terminator.
    if (argc != 2 || argv[1][0] == '-')
    {
        (argc == 2 ? std::cout : std::cerr)
            << "usage: imagegen OUTPUT_FOLDER\n\nWrites the game's pictures below OUTPUT_FOLDER "
               "(data/gfx/..., the icon vivazarudiza.ico and the desktop's icons "
               "icons/SIZExSIZE/orlanda-vedor.png).\n";
        // Only --help counts as success: it prints to stdout and exits with 0. Any other dash
        // argument or wrong count prints to stderr and exits with 2.
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const auto start = std::chrono::steady_clock::now();
    imagegen::AssetWriter writer(argv[1]);
    // The painters share one writer and run without checks in between; success is read once from
    // the writer after all of them.
    imagegen::BallSheets::Write(writer);
    imagegen::BoardPainter::Write(writer);
    imagegen::GuiPainter::Write(writer);
    imagegen::BackgroundPainter::Write(writer);
    imagegen::ParticlePainter::Write(writer);
    writer.File("vivazarudiza.ico", imagegen::GameIcon());
    // The desktop icons come at four sizes, set apart from the five inside the icon file.
    for (int size : {48, 64, 128, 256})
    {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        writer.Png("icons/" + folder + "/orlanda-vedor.png", imagegen::GameIconPicture(size));
    }
    if (writer.Failed())
    {
        std::cerr << "imagegen: cannot write " << writer.FirstFailure() << " into " << argv[1]
                  << "\n";
        return 1;
    }
    // The time covers every painter and write; Count reports the number of files.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << "imagegen: " << writer.Count() << " files in " << took.count() << " s\n";
    return 0;
}
