#pragma once

#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace test
{

// What a player may leave where the game writes a file of its own: a pipe, a folder and a file
// the player may not read, made in the folder under names with the suffix given. The game must
// neither wait on nor write over any of them, and says why it leaves each alone.
class FilesInTheWay
{
public:
    struct Case
    {
        std::string name;
        std::string reason; // as io::PlayerFile gives it
    };

    FilesInTheWay(const TempDir& dir, const std::string& suffix);

    const std::vector<Case>& Cases() const { return m_cases; }
    // What the player is told of the file at path, left alone for the reason.
    static std::string Notice(const std::string& path, const std::string& reason);
    // The pipe is still a pipe, and the folder and the locked file hold what they held.
    void ExpectUntouched() const;

private:
    const TempDir& m_dir;
    std::vector<Case> m_cases;
};

} // namespace test
