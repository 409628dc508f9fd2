/*
 * Checks how the global loader finds a named resource. Loose files in the working directory, or in
 * a folder chosen with ServeLooseFilesFrom, are tried before packs added with AddSource. Each Open
 * and each added pack writes a "LOAD: " log line, and names that lead outside the data are refused
 * with a warning. A recording source shows that sources are asked in the order they were added,
 * and that the search stops at the first one that answers. Further tests pin down how
 * FileSystemSource joins its root to a name, and how PakFileSource serves entries from a pack path
 * or from an already opened stream.
 */
#include "vesk/io/Loader.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PackOf.h"
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "vesk/io/File.h"
#include "vesk/io/FileSystemSource.h"
#include "vesk/io/PakFileSource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace
{
// Sizes the buffer from Size(), then shrinks it to the count Read returned, so a stream that
// delivers fewer bytes than it claims gives a shorter string rather than one padded with zeros.
std::string ReadAll(const core::ptr<io::IStream>& stream)
{
    std::string bytes(stream->Size(), '\0');
    bytes.resize(stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

// Runs in a fresh working directory with the global loader made anew, as the program starts.
class LoaderTest : public ::testing::Test
{
protected:
    // Entering the directory makes every relative name in these tests, such as "data.pak" or
    // "a.txt", resolve inside the temporary folder, so no test sees another test's files.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    // Collects the log lines written during the test, which the tests compare whole to fix both
    // the count and the order of messages.
    test::LogCapture m_log;
};

// Remembers what it was asked and serves every name from the given bytes.
class RecordingSource final : public io::Loader::Source
{
public:
    // Holds the caller's vector by reference, so that vector must outlive every source made from
    // it; several sources may share one vector to record the order in which all of them were
    // asked.
    RecordingSource(std::vector<std::string>& asked, std::string servedName)
        : m_asked(asked), m_servedName(std::move(servedName))
    {
    }
    core::ptr<io::IStream> Open(const std::string& name) override
    {
        m_asked.push_back(name);
        // An empty pointer for any other name tells the loader that this source lacks the name, so
        // the loader goes on to the next source.
        return name == m_servedName ? test::StreamOf("served", name) : core::ptr<io::IStream>();
    }

private:
    std::vector<std::string>& m_asked;
    std::string m_servedName;
};
} // namespace

TEST_F(LoaderTest, ALooseFileWinsOverThePackUntilItIsDeleted)
{
    test::WritePack("data.pak", {{"data/gui/logo.xml", "packed"}, {"data/only.txt", "pk"}});
    m_dir.Write("data/gui/logo.xml", "loose");
    // The pack is added after the loose files are in place, yet the loose copy of logo.xml still
    // wins below, so loose files are searched before this pack.
    io::Loader::Get().AddSource(core::make_ptr<io::PakFileSource>("data.pak"));

    EXPECT_EQ(ReadAll(io::Loader::Get().Open("data/gui/logo.xml")), "loose");
    EXPECT_EQ(ReadAll(io::Loader::Get().Open("data/only.txt")), "pk");
    // Once the loose file is gone, the same name falls through to the pack, which shows that the
    // lookup is repeated at every Open and not remembered from the first.
    ASSERT_EQ(std::remove("data/gui/logo.xml"), 0);
    EXPECT_EQ(ReadAll(io::Loader::Get().Open("data/gui/logo.xml")), "packed");

    // The first line comes from AddSource of the pack; each of the three Opens then adds exactly
    // one line, whichever source served it.
    EXPECT_EQ(m_log.Lines(),
              (std::vector<std::string>{"LOAD: data.pak", "LOAD: data/gui/logo.xml",
                                        "LOAD: data/only.txt", "LOAD: data/gui/logo.xml"}));
}

TEST_F(LoaderTest, ANameFoundNowhereLogsOnlyItsLoadLine)
{
    EXPECT_FALSE(io::Loader::Get().Open("data/missing.xml"));
    // A name that no source has produces no warning, only the loader's own line.
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"LOAD: data/missing.xml"});
}

TEST_F(LoaderTest, AMissingPackServesNothingAndLogsOnlyItsName)
{
    io::Loader::Get().AddSource(core::make_ptr<io::PakFileSource>("data.pak"));
    // Adding a pack that does not exist logs the same single line as one that does, and the source
    // then answers nothing.
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"LOAD: data.pak"});
    EXPECT_FALSE(io::Loader::Get().Open("data/gui/logo.xml"));
}

TEST_F(LoaderTest, AnEmptyNameIsLoggedByTheLoaderAndTheFile)
{
    EXPECT_FALSE(io::Loader::Get().Open(""));
    // The first line is the loader's usual line with nothing after the colon; the second comes
    // from opening the file with an empty name.
    EXPECT_EQ(m_log.Lines(), (std::vector<std::string>{"LOAD: ", "Empty filename was given!"}));
}

TEST_F(LoaderTest, EveryOpenIsLoggedAndGivesItsOwnStream)
{
    m_dir.Write("a.txt", "a");
    core::ptr<io::IStream> first = io::Loader::Get().Open("a.txt");
    core::ptr<io::IStream> second = io::Loader::Get().Open("a.txt");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Compares the pointers, not the contents: each Open makes a new stream, so two readers of one
    // name never share a position.
    EXPECT_NE(first, second);
    EXPECT_EQ(m_log.Lines(), (std::vector<std::string>{"LOAD: a.txt", "LOAD: a.txt"}));
}

TEST_F(LoaderTest, AFolderIsNoFile)
{
    m_dir.Write("data/gui/x", "x");
    // The directory itself exists, since a file was written inside it, but Open still returns an
    // empty pointer for it.
    EXPECT_FALSE(io::Loader::Get().Open("data/gui"));
}

