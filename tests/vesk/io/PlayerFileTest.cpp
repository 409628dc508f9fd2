#include "vesk/io/PlayerFile.h"

#include "tests/support/LargestAllocation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"
#include "vesk/core/Notices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Status = io::PlayerFile::Status;

// What a player may find in place of a file: the file, nothing, or something the game must not
// read (nor wait on, nor save over).
TEST(PlayerFile, ReadsOnlyAPlainFileThePlayerMayRead)
{
    test::TempDir dir;
    chmod(dir.Path().c_str(), 0755);
    dir.Write("plain", "bytes");
    dir.Write("empty", "");
    chmod(dir.Write("locked", "secret").c_str(), 0200);
    dir.Write("folder/inside", "");
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0666), 0);
    std::filesystem::create_symlink(dir.File("plain"), dir.File("link"));
    struct Case
    {
        const char* what;
        std::string path;
        Status status;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"plain", dir.File("plain"), Status::Read, "bytes", ""},
        {"empty", dir.File("empty"), Status::Read, "", ""},
        {"link to a plain file", dir.File("link"), Status::Read, "bytes", ""},
        {"missing", dir.File("missing"), Status::Missing, "", ""},
        {"not for the player to read", dir.File("locked"), Status::Unreadable, "",
         "Permission denied"},
        {"folder", dir.File("folder"), Status::Unreadable, "", "it is not a plain file"},
        {"pipe without a writer", dir.File("pipe"), Status::Unreadable, "",
         "it is not a plain file"},
        {"device", "/dev/zero", Status::Unreadable, "", "it is not a plain file"},
        {"below a file", dir.File("plain/x"), Status::Unreadable, "", "Not a directory"},
    };
    test::Unprivileged player;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const io::PlayerFile file(c.path);
        EXPECT_EQ(file.GetStatus(), c.status);
        EXPECT_EQ(file.Bytes(), c.bytes);
        EXPECT_EQ(file.Reason(), c.reason);
    }
}

// A file of 200 MB is measured, not read.
TEST(PlayerFile, AFileOverTheLimitIsNotRead)
{
    test::TempDir dir;
    const std::string path = dir.Write("huge", "");
    ASSERT_EQ(truncate(path.c_str(), 200 * 1024 * 1024), 0);
    dir.Write("just", std::string(1000, 'x'));
    test::LargestAllocation allocation;
    const io::PlayerFile huge(path, 1000);
    EXPECT_EQ(huge.GetStatus(), Status::TooLarge);
    EXPECT_EQ(huge.Bytes(), "");
    EXPECT_LT(allocation.Bytes(), 64u * 1024);
    EXPECT_EQ(io::PlayerFile(dir.File("just"), 1000).Bytes(), std::string(1000, 'x'));
}

TEST(PlayerFile, AnUnreadableFileIsToldOnceARun)
{
    test::TempDir dir;
    const std::string path = dir.Write("users.dat", "profiles");
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    chmod(dir.Path().c_str(), 0755);
    test::LogCapture log;
    std::vector<std::string> shown;
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    const std::string text =
        path + " cannot be read (Permission denied); it is left untouched and nothing is saved "
               "over it";
    {
        test::Unprivileged player;
        for (int visit = 0; visit < 3; ++visit)
            io::PlayerFile(path).TellUnreadable();
    }
    EXPECT_EQ(shown, std::vector<std::string>{text});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Warning: " + text});
}

// A damaged file found again at every visit is copied once.
TEST(PlayerFile, ADamagedCopyIsWrittenOnlyWhenItDiffers)
{
    test::TempDir dir;
    const std::string path = dir.Write("set.sc", "damaged");
    ASSERT_TRUE(io::PlayerFile::KeepDamagedCopy(path, "damaged"));
    EXPECT_EQ(dir.Read("set.sc.damaged"), "damaged");
    struct stat first;
    stat(dir.File("set.sc.damaged").c_str(), &first);

    ASSERT_TRUE(io::PlayerFile::KeepDamagedCopy(path, "damaged"));
    struct stat again;
    stat(dir.File("set.sc.damaged").c_str(), &again);
    EXPECT_EQ(again.st_ino, first.st_ino) << "not written again";

    ASSERT_TRUE(io::PlayerFile::KeepDamagedCopy(path, "damaged otherwise"));
    EXPECT_EQ(dir.Read("set.sc.damaged"), "damaged otherwise");
}

} // namespace
