// soundgen: synthesises the game's sound effects and music loops.

#include "tools/soundgen/SoundDesigns.h"
#include "tools/soundgen/SoundFileWriter.h"

#include <chrono>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    // Exactly one argument, not an option; "--help" prints usage to standard output and returns 0,
    // any other misuse prints it to standard error and returns 2.
    if (argc != 2 || argv[1][0] == '-')
    {
        (argc == 2 ? std::cout : std::cerr)
            << "usage: soundgen OUTPUT_FOLDER\n\nWrites the sound effects below "
               "OUTPUT_FOLDER/data/sfx/ and the music loops below OUTPUT_FOLDER/data/music/.\n";
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    // The timing includes synthesis, since the design lists are built inside the loops below.
    const auto start = std::chrono::steady_clock::now();
    soundgen::SoundFileWriter writer(argv[1]);
    for (const auto& [name, samples] : soundgen::SoundEffects())
        if (!writer.Write("data/sfx/" + name, samples))
            break;
    // Checking Error first skips all music once any sound effect has failed, so the first failure
    // is the one reported.
    for (const auto& [name, samples] : soundgen::MusicLoops())
        if (!writer.Error().empty() || !writer.Write("data/music/" + name, samples))
            break;
    if (!writer.Error().empty())
    {
        std::cerr << "soundgen: " << writer.Error() << "\n";
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << "soundgen: " << writer.Count() << " files, " << writer.Seconds()
              << " s of sound, in " << took.count() << " s\n";
    return 0;
}
