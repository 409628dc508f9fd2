#include "app/shell/Program.h"

#include "app/shell/CommandLine.h"
#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "tests/support/GameProcess.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/RefusingDisplay.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/io/PakFile.h"
#include "vesk/platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace
{

// A small data tree: the logo screen, its loading and loaded parts, a preload list. The loaded
// part's script logs, adds a player and sets a configuration key.
void WriteData(const test::TempDir& dir)
{
    dir.Write("data/gui/logo.xml", "<gui><container id=\"logo\"/></gui>");
    dir.Write("data/gui/logo_not_loaded.xml", "<gui><container id=\"loading\"/></gui>");
    dir.Write("data/gui/logo_loaded.xml",
              "<gui><container id=\"loaded\"/><handlers><handler name=\"on_load\">"
              "log(\"first screen \" + context_get(\"version\")); user_add(\"Ann\"); "
              "config_set(\"seen\", \"yes\")</handler></handlers></gui>");
    dir.Write("data/txpreload", "data/gui/logo.xml\r\nmissing.png");
}

bool LogHas(const test::TempDir& dir, const std::string& line)
{
    return std::filesystem::exists(dir.File("log.txt")) &&
           dir.Read("log.txt").find(line + "\r\n") != std::string::npos;
}

// Runs one frame and stops, keeping what the first frame saw.
class FirstFrame final : public app::OrlApp
{
public:
    void Tick() override
    {
        app::OrlApp::Tick();
        if (SDL_Window* window = platform::Platform::Get().GetWindow())
            m_title = SDL_GetWindowTitle(window);
        for (const core::ptr<gui::Window>& child : gui::RootWindow::Get().GetChildren().Windows())
            m_windows.push_back(child->GetName());
        Stop();
    }

    std::string m_title;
    std::vector<std::string> m_windows;
};

FirstFrame* g_application = nullptr;

TEST(Program, StartsOnTheMachineAndShowsTheFirstScreen)
{
    test::TempDir dir;
    test::TempDir working(test::TempDir::Enter::AsWorkingDirectory);
    WriteData(dir);

    const std::string folder = dir.Path() + "/";
    app::InstallSystem({folder, folder, folder, folder});
    g_application = std::make_unique<FirstFrame>().release();
    EXPECT_EQ(app::Run(*g_application), 0);

    EXPECT_EQ(g_application->m_title, "Orlanda Vedor");
    EXPECT_EQ(g_application->m_windows, (std::vector<std::string>{"loaded", "logo"}));
    EXPECT_TRUE(LogHas(dir, "first screen v 1.03"));
    EXPECT_EQ(core::Context::Get().Get("reload_progress").AsFloat(), 1.0f);
    EXPECT_FALSE(gui::RootWindow::Exists());
}

constexpr std::chrono::seconds kStartTime(120);
// Fatal start-up errors and refusals end the program this soon.
constexpr std::chrono::seconds kQuickEnd(20);
// A desktop that logs out sends SIGTERM and waits this long before it kills what is left.
constexpr std::chrono::seconds kLogoutGrace(3);

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string RunFolder()
{
    const char* program = std::getenv("GAME_PROGRAM");
    return program ? std::filesystem::path(program).parent_path().string() : std::string();
}

// The built program in the folder, alone, to run with other data beside it; "" without one.
std::string PlaceProgram(const test::TempDir& folder)
{
    const char* program = std::getenv("GAME_PROGRAM");
    if (!program)
        return {};
    const std::string copy = folder.File("orlanda-vedor");
    std::error_code error;
    std::filesystem::create_hard_link(program, copy, error);
    if (error)
        std::filesystem::copy_file(program, copy);
    return copy;
}

// No display a message box could wait on: what the player would see goes to standard error.
const test::GameProcess::Variables kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};

int ExitCode(const std::optional<int>& status)
{
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

size_t LineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}
// The first screen's file is loaded once the preload is done.
const std::string kFirstScreen = "LOAD: data/gui/logo_loaded.xml";

