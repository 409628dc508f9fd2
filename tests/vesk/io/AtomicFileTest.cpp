/*
 * Checks io::AtomicFile, which writes new content into a separate file beside the target and puts
 * it in the target's place only on Commit. The helpers list a folder's names in sorted order, read
 * permission bits, and replace a file in one call. The tests cover what happens with and without a
 * commit, kept modes, paths that refuse writing, the longest names, removal of files that killed
 * saves left behind, saves through symbolic links, the Existing::Keep mode, and failure reasons
 * that are logged at each save and shown to the player once a run.
 */
#include "vesk/io/AtomicFile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"
#include "vesk/core/Notices.h"
#include "vesk/io/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// Every name in the folder, to see that no temporary file is left behind.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorting makes the result independent of directory order, so it can be compared with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    stat(path.c_str(), &info);
    // The mask keeps only permission and special bits, dropping the file-type bits, so the result
    // compares with chmod values such as 0640.
    return info.st_mode & 07777;
}

// The whole content in one go; true when it is in place.
bool Replace(const std::string& path, const std::string& bytes)
{
    io::AtomicFile file(path);
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The result is Commit's, so true means the new content is in place.
    return file.Commit();
}
} // namespace

TEST(AtomicFile, CommitReplacesTheFileWholeAndLeavesNothingElse)
{
    test::TempDir dir;
    const std::string path = dir.Write("store.dat", "old content that is longer");
    {
        // BinaryWriter takes a shared pointer, hence make_ptr.
        auto file = core::make_ptr<io::AtomicFile>(path);
        io::BinaryWriter writer(file);
        writer.WriteString("new");
        EXPECT_EQ(dir.Read("store.dat"), "old content that is longer") << "not before Commit";
        // During the write there are two names: store.dat and the new file holding the bytes.
        EXPECT_EQ(NamesIn(dir.Path()).size(), 2u) << "the new bytes go to a file of their own";
        EXPECT_TRUE(file->Commit());
        EXPECT_FALSE(file->IsOpen());
    }
    // WriteString writes a 4-byte little-endian count and then the bytes: 3, 0, 0, 0 and "new", 7
    // bytes in all.
    EXPECT_EQ(dir.Read("store.dat"), std::string("\x03\x00\x00\x00new", 7));
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"store.dat"});
}

TEST(AtomicFile, WithoutCommitTheOldFileStaysAndTheNewOneGoes)
{
    test::TempDir dir;
    const std::string path = dir.Write("store.dat", "old");
    {
        io::AtomicFile file(path);
        // The object is destroyed without Commit, which removes its new file and leaves the old
        // one.
        file.Write("new", 3);
    }
    EXPECT_EQ(dir.Read("store.dat"), "old");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"store.dat"});
}

TEST(AtomicFile, MakesAMissingFileAndKeepsTheModeOfAnExistingOne)
{
    test::TempDir dir;
    EXPECT_TRUE(Replace(dir.File("new.dat"), "abc"));
    EXPECT_EQ(dir.Read("new.dat"), "abc");

    const std::string path = dir.Write("shared.dat", "x");
    chmod(path.c_str(), 0640);
    EXPECT_TRUE(Replace(path, "y"));
    // The replaced file keeps 0640 instead of getting the mode a freshly made file would have.
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(AtomicFile, AFileOrFolderThatMayNotBeWrittenStaysAsItWas)
{
    test::TempDir dir;
    // The outer folder stays open to everyone; only the chosen files and the locked folder refuse
    // writing.
    chmod(dir.Path().c_str(), 0777);
    const std::string readOnly = dir.Write("read-only.dat", "kept");
    chmod(readOnly.c_str(), 0444);
    const std::string writeOnly = dir.Write("write-only.dat", "kept unseen");
    chmod(writeOnly.c_str(), 0222);
    const std::string lockedFolder = dir.Path() + "/locked";
    const std::string inLocked = dir.Write("locked/store.dat", "kept too");
    // In a 0555 folder no new file can be made beside the target, so the replace cannot begin.
    chmod(lockedFolder.c_str(), 0555);
    // folder.dat is a directory, not a file.
    dir.Write("folder.dat/inside", "");
    {
        test::Unprivileged player;
        EXPECT_FALSE(Replace(readOnly, "lost"));
        EXPECT_FALSE(Replace(writeOnly, "lost"));
        EXPECT_FALSE(Replace(inLocked, "lost"));
        EXPECT_FALSE(Replace(dir.File("folder.dat"), "lost"));
        // An empty path fails too.
        EXPECT_FALSE(Replace("", "lost"));
    }
    EXPECT_EQ(dir.Read("read-only.dat"), "kept");
    EXPECT_EQ(dir.Read("write-only.dat"), "kept unseen");
    EXPECT_EQ(dir.Read("locked/store.dat"), "kept too");
    EXPECT_EQ(NamesIn(lockedFolder), std::vector<std::string>{"store.dat"});
    // Nothing was added to the folder by any of the failed attempts.
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"folder.dat", "locked",
                                                             "read-only.dat", "write-only.dat"}));
}

