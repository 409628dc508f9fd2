/*
 * Builds three obstacles in a TempDir in its constructor: a FIFO, a folder holding an empty file,
 * and a write-only file. Each has the reason the game is expected to give for it. ExpectUntouched
 * later checks that all three survive unchanged.
 */
#include "tests/support/FilesInTheWay.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace test
{

namespace
{
constexpr const char* kLockedBytes = "secret";
constexpr const char* kNotPlain = "it is not a plain file";
} // namespace

FilesInTheWay::FilesInTheWay(const TempDir& dir, const std::string& suffix)
    : m_dir(dir), m_cases{{"pipe" + suffix, kNotPlain},
                          {"folder" + suffix, kNotPlain},
                          {"locked" + suffix, "Permission denied"}}
{
    // mkfifo returns 0 on success; opening this path for reading blocks until a writer appears.
    EXPECT_EQ(mkfifo(dir.File(m_cases[0].name).c_str(), 0666), 0);
    dir.Write(m_cases[1].name + "/inside", "");
    // Mode 0200 lets the owner write but not read, so a non-root reader gets "Permission denied".
    EXPECT_EQ(chmod(dir.Write(m_cases[2].name, kLockedBytes).c_str(), 0200), 0);
}

// "a.cfg" with "Permission denied" gives "a.cfg cannot be read (Permission denied); it is left
// untouched and nothing is saved over it".
std::string FilesInTheWay::Notice(const std::string& path, const std::string& reason)
{
    return path + " cannot be read (" + reason +
           "); it is left untouched and nothing is saved over it";
}

void FilesInTheWay::ExpectUntouched() const
{
    struct stat info;
    // lstat reports the path itself without following links, so a replaced pipe shows up here.
    ASSERT_EQ(lstat(m_dir.File(m_cases[0].name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // Read access is restored first; without it Read of the 0200 file would fail.
    chmod(m_dir.File(m_cases[2].name).c_str(), 0600);
    EXPECT_EQ(m_dir.Read(m_cases[2].name), kLockedBytes);
    EXPECT_EQ(m_dir.Read(m_cases[1].name + "/inside"), "");
}

} // namespace test