// Starts from another folder with a fresh HOME; a loose screen of the working folder, whose
// handler would set a key, is not what it shows. Ended by a signal it saves and leaves status 0.
TEST(Program, StartsFromAnyFolderAndKeepsItsFilesInTheXdgFolders)
{
    test::GameProcess game;
    game.Working().Write("data/gui/logo_loaded.xml",
                         "<gui><handlers><handler name=\"on_load\">config_set(\"loose\", \"yes\")"
                         "</handler></handlers></gui>");
    game.Start();
    ASSERT_TRUE(game.WaitForLog(kFirstScreen, kStartTime)) << game.StandardError();
    // A few frames of the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.Signal(SIGTERM);
    const std::optional<int> status = game.Wait(std::chrono::seconds(30));

    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.WorkingFiles(), std::vector<std::string>{"data/gui/logo_loaded.xml"});
    EXPECT_TRUE(std::filesystem::exists(game.ConfigFolder() + "config.cfg"));
    EXPECT_EQ(ReadFile(game.ConfigFolder() + "config.cfg").find("loose"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(game.StateFolder() + "log.txt"));
    for (const std::string& folder : {game.ConfigFolder(), game.DataFolder(), game.StateFolder()})
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
}

// A closed terminal or a logout hangs up: the game ends having saved, like SIGTERM, and leaves
// the script interpreter nothing to raise.
TEST(Program, HangUpSavesAndEndsTheGame)
{
    test::GameProcess game;
    game.Start();
    ASSERT_TRUE(game.WaitForLog(kFirstScreen, kStartTime)) << game.StandardError();
    std::filesystem::remove(game.ConfigFolder() + "config.cfg");
    game.Signal(SIGHUP);
    const std::optional<int> status = game.Wait(std::chrono::seconds(30));

    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(ExitCode(status), 0) << game.StandardError();
    EXPECT_TRUE(std::filesystem::exists(game.ConfigFolder() + "config.cfg")) << "saved";
    EXPECT_EQ(ReadFile(game.StateFolder() + "log.txt").find("EngineRuby: Error"), std::string::npos)
        << ReadFile(game.StateFolder() + "log.txt");
}

} // namespace