// The new file's name stays within the system's limit of 255 bytes for one name, and is still
// known for a leftover.
TEST(AtomicFile, AFileOfTheLongestNameIsReplaced)
{
    test::TempDir dir;
    // At 255 bytes the target's name is already at the limit, so the new file's name has to be
    // shortened while still being recognised as a leftover.
    for (const size_t length : {size_t{200}, size_t{241}, size_t{255}})
    {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        const std::string path = dir.Write(name, "old");
        {
            io::AtomicFile file(path);
            ASSERT_TRUE(file.IsOpen());
            std::vector<std::string> leftovers;
            for (const std::string& other : NamesIn(dir.Path()))
                if (io::AtomicFile::IsLeftoverName(other))
                    leftovers.push_back(other);
            // While the file is open, exactly one name looks like a leftover: its own new file.
            ASSERT_EQ(leftovers.size(), 1u) << "the new file, known for a leftover";
            EXPECT_LE(leftovers[0].size(), 255u);
            file.Write("new", 3);
            EXPECT_TRUE(file.Commit());
        }
        EXPECT_EQ(dir.Read(name), "new");
    }
    // Only the three target files remain, with no new file left from any round.
    EXPECT_EQ(NamesIn(dir.Path()).size(), 3u) << "no new file left";
}

// What a killed writer leaves goes at the next start; the player's own files stay, also those
// that look like what older versions left, unless they are named after a file the game saves.
TEST(AtomicFile, OnlyLeftoversOfKilledWritesAreRemoved)
{
    test::TempDir dir;
    // What a save killed before its commit leaves.
    const std::string left = [&]
    {
        // The object is destroyed when the lambda returns, which removes its new file; the name is
        // written again below, as a save killed before its commit would leave it.
        io::AtomicFile file(dir.File("users.dat"));
        const std::vector<std::string> names = NamesIn(dir.Path());
        return *std::find_if(names.begin(), names.end(), io::AtomicFile::IsLeftoverName);
    }();
    dir.Write(left, "cut short");
    struct Case
    {
        const char* name;
        bool removed;
    };
    // In the folder itself, names of the form ".name.vesk-save-N-N.tmp" go whatever the name, as
    // .config.cfg shows; the older form "name.N-N-N.tmp" goes only when the name matches one of
    // the listed patterns; dates, two numbers, a non-digit part, a missing dot or an extra suffix
    // keep a file.
    const Case cases[] = {
        {".users.dat.vesk-save-4711-0.tmp", true},
        {".config.cfg.vesk-save-12-3.tmp", true},
        {"users.dat.4711-0-0.tmp", true}, // as older versions named them
        {"set.sc.4711-12-0.tmp", true},
        {"set.sc.damaged.4711-12-0.tmp", true},
        {"scores backup.2024-12-15.tmp", false},
        {"users.dat.2024-12-15.tmp", false},
        {"notes.4711-0-0.tmp", false},
        {"notes.tmp", false},
        {"a.1-2.tmp", false},
        {"b.1-2-x.tmp", false},
        {"users.dat.vesk-save-1-2.tmp", false},
        {".users.dat.vesk-save-1-2.tmp.bak", false},
        {"users.dat", false},
    };
    for (const Case& c : cases)
        dir.Write(c.name, "bytes");
    // Files in subfolders are not touched, nor is a folder that has a leftover's name.
    dir.Write("sub/.c.vesk-save-1-2.tmp", "in another folder");
    std::filesystem::create_directory(dir.File(".d.vesk-save-1-2.tmp"));

    // The folder is given with its trailing slash, along with names and wildcard patterns of the
    // files the game saves.
    io::AtomicFile::RemoveLeftovers(dir.Path() + "/", {"users.dat", "*.sc", "*.sc.damaged"});

    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.File(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(dir.File("sub/.c.vesk-save-1-2.tmp")));
    EXPECT_TRUE(std::filesystem::exists(dir.File(".d.vesk-save-1-2.tmp"))) << "a folder";
    EXPECT_FALSE(std::filesystem::exists(dir.File(left)));
}

