// demogen: records the game's demos by playing seeded, scripted games on the board rules.

#include "tools/demogen/DemoRecorder.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace
{

// One layer of the board: the same key on each of the 18 × 12 = 216 cells.
std::string Layer(char key)
{
    return std::string(18 * 12, key);
}

// An open board, and one with a border of cells to clear around a hole in the middle.
std::string OpenBoard()
{
    // Width and height, then three layers: the first all '1', the other two all '0'.
    return "!18;12;" + Layer('1') + ";" + Layer('0') + ";" + Layer('0');
}

std::string GoldBoard()
{
    std::string cells;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 18; ++x)
        {
            // A 2 × 2 hole covers x 8 to 9 and y 5 to 6; the gold cells are the two outer columns
            // on each side plus the top and bottom rows.
            const bool hole = x >= 8 && x <= 9 && y >= 5 && y <= 6;
            const bool gold = x <= 1 || x >= 16 || y == 0 || y == 11;
            cells += hole ? '0' : gold ? '2' : '1';
        }
    return "!18;12;" + cells + ";" + Layer('0') + ";" + Layer('0');
}

} // namespace

int main(int argc, char** argv)
{
    // With no folder, or with a folder starting with '-', the usage is printed; it goes to stdout
    // only when there is one argument, and the exit code is 0 only for "--help", else 2.
    if (argc != 2 || argv[1][0] == '-')
    {
        (argc == 2 ? std::cout : std::cerr)
            << "usage: demogen OUTPUT_FOLDER\n\nPlays seeded games and writes them as demos "
               "below OUTPUT_FOLDER/data/demos/, with their list demo.list.\n";
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "data" / "demos";
    std::filesystem::create_directories(folder);
    // Each entry gives the seed, the board, the plain colours, the special weight and a limit of
    // 45 moves.
    const demogen::DemoRecorder::Setup games[] = {
        {7, OpenBoard(), 5, 0, 45},
        {11, GoldBoard(), 6, 4, 45},
        {23, OpenBoard(), 7, 3, 45},
    };
    std::string list;
    int number = 1;
    for (const auto& setup : games)
    {
        const std::string name = "demo" + std::to_string(number++) + ".th";
        demogen::DemoRecorder recorder(setup);
        const uint32_t moves = recorder.Play();
        // The first failed save ends the run, and demo.list is then never written.
        if (!recorder.Save((folder / name).string()))
        {
            std::cerr << "demogen: cannot write " << (folder / name).string() << "\n";
            return 1;
        }
        std::cout << "demogen: " << name << ", " << moves << " moves\n";
        list += name + "\r\n";
    }
    // Written in binary mode, so the "\r\n" line ends reach the file unchanged.
    std::ofstream(folder / "demo.list", std::ios::binary) << list;
    return 0;
}
