/*
 * Installs the built game once into a temporary prefix with cmake --install and checks the result
 * from outside. The checks cover where the program, data, icons, manual and desktop metadata land,
 * whether the desktop entry and AppStream file pass their validators, and whether the manual names
 * each option the help text lists. The last check is that a run from the install leaves nothing in
 * its prefix or working folder. The Installed fixture keeps the prefix, exit status and output in
 * static fields shared by every test, and SetUp stops each test when the install failed. The
 * helpers above it quote shell words, run commands, read files, read PNG sizes and list a folder's
 * contents.
 */
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kMetainfo = "share/metainfo/com.vivazarudiza.orlanda_vedor.metainfo.xml";
const char* const kDesktopEntry = "share/applications/orlanda-vedor.desktop";

// Wraps the text in single quotes for the shell, turning each embedded quote into '\'' (close,
// escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command; its exit status, with what it wrote to either stream in `output`.
int Shell(const std::string& command, std::string& output)
{
    output.clear();
    // Stderr is redirected into the same pipe so one read loop collects both streams.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    // Reads until fread returns 0, at end of stream or on error.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    // A command ended by a signal gives -1, the same as a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as raw bytes; a missing or unreadable file gives an empty string rather
    // than an error.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Width and height from a PNG file's header; 0 by 0 for anything else.
std::pair<int, int> PngSize(const fs::path& path)
{
    const std::string bytes = ReadFile(path);
    // The PNG signature holds PNG at bytes 1 to 3, and the IHDR chunk puts the width at offset 16
    // and the height at 20, four bytes each, so at least 24 bytes are needed.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    const auto number = [&bytes](size_t at)
    {
        int value = 0;
        // Big-endian assembly: bytes 00 00 03 20 give ((0*256+0)*256+3)*256+32 = 800.
        for (size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    std::error_code error;
    // The error_code overload keeps a missing folder from throwing, and the set then stays empty;
    // folders are listed as well as files, relative and with forward slashes.
    for (const auto& item : fs::recursive_directory_iterator(folder, error))
        files.insert(fs::relative(item.path(), folder).generic_string());
    return files;
}

// The game installed once for all tests into a temporary prefix, as `make install` does.
class Installed : public testing::Test
{
protected:
    // Runs once before the suite's first test; status and output are stored rather than asserted,
    // so each test reports a failed install through SetUp.
    static void SetUpTestSuite()
    {
        // Kept on the heap so the folder outlives each test until TearDownTestSuite deletes it.
        s_prefix = new TempDir();
        // CMAKE_PROGRAM and BUILD_FOLDER are not defined in this file; both are quoted because
        // paths may hold spaces or quotes.
        s_status = Shell(Quoted(CMAKE_PROGRAM) + " --install " + Quoted(BUILD_FOLDER) +
                             " --prefix " + Quoted(s_prefix->Path()),
                         s_output);
    }
    static void TearDownTestSuite() { delete s_prefix; }

    // A failed ASSERT in SetUp ends the test before its body runs and prints the install's output.
    void SetUp() override { ASSERT_EQ(s_status, 0) << s_output; }

    static fs::path Prefix(const std::string& name) { return fs::path(s_prefix->Path()) / name; }

    static TempDir* s_prefix;
    static int s_status;
    static std::string s_output;
};

TempDir* Installed::s_prefix = nullptr;
// Stays -1 until the suite has run the install.
int Installed::s_status = -1;
std::string Installed::s_output;

TEST_F(Installed, PutsTheProgramItsDataAndTheDesktopFilesInPlace)
{
    // X_OK requires the installed program to be executable, not merely present.
    EXPECT_EQ(access(Prefix("bin/orlanda-vedor").c_str(), X_OK), 0);
    // fs::file_size throws on a missing file, which fails the test through an exception rather
    // than an expectation.
    for (const char* file : {"share/orlanda-vedor/data.pak", "share/orlanda-vedor/vivazarudiza.ico",
                             kDesktopEntry, kMetainfo, "share/man/man6/orlanda-vedor.6"})
        EXPECT_GT(fs::file_size(Prefix(file)), 0u) << file;
    for (int size : {48, 64, 128, 256})
    {
        const std::string icon = "share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/orlanda-vedor.png";
        // Each hicolor icon must be a square PNG matching its folder's size; a file that is not a
        // PNG reads as 0 by 0 and fails here.
        EXPECT_EQ(PngSize(Prefix(icon)), std::make_pair(size, size)) << icon;
    }
    EXPECT_EQ(PngSize(Prefix("share/orlanda-vedor/screenshot.png")), std::make_pair(800, 600));
}

TEST_F(Installed, DesktopEntryAndAppStreamDataPassTheirValidators)
{
    std::string output;
    EXPECT_EQ(Shell("desktop-file-validate " + Quoted(Prefix(kDesktopEntry)), output), 0) << output;
    EXPECT_EQ(output, "") << "hints count as faults here";
    EXPECT_EQ(
        Shell("appstreamcli validate --no-net --pedantic " + Quoted(Prefix(kMetainfo)), output), 0)
        << output;
    // The exit status alone lets warnings through, so the output is also searched for warning
    // lines tagged W:.
    EXPECT_EQ(output.find("W:"), std::string::npos) << output;
}

TEST_F(Installed, ManualPageNamesEveryOptionTheProgramTakes)
{
    GameProcess help({"--help"});
    help.SetProgram(Prefix("bin/orlanda-vedor"));
    const std::optional<int> status = help.Run(60s);
    // Run gives no value on timeout, so the status is checked for presence before the wait macros
    // decode it.
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << help.StandardError();
    const std::string manual = ReadFile(Prefix("share/man/man6/orlanda-vedor.6"));
    std::istringstream usage(help.StandardOutput());
    int options = 0;
    // Splits the usage text on whitespace; any word starting with a dash, other than a lone dash,
    // counts as an option.
    for (std::string word; usage >> word;)
        if (word.size() > 1 && word[0] == '-' && word != "-")
        {
            // Drops everything from the first comma or closing bracket, so -h, becomes -h and
            // --level] becomes --level.
            std::string option = word.substr(0, word.find_first_of(",]"));
            ++options;
            std::string escaped; // roff writes a minus as "\-"
            for (char c : option)
                escaped += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(manual.find(escaped), std::string::npos) << option;
        }
    // Keeps an empty or reworded help text from passing with nothing checked.
    EXPECT_GT(options, 0) << help.StandardOutput();
}

TEST_F(Installed, ProgramStartsFromAnyFolderAndKeepsItsFilesInTheXdgFolders)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0])
        GTEST_SKIP() << "no display: run under xvfb-run (scripts/test does)";
    // Snapshot of the prefix before the run, compared at the end to show the game wrote nothing
    // into its install.
    const std::set<std::string> installed = FilesBelow(s_prefix->Path());
    // LANG is German while LC_ALL and LC_MESSAGES are given empty, so the language comes from LANG
    // alone; the saved config must then record de.
    GameProcess game({}, {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
    game.SetProgram(Prefix("bin/orlanda-vedor"));
    game.Start();
    // The first screen's own start: it chooses the level set.
    ASSERT_TRUE(game.WaitForLog("LOAD: data/levels/classic.xml", 120s))
        << ReadFile(game.StateFolder() + "log.txt");
    std::this_thread::sleep_for(300ms); // a few frames of the loop
    // The game must answer SIGTERM with a normal exit of status 0, checked below, rather than
    // dying from the signal.
    game.Signal(SIGTERM);
    const std::optional<int> status = game.Wait(60s);

    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.StandardError();
    const std::string config = ReadFile(game.ConfigFolder() + "config.cfg");
    EXPECT_NE(config.find("language = de"), std::string::npos) << config;
    EXPECT_TRUE(fs::is_directory(game.DataFolder()));
    // Together with the prefix check below, the run may leave its files only in its config, data
    // and state folders.
    EXPECT_EQ(game.WorkingFiles(), std::vector<std::string>{});
    EXPECT_EQ(FilesBelow(s_prefix->Path()), installed);
}

} // namespace
} // namespace test
