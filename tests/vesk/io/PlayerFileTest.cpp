/*
 * Checks how a player's own file is read and how a damaged one is kept aside. PlayerFile reads
 * only a regular file it may open, and reports Missing, Unreadable with an error reason, or
 * TooLarge when the file exceeds a size limit. KeepAside copies a damaged file to the first free
 * name among name.damaged, name.damaged.1 and onward, skipping names that are already taken and
 * reusing a copy with the same bytes. It moves a TooLarge file there instead of copying it.
 * Messages to the player go through core::Notices, which the Told helper destroys before and after
 * each run, and an unreadable file is told at most once per run.
 */
#include "vesk/io/PlayerFile.h"

#include "tests/support/LargestAllocation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"
#include "vesk/core/Notices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
    // The folder is opened to others so that the cases, which run inside test::Unprivileged's
    // scope, can reach the files.
    chmod(dir.Path().c_str(), 0755);
    dir.Write("plain", "bytes");
    dir.Write("empty", "");
    // Write-only for the owner, which the reader should see as "Permission denied".
    chmod(dir.Write("locked", "secret").c_str(), 0200);
    dir.Write("folder/inside", "");
    // A FIFO with no writer: opening it for reading could wait forever, and the expected reason
    // shows that it is turned away as not a plain file.
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0666), 0);
    // A link to a plain file is followed and read like the file itself.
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
    // Sets the file's length to 200 MiB without writing its bytes, so the size check alone has to
    // decide.
    ASSERT_EQ(truncate(path.c_str(), 200 * 1024 * 1024), 0);
    dir.Write("just", std::string(1000, 'x'));
    test::LargestAllocation allocation;
    // The limit of 1000 bytes is given as the second argument.
    const io::PlayerFile huge(path, 1000);
    EXPECT_EQ(huge.GetStatus(), Status::TooLarge);
    EXPECT_EQ(huge.Bytes(), "");
    // No single allocation reaches 64 KiB, so the oversized file is not read into memory to find
    // its size.
    EXPECT_LT(allocation.Bytes(), 64u * 1024);
    // A file of exactly 1000 bytes is read whole, so a size equal to the limit is allowed.
    EXPECT_EQ(io::PlayerFile(dir.File("just"), 1000).Bytes(), std::string(1000, 'x'));
}

TEST(PlayerFile, AnUnreadableFileIsToldOnceARun)
{
    test::TempDir dir;
    const std::string path = dir.Write("users.dat", "profiles");
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    // The folder is opened so that the unprivileged reader gets to the file and fails on the
    // file's own mode bits.
    chmod(dir.Path().c_str(), 0755);
    test::LogCapture log;
    std::vector<std::string> shown;
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    const std::string text =
        path + " cannot be read (Permission denied); it is left untouched and nothing is saved "
               "over it";
    {
        test::Unprivileged player;
        // Three attempts in one run produce a single notice and a single log line.
        for (int visit = 0; visit < 3; ++visit)
            io::PlayerFile(path).TellUnreadable();
    }
    EXPECT_EQ(shown, std::vector<std::string>{text});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Warning: " + text});
}

// What the player is told of a file kept aside, or left alone for want of a copy.
std::vector<std::string> Told(const std::function<void()>& run)
{
    std::vector<std::string> shown;
    // Destroying Notices starts a new run, so notices that were told once before may be told
    // again.
    core::Notices::Destroy(); // a new run
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    run();
    // Destroying it again drops the display function, which holds a reference to the local vector,
    // before that vector is returned.
    core::Notices::Destroy();
    return shown;
}

bool KeepAside(const std::string& path)
{
    // "is damaged" and "whole records kept: 1" are put into the notice, as the expected texts
    // below show.
    return io::PlayerFile(path).KeepAside("is damaged", "whole records kept: 1");
}

// A damaged file found again at every visit is copied once; one damaged otherwise later gets a
// copy of its own, and the earlier one stays.
TEST(PlayerFile, ADamagedCopyIsWrittenOnceAndNeverOverAnEarlierOne)
{
    test::TempDir dir;
    const std::string path = dir.Write("set.sc", "damaged");
    const std::vector<std::string> told = Told([&] { ASSERT_TRUE(KeepAside(path)); });
    EXPECT_EQ(told, std::vector<std::string>{path + " is damaged; it is kept as " + path +
                                             ".damaged; whole records kept: 1"});
    EXPECT_EQ(dir.Read("set.sc.damaged"), "damaged");
    struct stat first;
    stat(dir.File("set.sc.damaged").c_str(), &first);

    ASSERT_TRUE(KeepAside(path));
    struct stat again;
    stat(dir.File("set.sc.damaged").c_str(), &again);
    // The copy keeps the same inode, so keeping aside the same bytes a second time leaves the
    // existing copy as it is.
    EXPECT_EQ(again.st_ino, first.st_ino) << "not written again";

    dir.Write("set.sc", "damaged otherwise");
    ASSERT_TRUE(KeepAside(path));
    dir.Write("set.sc", "damaged");
    // These bytes equal the copy in set.sc.damaged, so no new copy is made, and the next different
    // bytes take .2, not .3.
    ASSERT_TRUE(KeepAside(path));
    dir.Write("set.sc", "damaged a third way");
    ASSERT_TRUE(KeepAside(path));
    EXPECT_EQ(dir.Read("set.sc.damaged"), "damaged");
    EXPECT_EQ(dir.Read("set.sc.damaged.1"), "damaged otherwise");
    EXPECT_EQ(dir.Read("set.sc.damaged.2"), "damaged a third way");
    EXPECT_FALSE(std::filesystem::exists(dir.File("set.sc.damaged.3")));
}

