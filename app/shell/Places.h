#pragma once

#include <string>

namespace app
{

// Where the program's files live, each a folder ending in "/": the data it reads (data.pak, the
// icon, loose data files) and, under one folder name in the XDG base folders, what it writes for
// the player. A folder that could not be found or made is "".
struct Places
{
    static constexpr const char* FolderName = "Orlanda Vedor";

    std::string data;   // the program's own folder in a build, else the installed data folder
    std::string config; // config.cfg
    std::string saves;  // users.dat, last_game.th, playing_stat.csv, score tables, the lock
    std::string state;  // log.txt

    // Never the working directory: the data from the program's place, the rest from XDG.
    static Places ForProgram();
    // The program's folder when it holds data.pak (a build's run folder), else the installed one.
    static std::string DataFolder(const std::string& programFolder,
                                  const std::string& installedFolder);
};

} // namespace app
