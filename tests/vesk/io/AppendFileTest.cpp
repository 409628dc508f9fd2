#include "vesk/io/AppendFile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Notices.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace
{

// Files may grow only this far while it lives, as on a disk that fills up; a write past the end
// is cut short instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous = {};
    void (*m_previousSignal)(int) = nullptr;
};

} // namespace

TEST(AppendFile, RecordsGoToTheEndEachOnALineOfItsOwn)
{
    test::TempDir dir;
    EXPECT_TRUE(io::AppendFile::Append(dir.File("stat.csv"), "a;1\r\n"));
    EXPECT_TRUE(io::AppendFile::Append(dir.File("stat.csv"), "b;2\r\n"));
    EXPECT_EQ(dir.Read("stat.csv"), "a;1\r\nb;2\r\n");

    // An older writer stopped by a full disk in the middle of a record.
    dir.Write("cut.csv", "a;1\r\nb;");
    EXPECT_TRUE(io::AppendFile::Append(dir.File("cut.csv"), "c;3\r\n"));
    EXPECT_EQ(dir.Read("cut.csv"), "a;1\r\nb;\r\nc;3\r\n");
}

TEST(AppendFile, ARecordTheDiskCannotTakeWholeLeavesTheFileAsItWas)
{
    test::TempDir dir;
    dir.Write("stat.csv", "a;1\r\n");
    test::LogCapture log;
    {
        const FileSizeLimit full(8); // room for three more bytes
        EXPECT_FALSE(io::AppendFile::Append(dir.File("stat.csv"), "Alice;classic;1\r\n"));
        EXPECT_FALSE(io::AppendFile::Append(dir.File("new.csv"),
                                            "Alice;classic;1\r\n" + std::string(8, 'x')));
    }
    EXPECT_EQ(dir.Read("stat.csv"), "a;1\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.csv"))) << "nothing made";
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Warning: " + dir.File("stat.csv") +
                      " could not be added to (No space left on device); it is left as it was",
                  "Warning: " + dir.File("new.csv") +
                      " could not be added to (No space left on device); it is left as it was"}));

    EXPECT_TRUE(io::AppendFile::Append(dir.File("stat.csv"), "b;2\r\n"));
    EXPECT_EQ(dir.Read("stat.csv"), "a;1\r\nb;2\r\n") << "no half record to go on from";
}

// Nothing is written through a symbolic link, nor to a pipe or a folder (not even opened, so a
// pipe cannot hold the game up), and none of them is replaced.
TEST(AppendFile, WhatIsNotARegularFileIsLeftAlone)
{
    test::TempDir dir;
    test::TempDir outside;
    const std::string target = outside.Write("target.txt", "not the game's");
    std::filesystem::create_symlink(target, dir.File("link.csv"));
    std::filesystem::create_symlink(outside.File("missing.txt"), dir.File("dangling.csv"));
    ASSERT_EQ(mkfifo(dir.File("pipe.csv").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder.csv"));

    test::LogCapture log;
    std::vector<std::string> shown;
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    for (const char* name : {"link.csv", "dangling.csv", "pipe.csv", "folder.csv"})
    {
        SCOPED_TRACE(name);
        const auto type = std::filesystem::symlink_status(dir.File(name)).type();
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_FALSE(io::AppendFile::Append(dir.File(name), "a;1\r\n"));
        EXPECT_EQ(std::filesystem::symlink_status(dir.File(name)).type(), type);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), dir.File(name) +
                                    " could not be added to (it is not a plain file); it is left "
                                    "as it was");
    }
    core::Notices::Get().SetShow(nullptr);
    EXPECT_EQ(outside.Read("target.txt"), "not the game's");
    EXPECT_FALSE(std::filesystem::exists(outside.File("missing.txt")));
    EXPECT_EQ(shown.size(), 4u) << "the player is told once a run for each";
    EXPECT_EQ(log.Lines().size(), 4u) << "one warning each";
}