// Whatever takes a damaged name is passed over, never replaced nor waited on; with no copy
// possible the file is left as it is, and the player is told why.
TEST(PlayerFile, ADamagedFileIsCopiedToTheFirstFreeNameOrLeftAlone)
{
    struct Case
    {
        const char* what;
        std::function<void(const test::TempDir&)> prepare;
        const char* copy; // "" when none can be made
        std::string reason;
    };
    const Case cases[] = {
        {"a folder", [](const test::TempDir& dir) { dir.Write("f.damaged/inside", ""); },
         "f.damaged.1", ""},
        {"a link to a pipe",
         [](const test::TempDir& dir)
         {
             ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0666), 0);
             std::filesystem::create_symlink(dir.File("pipe"), dir.File("f.damaged"));
         },
         "f.damaged.1", ""},
        {"a link to nothing",
         [](const test::TempDir& dir)
         { std::filesystem::create_symlink(dir.File("nothing"), dir.File("f.damaged")); },
         "f.damaged.1", ""},
        {"a gap among earlier copies",
         [](const test::TempDir& dir)
         {
             dir.Write("f.damaged", "first");
             dir.Write("f.damaged.2", "third");
         },
         "f.damaged.1", ""},
        {"every name",
         [](const test::TempDir& dir)
         {
             dir.Write("f.damaged", "first");
             // Together with f.damaged, this takes every name from .1 to kMaxDamagedCopies - 1,
             // which is all the names a copy may use.
             for (int number = 1; number < io::PlayerFile::kMaxDamagedCopies; ++number)
                 dir.Write("f.damaged." + std::to_string(number), "earlier");
         },
         "", "every name for a copy is taken"},
        {"a folder the player may not write in",
         [](const test::TempDir& dir) { chmod(dir.Path().c_str(), 0555); }, "",
         "Permission denied"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // Anyone may write in the folder, so the unprivileged KeepAside can create its copy; the
        // last case's preparation narrows this to 0555.
        chmod(dir.Path().c_str(), 0777);
        const std::string path = dir.Write("f", "damaged");
        c.prepare(dir);
        bool kept = false;
        std::vector<std::string> told;
        {
            test::Unprivileged player;
            told = Told([&] { kept = KeepAside(path); });
        }
        // The folder is reopened after the player's scope ends, so the checks below and the
        // removal of the folder can proceed.
        chmod(dir.Path().c_str(), 0777);
        // An empty copy name marks the cases in which nothing may be kept.
        EXPECT_EQ(kept, *c.copy != '\0');
        if (kept)
        {
            EXPECT_EQ(dir.Read(c.copy), "damaged");
            EXPECT_EQ(told, std::vector<std::string>{path + " is damaged; it is kept as " +
                                                     dir.File(c.copy) + "; whole records kept: 1"});
        }
        else
            EXPECT_EQ(told, std::vector<std::string>{
                                path + " is damaged and cannot be kept aside (" + c.reason +
                                "); it is left untouched and nothing is saved over it"});
        // The damaged file itself is never changed, whether or not a copy was made.
        EXPECT_EQ(dir.Read("f"), "damaged");
    }
}

// A file too large to read is moved aside whole, to a name nothing takes.
TEST(PlayerFile, AFileTooLargeIsMovedAsideAndEarlierCopiesStay)
{
    test::TempDir dir;
    dir.Write("f.damaged", "first");
    const std::string path = dir.Write("f", "too large");
    // A limit of 4 bytes makes the 9-byte file TooLarge.
    const io::PlayerFile file(path, 4);
    ASSERT_EQ(file.GetStatus(), Status::TooLarge);
    const std::vector<std::string> told =
        Told([&] { EXPECT_TRUE(file.KeepAside("is too large", "none is used")); });
    EXPECT_EQ(told, std::vector<std::string>{path + " is too large; it is kept as " + path +
                                             ".damaged.1; none is used"});
    // Unlike a damaged file, which is copied, the file that is too large is gone from its own
    // name, moved to .damaged.1 because .damaged is already taken.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(dir.Read("f.damaged"), "first");
    EXPECT_EQ(dir.Read("f.damaged.1"), "too large");
}

} // namespace