namespace
{

TEST(Program, CommandLine)
{
    const struct
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string output;
        std::string errorStart;
    } cases[] = {
        {{"--version"}, 0, "Orlanda Vedor 1.03\n", ""},
        {{"--help"}, 0, app::CommandLine::Usage(), ""},
        {{"-h"}, 0, app::CommandLine::Usage(), ""},
        {{"--fullscreen"}, 2, "", "orlanda-vedor: unknown option '--fullscreen'\nUsage: "},
        {{"level.xml"}, 2, "", "orlanda-vedor: unknown option 'level.xml'\nUsage: "},
        {{"--version", "--help"}, 2, "", "orlanda-vedor: unknown option '--help'\nUsage: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        test::GameProcess game(c.arguments, kNoDisplay);
        EXPECT_EQ(ExitCode(game.Run(kQuickEnd)), c.exitCode);
        EXPECT_EQ(game.StandardOutput(), c.output);
        EXPECT_EQ(game.StandardError().rfind(c.errorStart, 0), 0u) << game.StandardError();
        EXPECT_FALSE(std::filesystem::exists(game.HomePath() + "/.config")) << "nothing made";
    }
}

// The program alone, or beside a data.pak cut in half: it cannot find whole data.
TEST(Program, WithoutWholeDataItEndsAtOnceWithOneLineOfError)
{
    ASSERT_FALSE(RunFolder().empty());
    const std::string pack = ReadFile(RunFolder() + "/data.pak");
    for (const bool truncated : {false, true})
    {
        SCOPED_TRACE(truncated ? "truncated" : "missing");
        test::TempDir folder;
        const std::string copy = PlaceProgram(folder);
        if (truncated)
            folder.Write("data.pak", pack.substr(0, pack.size() / 2));

        test::GameProcess game({}, kNoDisplay);
        game.SetProgram(copy);
        EXPECT_EQ(ExitCode(game.Run(kQuickEnd)), 1);
        const std::string errors = game.StandardError();
        EXPECT_EQ(LineCount(errors), 1u) << errors;
        EXPECT_NE(errors.find(truncated ? "data.pak is damaged" : "data.pak is missing"),
                  std::string::npos)
            << errors;
        EXPECT_TRUE(game.WorkingFiles().empty());
    }
}

// The field of a pack's directory that a copy has one bit of flipped.
enum class Field
{
    Count,
    Name,
    Offset,
    Size,
};

uint32_t ReadUInt32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// The lowest bit set in the 32-bit field at the place: flipping it lowers the value.
int LowestSetBit(const std::string& bytes, size_t at)
{
    const uint32_t value = ReadUInt32(bytes, at);
    int bit = 0;
    while (bit < 31 && (value & (1u << bit)) == 0)
        ++bit;
    return bit;
}

// The highest bit set in the 32-bit field at the place: flipping it lowers the value the most.
int HighestSetBit(const std::string& bytes, size_t at)
{
    const uint32_t value = ReadUInt32(bytes, at);
    int bit = 31;
    while (bit > 0 && (value & (1u << bit)) == 0)
        --bit;
    return bit;
}

// The pack with one bit of its directory flipped: in the count, or in a field of the named entry
// (bit -1: the field's lowest set bit, -2: its highest). The directory still fits the file and
// every entry lies inside it.
std::string FlipDirectoryBit(std::string pack, Field field, const std::string& entry, int bit)
{
    for (char& byte : pack)
        byte = static_cast<char>(byte ^ io::PakFile::Key());
    size_t at = 0;
    if (field != Field::Count)
    {
        const uint32_t count = ReadUInt32(pack, 0);
        size_t place = 4;
        for (uint32_t i = 0; i < count && at == 0; ++i)
        {
            const uint32_t length = ReadUInt32(pack, place);
            if (pack.compare(place + 4, length, entry) == 0 && entry.size() == length)
                at = place + 4 +
                     (field == Field::Name     ? 0
                      : field == Field::Offset ? length
                                               : length + 4);
            place += 12 + length;
        }
        EXPECT_NE(at, 0u) << entry << " is not in the pack";
    }
    if (bit == -2)
        bit = HighestSetBit(pack, at);
    else if (bit < 0)
        bit = LowestSetBit(pack, at);
    pack[at + size_t(bit / 8)] = static_cast<char>(pack[at + size_t(bit / 8)] ^ (1 << (bit % 8)));
    for (char& byte : pack)
        byte = static_cast<char>(byte ^ io::PakFile::Key());
    return pack;
}

// A data.pak whose directory still reads whole, but with one entry fewer (every later byte then
// read from the wrong place), a file's bytes moved, a name changed or a size cut: the game ends
// with the damaged pack's line when it needs the file, where it ran on a black window or with
// buttons that did nothing.
TEST(Program, ADataPackWhoseDirectoryMisleadsEndsTheGameWithOneLineOfError)
{
    ASSERT_FALSE(RunFolder().empty());
    const std::string pack = ReadFile(RunFolder() + "/data.pak");
    const struct
    {
        const char* what;
        Field field;
        std::string entry;
        int bit;
        std::string lost; // the file the game found it could not load
    } cases[] = {
        {"count lowered", Field::Count, "", -1, "data/scripts/prelude.rb"},
        {"a screen moved", Field::Offset, "data/gui/logo_loaded.xml", 2,
         "data/gui/logo_loaded.xml"},
        {"a script renamed", Field::Name, "data/scripts/prelude.rb", 0, "data/scripts/prelude.rb"},
        {"a font cut", Field::Size, "data/fonts/hint14.xml", -1, "data/fonts/hint14.xml"},
        {"a picture renamed", Field::Name, "data/gfx/mouse/cursor1.png", 0,
         "data/gfx/mouse/cursor1.png"},
        // The level set in play: without it the board opened with no balls.
        {"the level set moved", Field::Offset, "data/levels/classic.xml", -2,
         "data/levels/classic.xml"},
        {"the level set cut", Field::Size, "data/levels/classic.xml", -2,
         "data/levels/classic.xml"},
        {"the level set renamed", Field::Name, "data/levels/classic.xml", 0,
         "data/levels/classic.xml"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        folder.Write("data.pak", FlipDirectoryBit(pack, c.field, c.entry, c.bit));

        test::GameProcess game;
        game.SetProgram(PlaceProgram(folder));
        EXPECT_EQ(ExitCode(game.Run(kStartTime)), 1);
        const std::string errors = game.StandardError();
        EXPECT_EQ(LineCount(errors), 1u) << errors;
        EXPECT_NE(errors.find(folder.File("data.pak") +
                              " is damaged; the game cannot run without it (reinstall the game)"),
                  std::string::npos)
            << errors;
        const std::string lost = "Error: " + c.lost + " cannot be loaded\r\n";
        EXPECT_NE(ReadFile(game.StateFolder() + "log.txt").find(lost), std::string::npos) << lost;
    }
}

size_t CountOf(const std::string& text, const std::string& part);

// A file the game can go without whose entry gives other bytes (moved, cut) is said once, on
// standard error and in the log, and the game plays on; one that is simply absent from the pack
// (renamed) is not said. The start reads the pictures' exception list and plays the menu music.
TEST(Program, ADamagedFileTheGameCanGoWithoutIsSaidOnceAndTheGamePlaysOn)
{
    ASSERT_FALSE(RunFolder().empty());
    const std::string pack = ReadFile(RunFolder() + "/data.pak");
    const struct
    {
        const char* what;
        Field field;
        std::string entry;
        int bit;
        bool said;
    } cases[] = {
        {"a list moved", Field::Offset, "data/txexceptions", -2, true},
        {"the music moved", Field::Offset, "data/music/menu.ogg", -2, true},
        {"a list renamed", Field::Name, "data/txexceptions", 0, false},
        {"the music renamed", Field::Name, "data/music/menu.ogg", 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        folder.Write("data.pak", FlipDirectoryBit(pack, c.field, c.entry, c.bit));

        const std::string said = folder.File("data.pak") + " is damaged: " + c.entry +
                                 " in it cannot be read; the game goes on without it "
                                 "(reinstall the game)";
        test::GameProcess game;
        game.SetProgram(PlaceProgram(folder));
        game.Start();
        // The music starts last, as the first screen loads; the frame ends before the signal does.
        ASSERT_TRUE(game.WaitForLog("LOAD: data/music/menu.ogg", kStartTime))
            << game.StandardError();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.Signal(SIGTERM);
        EXPECT_EQ(ExitCode(game.Wait(std::chrono::seconds(30))), 0) << game.StandardError();

        const std::string errors = game.StandardError();
        EXPECT_EQ(CountOf(errors, "orlanda-vedor: " + said + "\n"), c.said ? 1u : 0u) << errors;
        EXPECT_EQ(CountOf(ReadFile(game.StateFolder() + "log.txt"), "Warning: " + said),
                  c.said ? 1u : 0u);
        EXPECT_EQ(LineCount(errors), c.said ? 1u : 0u) << errors;
    }
}

// No display to show the game on, or one without OpenGL 3.3.
TEST(Program, WithoutADisplayOrOpenGLItEndsAtOnceWithOneLineOfError)
{
    const struct
    {
        test::GameProcess::Variables variables;
        std::string error;
    } cases[] = {
        {{{"DISPLAY", ":4093"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
         "orlanda-vedor: no display"},
        // The sanitizer build's leak check runs after the refusing driver was unloaded, when its
        // frames have no name any suppression could match.
        {{{"MESA_GL_VERSION_OVERRIDE", "3.0"},
          {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"LSAN_OPTIONS", "detect_leaks=0"}},
         "orlanda-vedor: the graphics could not start (OpenGL 3.3 is needed)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        test::GameProcess game({}, c.variables);
        EXPECT_EQ(ExitCode(game.Run(kQuickEnd)), 1);
        const std::string errors = game.StandardError();
        EXPECT_EQ(LineCount(errors), 1u) << errors;
        EXPECT_EQ(errors.rfind(c.error, 0), 0u) << errors;
    }
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = ReadFile(entry.path().string());
    return files;
}

TEST(Program, ASecondCopyEndsAtOnceAndLeavesTheFirstCopysFilesAlone)
{
    test::GameProcess first;
    first.Start();
    ASSERT_TRUE(first.WaitForLog(kFirstScreen, kStartTime)) << first.StandardError();
    const auto before = FilesBelow(first.HomePath());

    test::GameProcess::Variables variables = kNoDisplay;
    variables.emplace_back("HOME", first.HomePath());
    test::GameProcess second({}, variables);
    EXPECT_EQ(ExitCode(second.Run(kQuickEnd)), 0);
    EXPECT_EQ(second.StandardError(), "Orlanda Vedor is already running.\n");
    auto after = FilesBelow(first.HomePath());
    // The first copy may log on meanwhile; what it logged stays.
    const std::string log = first.StateFolder() + "log.txt";
    EXPECT_EQ(after[log].rfind(before.at(log), 0), 0u);
    after[log] = before.at(log);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(second.WorkingFiles().empty());

    first.Signal(SIGTERM);
    EXPECT_EQ(ExitCode(first.Wait(std::chrono::seconds(30))), 0);
}

// The game on a real X display that dies under it: it saves and ends at once with status 1,
// where Xlib's own handler left it spinning in the teardown for ever.
TEST(Program, ALostDisplayEndsTheGameAtOnceHavingSaved)
{
    test::OwnDisplay display;
    ASSERT_FALSE(display.Name().empty());
    test::GameProcess game({}, {{"DISPLAY", display.Name()},
                                {"WAYLAND_DISPLAY", ""},
                                {"SDL_VIDEODRIVER", "x11"},
                                {"XAUTHORITY", ""}});
    game.Start();
    ASSERT_TRUE(game.WaitForLog(kFirstScreen, kStartTime)) << game.StandardError();
    std::filesystem::remove(game.ConfigFolder() + "config.cfg");

    display.End();

    EXPECT_EQ(ExitCode(game.Wait(kQuickEnd)), 1) << game.StandardError();
    EXPECT_NE(game.StandardError().find("orlanda-vedor: the connection to the display was lost"),
              std::string::npos)
        << game.StandardError();
    EXPECT_TRUE(std::filesystem::exists(game.ConfigFolder() + "config.cfg")) << "saved at exit";
}

// A display server under load now and then closes a new connection unanswered. The start tries
// again rather than settling on a video driver that shows nothing and ending with "no display".
TEST(Program, StartsOnADisplayThatRefusesItsFirstConnections)
{
    test::OwnDisplay display;
    ASSERT_FALSE(display.Name().empty());
    test::RefusingDisplay refusing(display.Name(), 2);
    ASSERT_FALSE(refusing.Name().empty());
    test::GameProcess game({}, {{"DISPLAY", refusing.Name()},
                                {"WAYLAND_DISPLAY", ""},
                                {"SDL_VIDEODRIVER", ""},
                                {"XAUTHORITY", ""}});
    game.Start();
    ASSERT_TRUE(game.WaitForLog(kFirstScreen, kStartTime)) << game.StandardError();
    EXPECT_EQ(refusing.Refused(), 2);
    // A connection closed before the game wrote into it must not end the game by SIGPIPE.
    EXPECT_TRUE(game.IgnoresSignal(SIGPIPE));
    game.Signal(SIGTERM);
    EXPECT_EQ(ExitCode(game.Wait(std::chrono::seconds(30))), 0) << game.StandardError();
}

} // namespace

namespace
{

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A settings file the player may not read, or a pipe in its place: the game starts without
// waiting on it, says so once, and leaves it as it is through its exit.
TEST(Program, ASettingsFileThatCannotBeReadIsSaidOnceAndLeftAlone)
{
    const std::string settings = "fullscreen = 0\r\nsecret = 1\r\n";
    for (const bool pipe : {false, true})
    {
        SCOPED_TRACE(pipe ? "pipe" : "file the player may not read");
        test::GameProcess game;
        if (!game.RunAsPlayer())
            GTEST_SKIP() << "setpriv is needed to run the game without the super-user's rights";
        std::filesystem::create_directories(game.ConfigFolder());
        const std::string config = game.ConfigFolder() + "config.cfg";
        if (pipe)
            ASSERT_EQ(mkfifo(config.c_str(), 0600), 0);
        else
        {
            std::ofstream(config, std::ios::binary) << settings;
            chmod(config.c_str(), 0200);
        }
        game.Start();
        ASSERT_TRUE(game.WaitForLog(kFirstScreen, kStartTime)) << game.StandardError();
        game.Signal(SIGTERM);
        EXPECT_EQ(ExitCode(game.Wait(std::chrono::seconds(30))), 0);

        struct stat info;
        ASSERT_EQ(lstat(config.c_str(), &info), 0);
        if (pipe)
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        else
            EXPECT_EQ(ReadFile(config), settings);
        const std::string said = config + " cannot be read";
        EXPECT_EQ(CountOf(game.StandardError(), said), 1u) << game.StandardError();
        EXPECT_EQ(CountOf(ReadFile(game.StateFolder() + "log.txt"), "Warning: " + said), 1u);
    }
}

// A settings file the player may read but not write: every save of it fails, the game says so
// once with the reason, and ends as usual.
TEST(Program, ASaveThatFailsIsSaidOnce)
{
    const std::string settings = "fullscreen = 0\r\n";
    test::GameProcess game;
    if (!game.RunAsPlayer())
        GTEST_SKIP() << "setpriv is needed to run the game without the super-user's rights";
    std::filesystem::create_directories(game.ConfigFolder());
    const std::string config = game.ConfigFolder() + "config.cfg";
    std::ofstream(config, std::ios::binary) << settings;
    chmod(config.c_str(), 0400);
    game.Start();
    ASSERT_TRUE(game.WaitForLog(kFirstScreen, kStartTime)) << game.StandardError();
    game.Signal(SIGTERM);
    EXPECT_EQ(ExitCode(game.Wait(std::chrono::seconds(30))), 0);

    EXPECT_EQ(ReadFile(config), settings);
    const std::string said = config + " cannot be saved (Permission denied)";
    EXPECT_EQ(CountOf(game.StandardError(), said), 1u) << game.StandardError();
    EXPECT_EQ(CountOf(ReadFile(game.StateFolder() + "log.txt"), "Warning: " + said), 1u);
}

// A pipe in place of the log: the start does not wait on it (here it goes on to its end for want
// of a display), says so once, and leaves the pipe as it is.
TEST(Program, ALogFileThatCannotBeReadIsSaidOnceAndLeftAlone)
{
    test::GameProcess game({}, kNoDisplay);
    std::filesystem::create_directories(game.StateFolder());
    const std::string log = game.StateFolder() + "log.txt";
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    EXPECT_EQ(ExitCode(game.Run(kQuickEnd)), 1) << game.StandardError();
    struct stat info;
    ASSERT_EQ(lstat(log.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(CountOf(game.StandardError(), log + " cannot be read"), 1u) << game.StandardError();
}

// A data folder the player may not write in, where no lock file can be made: a second copy
// still ends at once.
TEST(Program, OneCopyRunsAlsoWhereNoLockFileCanBeMade)
{
    test::GameProcess first;
    if (!first.RunAsPlayer())
        GTEST_SKIP() << "setpriv is needed to run the game without the super-user's rights";
    std::filesystem::create_directories(first.DataFolder());
    chmod(first.DataFolder().c_str(), 0500);
    first.Start();
    ASSERT_TRUE(first.WaitForLog(kFirstScreen, kStartTime)) << first.StandardError();

    test::GameProcess::Variables variables = kNoDisplay;
    variables.emplace_back("HOME", first.HomePath());
    test::GameProcess second({}, variables);
    ASSERT_TRUE(second.RunAsPlayer());
    EXPECT_EQ(ExitCode(second.Run(kQuickEnd)), 0);
    EXPECT_EQ(second.StandardError(), "Orlanda Vedor is already running.\n");
    EXPECT_FALSE(std::filesystem::exists(first.DataFolder() + "instance.lock"));

    first.Signal(SIGTERM);
    EXPECT_EQ(ExitCode(first.Wait(std::chrono::seconds(30))), 0);
}

// The game on the display, as a player starts it.
test::GameProcess::Variables On(const test::OwnDisplay& display)
{
    return {{"DISPLAY", display.Name()},
            {"WAYLAND_DISPLAY", ""},
            {"SDL_VIDEODRIVER", "x11"},
            {"XAUTHORITY", ""}};
}

bool NoWindow(const test::OwnDisplay::Windows& windows)
{
    return windows.empty();
}

// The notice of a second copy is made for the running game's window, so that a window manager
// keeps it above the game even in full screen. The copy waits for its answer, yet a quit signal
// (a logout) ends it at once as the answer would; killed, the copy takes its notice with it.
TEST(Program, ASecondCopysNoticeOpensOverTheGameAndGoesWithTheCopy)
{
    test::OwnDisplay display;
    ASSERT_FALSE(display.Name().empty());
    test::GameProcess first({}, On(display));
    first.Start();
    ASSERT_TRUE(first.WaitForLog(kFirstScreen, kStartTime)) << first.StandardError();
    ASSERT_TRUE(display.WaitForWindows([](const auto& windows) { return windows.size() == 1; }))
        << "the game's window";
    const unsigned long game = display.ViewableWindows().front().window;
    const auto hasNotice = [game](const test::OwnDisplay::Windows& windows)
    {
        return std::any_of(windows.begin(), windows.end(),
                           [game](const auto& window) { return window.owner == game; });
    };

    test::GameProcess::Variables variables = On(display);
    variables.emplace_back("HOME", first.HomePath());
    for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signal));
        test::GameProcess second({}, variables);
        second.Start();
        EXPECT_TRUE(display.WaitForWindows(hasNotice)) << "no notice made for the game's window";
        EXPECT_FALSE(second.Wait(std::chrono::milliseconds(0))) << "it waits for its answer";

        second.Signal(signal);
        const std::optional<int> status = second.Wait(kLogoutGrace);
        ASSERT_TRUE(status) << "still running";
        if (signal == SIGKILL)
            EXPECT_TRUE(WIFSIGNALED(*status));
        else
            EXPECT_EQ(ExitCode(status), 0);
        EXPECT_TRUE(
            display.WaitForWindows([&](const auto& windows) { return !hasNotice(windows); }))
            << "the notice stayed open after its program ended";
    }
    first.Signal(SIGTERM);
    EXPECT_EQ(ExitCode(first.Wait(std::chrono::seconds(30))), 0);
}

// A pipe in place of a file of the player's is told in a box over the game's window, narrow
// enough to be read whole: the game opens its window and plays on while the box is open, a
// logout's SIGTERM ends it in time having saved the other store, and the box goes with it. The
// settings are read at the start; the profiles are saved when the first screen, loose beside a
// copy of the program, adds a player.
TEST(Program, ANoticeLetsTheGamePlayOnAndGoesWithIt)
{
    test::OwnDisplay display;
    ASSERT_FALSE(display.Name().empty());
    test::TempDir folder;
    const std::string program = PlaceProgram(folder);
    ASSERT_FALSE(program.empty());
    std::filesystem::copy_file(RunFolder() + "/data.pak", folder.File("data.pak"));
    folder.Write("data/gui/logo_loaded.xml",
                 "<gui><handlers><handler name=\"on_load\">user_add(\"Ann\"); "
                 "config_set(\"seen\", \"yes\")</handler></handlers></gui>");
    const auto hasNoticeOverWindow = [](const test::OwnDisplay::Windows& windows)
    {
        return std::any_of(windows.begin(), windows.end(),
                           [&](const auto& game)
                           {
                               return std::any_of(windows.begin(), windows.end(),
                                                  [&](const auto& notice)
                                                  { return notice.owner == game.window; });
                           });
    };
    const struct
    {
        bool inConfig;
        const char* pipe;
        const char* saved;
        const char* savedText;
    } cases[] = {
        {true, "config.cfg", "users.dat", "Ann"},
        {false, "users.dat", "config.cfg", "seen = yes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pipe);
        test::GameProcess game({}, On(display));
        game.SetProgram(program);
        const std::string pipeFolder = c.inConfig ? game.ConfigFolder() : game.DataFolder();
        const std::string savedFolder = c.inConfig ? game.DataFolder() : game.ConfigFolder();
        std::filesystem::create_directories(pipeFolder);
        ASSERT_EQ(mkfifo((pipeFolder + c.pipe).c_str(), 0600), 0);
        game.Start();

        EXPECT_TRUE(display.WaitForWindows(hasNoticeOverWindow))
            << "no notice over the game's window on show\n"
            << game.StandardError();
        for (const test::OwnDisplay::TopWindow& window : display.ViewableWindows())
            EXPECT_LE(window.width, test::OwnDisplay::Width) << "a line runs off the screen";
        game.Signal(SIGTERM);
        EXPECT_EQ(ExitCode(game.Wait(kLogoutGrace)), 0) << game.StandardError();
        EXPECT_TRUE(display.WaitForWindows(NoWindow)) << "the notice stayed open after the game";
        struct stat info;
        ASSERT_EQ(lstat((pipeFolder + c.pipe).c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        EXPECT_NE(ReadFile(savedFolder + c.saved).find(c.savedText), std::string::npos)
            << c.saved << " not saved";
    }
}

// A start that cannot go on waits in its box for the player to read why, yet not past a quit
// signal: the program then ends at once with its status, taking the box with it. A damaged pack
// ends the start before the run loop, OpenGL below 3.3 within it.
TEST(Program, AQuitSignalEndsAFatalErrorsBox)
{
    test::OwnDisplay display;
    ASSERT_FALSE(display.Name().empty());
    test::TempDir folder;
    const std::string program = PlaceProgram(folder);
    ASSERT_FALSE(program.empty());
    const std::string pack = ReadFile(RunFolder() + "/data.pak");
    folder.Write("data.pak", pack.substr(0, pack.size() / 2));
    const struct
    {
        const char* what;
        std::string program;
        test::GameProcess::Variables variables;
    } cases[] = {
        {"damaged pack", program, {}},
        // Without the leak check, as where OpenGL is missing off the display.
        {"OpenGL 3.0",
         "",
         {{"MESA_GL_VERSION_OVERRIDE", "3.0"},
          {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"LSAN_OPTIONS", "detect_leaks=0"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::GameProcess::Variables variables = On(display);
        variables.insert(variables.end(), c.variables.begin(), c.variables.end());
        test::GameProcess game({}, variables);
        if (!c.program.empty())
            game.SetProgram(c.program);
        game.Start();
        EXPECT_TRUE(display.WaitForWindows(std::not_fn(NoWindow))) << game.StandardError();
        EXPECT_FALSE(game.Wait(std::chrono::milliseconds(0))) << "it waits for its answer";

        game.Signal(SIGTERM);
        EXPECT_EQ(ExitCode(game.Wait(kLogoutGrace)), 1) << game.StandardError();
        EXPECT_TRUE(display.WaitForWindows(NoWindow)) << "the box stayed open after the program";
    }
}

// A HOME the game cannot keep files below: a relative one (the working folder's, which the game
// leaves alone, as the XDG rules ignore a relative path), or one so long that no file below it
// could be saved.
TEST(Program, AHomeItCannotSaveBelowEndsTheStartWithOneLineOfError)
{
    test::TempDir longHome;
    std::string home = longHome.Path();
    while (home.size() < 4062)
        home += "/" + std::string(std::min<size_t>(200, 4062 - home.size() - 1), 'h');
    const struct
    {
        const char* what;
        std::string home;
        std::string error;
    } cases[] = {
        {"relative", "relhome", "HOME is not set to an absolute path"},
        {"4,062 characters", home, "too long to save files in"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::GameProcess::Variables variables = kNoDisplay;
        variables.emplace_back("HOME", c.home);
        test::GameProcess game({}, variables);
        EXPECT_EQ(ExitCode(game.Run(kQuickEnd)), 1);
        const std::string errors = game.StandardError();
        EXPECT_EQ(LineCount(errors), 1u) << errors;
        EXPECT_EQ(errors.rfind("orlanda-vedor: no folder for the player's files", 0), 0u) << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_TRUE(game.WorkingFiles().empty());
    }
}

// Printing the usage or the version into an output that takes nothing fails the program.
TEST(Program, HelpAndVersionFailWhenTheirOutputCannotBeWritten)
{
    for (const char* option : {"--help", "--version"})
    {
        SCOPED_TRACE(option);
        test::GameProcess game({option}, kNoDisplay);
        game.SetStandardOutput("/dev/full");
        EXPECT_EQ(ExitCode(game.Run(kQuickEnd)), 1);
        EXPECT_EQ(game.StandardError(),
                  "orlanda-vedor: standard output cannot be written: No space left on device\n");
    }
}

} // namespace