TEST_F(LoaderTest, SourcesAreAskedInOrderUntilOneHasTheName)
{
    std::vector<std::string> asked;
    // A local loader, separate from the global one, so only the two recording sources added here
    // are known to have been asked.
    io::Loader loader;
    loader.AddSource(core::make_ptr<RecordingSource>(asked, "b"));
    loader.AddSource(core::make_ptr<RecordingSource>(asked, "b"));
    EXPECT_EQ(ReadAll(loader.Open("b")), "served");
    // Only one "b" was recorded, so the second source was never asked once the first had served
    // the name.
    EXPECT_EQ(asked, std::vector<std::string>{"b"});
    EXPECT_FALSE(loader.Open("c"));
    // "c" is asked of both sources in turn, and their empty answers make Open return an empty
    // pointer.
    EXPECT_EQ(asked, (std::vector<std::string>{"b", "c", "c"}));
}

TEST_F(LoaderTest, TheFileSystemRootIsPutBeforeTheNameAsItIs)
{
    m_dir.Write("data/gui/logo.xml", "under data");
    m_dir.Write("gui/logo.xml", "top");
    EXPECT_EQ(ReadAll(io::FileSystemSource("data/").Open("gui/logo.xml")), "under data");
    EXPECT_EQ(ReadAll(io::FileSystemSource().Open("gui/logo.xml")), "top");
    // The root is joined to the name as plain text: "data" plus "gui/logo.xml" gives
    // "datagui/logo.xml", which does not exist.
    EXPECT_FALSE(io::FileSystemSource("data").Open("gui/logo.xml")); // no separator added
}

TEST_F(LoaderTest, PackEntriesAreReadOneAfterTheOther)
{
    test::WritePack("data.pak", {{"one", "first entry"}, {"two", "second"}});
    io::Loader::Get().AddSource(core::make_ptr<io::PakFileSource>("data.pak"));
    // The entries are read in reverse of their order in the pack, and twice over, so each Open
    // must position its own window rather than rely on where the last read stopped.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(ReadAll(io::Loader::Get().Open("two")), "second");
        EXPECT_EQ(ReadAll(io::Loader::Get().Open("one")), "first entry");
    }
}

TEST_F(LoaderTest, APackSourceTakesAnOpenedStream)
{
    test::WritePack("other.pak", {{"x", "from stream"}});
    io::PakFileSource source(core::make_ptr<io::File>("other.pak", io::File::MODE_READ));
    EXPECT_EQ(ReadAll(source.Open("x")), "from stream");
    // Pack() exposes the loaded pack, whose single entry shows that the stream given to the
    // constructor was read as a pack.
    EXPECT_EQ(source.Pack().List().size(), 1u);
    EXPECT_FALSE(source.Open("y"));
}

// Names come from data and configuration a player can edit: none may reach a file outside.
TEST_F(LoaderTest, AbsoluteNamesAndNamesWithAParentPartAreRefused)
{
    m_dir.Write("data/secret.txt", "secret");
    m_dir.Write("data/a..b/ok.txt", "dots inside a part are no parent");
    // Loose files are served from data/gui/, so "../secret.txt" would reach the existing
    // data/secret.txt if it were not refused.
    io::Loader::Get().ServeLooseFilesFrom(m_dir.File("data/gui/"));
    m_dir.Write("data/gui/logo.xml", "logo");

    // The cases cover an absolute path to the secret, a parent part at the start, a parent part
    // reached after a normal part, and a parent part alone.
    for (const std::string& name : {m_dir.File("data/secret.txt"), std::string("../secret.txt"),
                                    std::string("x/../../secret.txt"), std::string("..")})
    {
        // The log is cleared for each name, so each name must yield exactly its own load line and
        // warning.
        m_log.Clear();
        EXPECT_FALSE(io::Loader::Get().Open(name)) << name;
        EXPECT_EQ(m_log.Lines(),
                  (std::vector<std::string>{"LOAD: " + name, "Warning: \"" + name +
                                                                 "\" leads outside the data "
                                                                 "and is not opened"}));
    }
    // logo.xml was written after the folder was chosen and is still found, so the folder is read
    // at Open time and the refusals above came from the names alone.
    EXPECT_EQ(ReadAll(io::Loader::Get().Open("logo.xml")), "logo");
    // StaysInside is static, so the check can be made without any loader; "a..b" holds two dots
    // inside a part, which is not a parent part.
    EXPECT_TRUE(io::Loader::StaysInside("a..b/ok.txt"));
}

TEST_F(LoaderTest, AFolderOfLooseFilesReplacesTheWorkingDirectoryAndEverySourceBefore)
{
    test::WritePack("data.pak", {{"packed.txt", "pk"}});
    m_dir.Write("here.txt", "working directory");
    m_dir.Write("game/here.txt", "game folder");
    io::Loader::Get().AddSource(core::make_ptr<io::PakFileSource>("data.pak"));
    // No loose folder has been chosen yet, which LooseFolder reports as an empty string.
    EXPECT_EQ(io::Loader::Get().LooseFolder(), "");

    io::Loader::Get().ServeLooseFilesFrom(m_dir.File("game/"));
    EXPECT_EQ(io::Loader::Get().LooseFolder(), m_dir.File("game/"));
    EXPECT_EQ(ReadAll(io::Loader::Get().Open("here.txt")), "game folder");
    // The pack added before ServeLooseFilesFrom no longer answers, so choosing a folder drops
    // every earlier source as well as the working directory.
    EXPECT_FALSE(io::Loader::Get().Open("packed.txt"));
}