// A file kept in another folder (a folder of dotfiles) and linked from the game's own: saves go
// through the link, which stays, to the file it names, replaced in its own folder.
TEST(AtomicFile, AFileReachedThroughLinksIsReplacedWhereItIs)
{
    test::TempDir dir;
    const std::string dotfiles = dir.Path() + "/dotfiles/";
    const std::string game = dir.Path() + "/game/";
    dir.Write("dotfiles/config.cfg", "old");
    chmod((dotfiles + "config.cfg").c_str(), 0640);
    // The file makes the game folder exist.
    dir.Write("game/.keep", "");
    struct Case
    {
        const char* what;
        std::string link;
        std::string named;
        std::string target;
    };
    const Case cases[] = {
        {"absolute link", game + "config.cfg", dotfiles + "config.cfg", dotfiles + "config.cfg"},
        {"relative link", game + "relative.cfg", "../dotfiles/config.cfg", dotfiles + "config.cfg"},
        {"chain of links", game + "chain.cfg", game + "config.cfg", dotfiles + "config.cfg"},
        {"link to a file not made yet", game + "new.cfg", dotfiles + "new.cfg",
         dotfiles + "new.cfg"},
    };
    for (const Case& c : cases)
        std::filesystem::create_symlink(c.named, c.link);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // TargetOf follows a chain of links to the end, resolves a relative link against the
        // link's own folder (game/../dotfiles/config.cfg), and for a link to a missing file
        // returns the path it names.
        EXPECT_EQ(io::AtomicFile::TargetOf(c.link), c.target);
        ASSERT_TRUE(Replace(c.link, c.what));
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
        EXPECT_EQ(std::filesystem::read_symlink(c.link), c.named);
        // The substr drops the temporary folder's path and its slash, leaving a path relative to
        // it.
        EXPECT_EQ(dir.Read(c.target.substr(dir.Path().size() + 1)), c.what);
    }
    EXPECT_EQ(ModeOf(dotfiles + "config.cfg"), 0640u) << "the file keeps who may read it";
    EXPECT_EQ(NamesIn(dotfiles), (std::vector<std::string>{"config.cfg", "new.cfg"}));
    // Five names: .keep and the four links.
    EXPECT_EQ(NamesIn(game).size(), 5u) << "the links and no new file";

    // What a killed save through a link left goes from beside the file it names.
    dir.Write("dotfiles/.config.cfg.vesk-save-1-2.tmp", "cut short");
    dir.Write("dotfiles/.other.cfg.vesk-save-1-2.tmp", "no file of the game's");
    // Through the game folder's links, the leftover beside config.cfg goes; the one beside
    // other.cfg stays, as no link names that file.
    io::AtomicFile::RemoveLeftovers(game);
    EXPECT_EQ(NamesIn(dotfiles),
              (std::vector<std::string>{".other.cfg.vesk-save-1-2.tmp", "config.cfg", "new.cfg"}));
}

