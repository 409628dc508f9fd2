/*
 * Runs the pak tool as a shell child and checks its packs, its listing and its errors, loading
 * each result back with the engine's PakFile and Loader. Each PakTool test starts in a fresh
 * temporary working directory holding the fixture files under game/, so relative paths such as
 * game/data and out.pak resolve there. RunTool collects the exit code and the merged output.
 * PackContents turns a pack back into a name-to-bytes map that compares directly with m_fixture.
 * FilesIn lists the directory tree, so a test can show that a failure left it unchanged.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "vesk/io/File.h"
#include "vesk/io/Loader.h"
#include "vesk/io/PakFile.h"
#include "vesk/io/PakFileSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace
{
struct ToolRun
{
    int status;
    std::string output; // stdout and stderr together
};

ToolRun RunTool(const std::string& arguments)
{
    // 2>&1 merges stderr into the pipe, so messages and listings compare as one string.
    const std::string command = std::string(PAK_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    // A failed popen, or a run not ended by exit, gives status -1.
    if (!pipe)
        return {-1, "cannot start " + command};
    ToolRun run{0, {}};
    char buffer[256];
    // Reads until fread returns 0, at the end of the output or on an error.
    while (size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, count);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::map<std::string, std::string> PackContents(const std::string& path)
{
    io::PakFile pack;
    pack.Load(core::make_ptr<io::File>(path, io::File::MODE_READ), false);
    std::map<std::string, std::string> contents;
    for (const io::PakFile::Entry& entry : pack.List())
    {
        core::ptr<io::IStream> stream = pack.Open(entry.name);
        // Sizes the buffer to the entry, then shrinks it to what Read returned, so a short read
        // shows as a byte mismatch rather than as trailing zeros.
        std::string bytes(stream->Size(), '\0');
        bytes.resize(stream->Read(bytes.data(), stream->Size()));
        contents[entry.name] = bytes;
    }
    return contents;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    // Paths are relative to the folder, written with forward slashes and sorted, so two listings
    // compare equal whatever order the directory walk takes.
    for (const auto& item : fs::recursive_directory_iterator(folder))
        files.push_back(fs::relative(item.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

class PakTool : public ::testing::Test
{
protected:
    PakTool()
    {
        // Runs after m_dir has entered the temporary directory and m_fixture is built, because
        // members are constructed first; each test therefore gets the same fresh tree.
        for (const auto& [name, bytes] : m_fixture)
            m_dir.Write("game/" + name, bytes);
    }

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    // Covers a deep path, an empty file, a name with a space and non-text bytes. The explicit
    // length 9 keeps the bytes after the embedded zero.
    const std::map<std::string, std::string> m_fixture = {
        {"data/gui/logo.xml", "<logo/>"},
        {"data/gui/deeper/still/style.xml", "<style/>"},
        {"data/sfx/click.wav", std::string("RIFF\0\xFF\x00\xA7\x58", 9)},
        {"data/empty", ""},
        {"data/with space.txt", "spaced"},
        {"data/txpreload", std::string(70000, 'p')}, // longer than one copy chunk
    };
};
} // namespace

TEST_F(PakTool, APackOfTheFolderLoadsBackWithTheSameNamesAndBytes)
{
    // The summary must count the six fixture files.
    const ToolRun run = RunTool("game/data out.pak");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("6 files"), std::string::npos) << run.output;
    EXPECT_EQ(PackContents("out.pak"), m_fixture);
}

TEST_F(PakTool, NamesComeFromTheFolderNameHoweverItIsWritten)
{
    // A trailing slash, a leading ./ and an absolute path must all give the same names. The quotes
    // keep the shell from splitting a path.
    for (const std::string& folder :
         {std::string("game/data/"), std::string("./game/data"), m_dir.File("game/data")})
    {
        SCOPED_TRACE(folder);
        ASSERT_EQ(RunTool("'" + folder + "' out.pak").status, 0);
        EXPECT_EQ(PackContents("out.pak"), m_fixture);
    }
}

// The game finds files only below "data/": a folder of another name is the data folder itself,
// and a folder inside the data folder keeps the path from "data/" on.
TEST_F(PakTool, NamesStartAtDataWhateverPathLeadsToTheFolder)
{
    // The folder assets is not named data, so its contents are packed under data/.
    m_dir.Write("assets/gui/logo.xml", "<logo/>");
    ASSERT_EQ(RunTool("assets out.pak").status, 0);
    EXPECT_EQ(PackContents("out.pak"),
              (std::map<std::string, std::string>{{"data/gui/logo.xml", "<logo/>"}}));

    // A folder inside data keeps data/gui as the prefix of its names.
    ASSERT_EQ(RunTool("game/data/gui out.pak").status, 0);
    EXPECT_EQ(PackContents("out.pak"), (std::map<std::string, std::string>{
                                           {"data/gui/logo.xml", "<logo/>"},
                                           {"data/gui/deeper/still/style.xml", "<style/>"}}));
}

TEST_F(PakTool, ListingPrintsEveryNameOfAPack)
{
    ASSERT_EQ(RunTool("game/data out.pak").status, 0);
    const ToolRun run = RunTool("--list out.pak");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string expected;
    for (const auto& entry : m_fixture) // sorted by name, as the tool packs them
        expected += entry.first + "\n";
    EXPECT_EQ(run.output, expected);

    // A missing pack fails with exit code 1 and exactly one line of output.
    const ToolRun missing = RunTool("--list none.pak");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "pak: cannot read none.pak\n");
}

TEST_F(PakTool, TheLoaderFindsPackedFilesByTheirGameNames)
{
    // The pack is written as data.pak in the working directory, where the PakFileSource below
    // opens it.
    ASSERT_EQ(RunTool("game/data data.pak").status, 0);
    test::LogCapture log;
    io::Loader loader;
    loader.AddSource(core::make_ptr<io::PakFileSource>(
        core::make_ptr<io::File>("data.pak", io::File::MODE_READ)));
    // The name is looked up with data/ in front, as the game uses it.
    core::ptr<io::IStream> logo = loader.Open("data/gui/logo.xml");
    ASSERT_TRUE(logo);
    std::string bytes(logo->Size(), '\0');
    logo->Read(bytes.data(), logo->Size());
    EXPECT_EQ(bytes, "<logo/>");
}

TEST_F(PakTool, APackInsideTheFolderIsNotPackedIntoItself)
{
    ASSERT_EQ(RunTool("game/data game/data/data.pak").status, 0);
    // The second run finds data.pak inside the folder it packs. The contents still equal the
    // fixture, so the earlier pack was left out.
    ASSERT_EQ(RunTool("game/data game/data/data.pak").status, 0);
    EXPECT_EQ(PackContents("game/data/data.pak"), m_fixture);
}

TEST_F(PakTool, FailuresExplainThemselvesAndLeaveNoPackBehind)
{
    fs::create_directory("output-folder");
    m_dir.Write("old.pak", "old pack");
    struct Case
    {
        const char* arguments;
        const char* message;
    };
    // game/data/empty is the fixture's empty file, not a folder, so it is reported as no such data
    // folder. output-folder exists as a directory, so it cannot be written as a pack.
    const Case cases[] = {
        {"missing old.pak", "pak: no such data folder: missing"},
        {"game/data/empty old.pak", "pak: no such data folder: game/data/empty"},
        {"game/data no/such/folder/out.pak", "pak: cannot write no/such/folder/out.pak"},
        {"game/data output-folder", "pak: cannot write output-folder"},
    };
    const std::vector<std::string> before = FilesIn(".");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 1);
        // rfind from position 0 finds the message only at the start of the output.
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
        // After each failure the tree and old.pak must be unchanged, so no partial or temporary
        // file may remain.
        EXPECT_EQ(FilesIn("."), before);
        EXPECT_EQ(m_dir.Read("old.pak"), "old pack");
    }
}

TEST_F(PakTool, ASuccessfulRunReplacesTheOldPack)
{
    m_dir.Write("old.pak", "old pack");
    ASSERT_EQ(RunTool("game/data old.pak").status, 0);
    EXPECT_EQ(PackContents("old.pak"), m_fixture);
    EXPECT_EQ(FilesIn(".").size(), FilesIn("game").size() + 2); // game/ and old.pak only
}

TEST(PakToolUsage, WrongArgumentsPrintTheUsage)
{
    // No arguments, one argument, three arguments, and an empty folder name in quotes all count as
    // wrong arguments, which give exit code 2.
    for (const char* arguments : {"", "only-one", "a b c", "'' out.pak"})
    {
        SCOPED_TRACE(arguments);
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output.rfind("usage: pak DATA_FOLDER OUTPUT_FILE", 0), 0u);
    }
    // --help is not an error.
    EXPECT_EQ(RunTool("--help").status, 0);
}
