#include "vesk/core/logfile/LogFileWriter.h"

#include "tests/support/FilesInTheWay.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"
#include "vesk/core/Log.h"
#include "vesk/core/Notices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
class LogFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::Log::Get().SetWriter(std::make_unique<core::Log::FileWriter>(m_dir.File("log.txt")));
    }
    void TearDown() override { core::Log::Get().SetWriter(nullptr); }
    std::string Contents() const { return m_dir.Read("log.txt"); }

    test::TempDir m_dir;
};
} // namespace

TEST_F(LogFile, EntriesEndWithCarriageReturnLineFeed)
{
    core::Log::Get().Write("abc");
    core::Log::Get().Write("");
    EXPECT_EQ(Contents(), "abc\r\n\r\n");
}

TEST_F(LogFile, PrintfAndWriteGiveTheSameBytes)
{
    core::Log::Get().Printf("%s", "Error: x");
    core::Log::Get().Write("Error: x");
    core::Log::Get().Printf("LOAD: %s (%i)", "data/a.xml", 7);
    EXPECT_EQ(Contents(), "Error: x\r\nError: x\r\nLOAD: data/a.xml (7)\r\n");
}

TEST_F(LogFile, PrintfLogsLongMessagesWhole)
{
    const std::string longText(10000, 'q');
    core::Log::Get().Printf("<%s>", longText.c_str());
    EXPECT_EQ(Contents(), "<" + longText + ">\r\n");
}

TEST_F(LogFile, FileIsTruncatedWhenTheWriterOpensIt)
{
    core::Log::Get().Write("old");
    core::Log::Get().SetWriter(std::make_unique<core::Log::FileWriter>(m_dir.File("log.txt")));
    core::Log::Get().Write("new");
    EXPECT_EQ(Contents(), "new\r\n");
}

TEST(Log, NullWriterDropsMessages)
{
    test::TempDir dir;
    core::Log::Get().SetWriter(std::make_unique<core::Log::FileWriter>(dir.File("log.txt")));
    core::Log::Get().SetWriter(nullptr);
    core::Log::Get().Write("lost");
    core::Log::Get().Printf("%s", "lost");
    EXPECT_EQ(dir.Read("log.txt"), "");
}

TEST(Log, UnopenableFileDropsMessagesSilently)
{
    test::TempDir dir;
    core::Log::Get().SetWriter(
        std::make_unique<core::Log::FileWriter>(dir.File("missing/log.txt")));
    core::Log::Get().Write("dropped");
    core::Log::Get().Printf("%s", "dropped");
    // Nothing was made on the way, and the log goes on working once a writer can write.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    core::Log::Get().SetWriter(std::make_unique<core::Log::FileWriter>(dir.File("log.txt")));
    core::Log::Get().Write("kept");
    core::Log::Get().SetWriter(nullptr);
    EXPECT_EQ(dir.Read("log.txt"), "kept\r\n");
}

// What a player may find in place of the log: a plain file is emptied and written; anything
// else is neither waited on nor written over, every entry is dropped, and the player hears of it
// once a run.
TEST(Log, OnlyAPlainFileThePlayerMayReadIsWritten)
{
    test::TempDir dir;
    chmod(dir.Path().c_str(), 0777); // the player makes the missing file
    chmod(dir.Write("plain", "old").c_str(), 0666);
    const test::FilesInTheWay inTheWay(dir, "");
    std::vector<std::string> shown;
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    // Logs an entry as the player and asks twice to tell; what the player was shown.
    const auto logAsPlayer = [&](const std::string& path)
    {
        shown.clear();
        test::Unprivileged player;
        core::Log::FileWriter writer(path);
        writer.Write("entry");
        writer.TellUnreadable();
        writer.TellUnreadable();
        return shown;
    };
    for (const char* name : {"plain", "missing"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(logAsPlayer(dir.File(name)).empty());
        EXPECT_EQ(dir.Read(name), "entry\r\n");
    }
    for (const test::FilesInTheWay::Case& c : inTheWay.Cases())
    {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        EXPECT_EQ(logAsPlayer(path),
                  std::vector<std::string>{test::FilesInTheWay::Notice(path, c.reason)});
    }
    inTheWay.ExpectUntouched();
}