TEST(AtomicFile, AFileThatIsOnlyMadeNeverReplacesAnother)
{
    test::TempDir dir;
    dir.Write("taken", "earlier");
    std::filesystem::create_symlink(dir.File("nothing"), dir.File("link"));
    for (const char* name : {"taken", "link"})
    {
        SCOPED_TRACE(name);
        io::AtomicFile file(dir.File(name), io::AtomicFile::Existing::Keep);
        file.Write("new", 3);
        // With Existing::Keep, a taken name refuses the commit, even when it is a link to nothing,
        // and no file is made at the place the link names.
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Reason(), "File exists");
    }
    EXPECT_EQ(dir.Read("taken"), "earlier");
    EXPECT_FALSE(std::filesystem::exists(dir.File("nothing")));

    io::AtomicFile file(dir.File("free"), io::AtomicFile::Existing::Keep);
    file.Write("new", 3);
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(dir.Read("free"), "new");
    // The failed attempts leave no new files.
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"free", "link", "taken"}));
}

// A save that fails says why, in the log at every save and to the player once a run.
TEST(AtomicFile, AFailedSaveIsToldOnceWithItsReason)
{
    test::TempDir dir;
    chmod(dir.Path().c_str(), 0777);
    const std::string readOnly = dir.Write("read-only.dat", "kept");
    chmod(readOnly.c_str(), 0444);
    const std::string locked = dir.Path() + "/locked/store.dat";
    dir.Write("locked/store.dat", "kept");
    chmod(dir.File("locked").c_str(), 0555);
    const std::string large = dir.File("large.dat");
    dir.Write("folder.dat/inside", "");
    // The link names itself, so following it fails with too many levels of links.
    std::filesystem::create_symlink(dir.File("loop.dat"), dir.File("loop.dat"));
    struct Case
    {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {readOnly, "Permission denied"},
        {locked, "Permission denied"},
        {large, "File too large"}, // as a full disk refuses the bytes
        {dir.File("folder.dat"), "it is not a plain file"},
        {dir.File("loop.dat"), "Too many levels of symbolic links"},
        {dir.File("no/folder.dat"), "No such file or directory"},
    };
    // Beyond the limit, a write fails instead of ending the process.
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    // A 1024-byte limit against the 2048 bytes each save writes makes large.dat fail with "File
    // too large".
    limit.rlim_cur = 1024;
    test::LogCapture log;
    std::vector<std::string> shown;
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    {
        test::Unprivileged player;
        setrlimit(RLIMIT_FSIZE, &limit);
        // Two rounds, so each failure is logged twice but shown to the player only once.
        for (int save = 0; save < 2; ++save)
            for (const Case& c : cases)
            {
                auto file = core::make_ptr<io::AtomicFile>(c.path);
                file->Write(std::string(2048, 'x').data(), 2048);
                // CommitOrWarn returns false and logs the warning; Reason gives the text of why it
                // failed.
                EXPECT_FALSE(file->CommitOrWarn());
                EXPECT_EQ(file->Reason(), c.reason) << c.path;
            }
        setrlimit(RLIMIT_FSIZE, &oldLimit);
    }
    signal(SIGXFSZ, oldSignal);
    std::vector<std::string> told;
    for (const Case& c : cases)
        told.push_back(c.path + " cannot be saved (" + c.reason +
                       "); it keeps what it held before, and changes not saved are lost when the "
                       "game ends");
    // The player sees exactly one notice per path, in the order the saves failed.
    EXPECT_EQ(shown, told);
    for (const Case& c : cases)
        EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(),
                             "Warning: " + c.path + " could not be saved; the old file is kept"),
                  2)
            << c.path;
    EXPECT_EQ(dir.Read("read-only.dat"), "kept");
    EXPECT_EQ(dir.Read("locked/store.dat"), "kept");
    // The save that was cut short by the size limit leaves no file at all.
    EXPECT_FALSE(std::filesystem::exists(large));
}
