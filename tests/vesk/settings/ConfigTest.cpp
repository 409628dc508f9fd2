/*
 * Tests settings::Config, a key/value store read from a text file and written back whole, sorted
 * by key with CRLF line ends, on every Set and on destruction. Each test works in a temporary
 * working folder that holds the default file config.cfg. The tests cover the line and quoting
 * rules, round trips of odd keys and values, refusal of keys that would not reload, damaged or
 * oversized files copied aside, unreadable or unwritable files, saving through links, and that a
 * save killed midway leaves a whole file.
 */
#include "vesk/settings/Config.h"

#include "tests/support/LogCapture.h"
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"
#include "vesk/io/File.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using Enter = test::TempDir::Enter;

core::ptr<io::IStream> WriteStream(const test::TempDir& dir, const std::string& name)
{
    // Opens the named file in dir for writing, as the stream Save takes.
    return core::make_ptr<io::File>(dir.File(name), io::File::MODE_WRITE);
}

// What a store holding the given file's text writes back.
std::string Resaved(const std::string& fileText)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    settings::Config config;
    // The store parses from memory and saves to a file of its own, so config.cfg plays no part.
    config.Parse(test::StreamOf(fileText));
    config.Save(WriteStream(dir, "out.cfg"));
    return dir.Read("out.cfg");
}

std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char c : text)
        shown += c == '\r'   ? std::string("\\r")
                 : c == '\n' ? std::string("\\n")
                             : std::string(1, c);
    return "\"" + shown + "\"";
}
} // namespace

TEST(Config, ParsesLinesAndSavesThemInKeyOrder)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    settings::Config config;
    // Leading blanks are dropped, '#' lines, lines without '=' and empty keys are skipped, and the
    // value is everything after the first '='. The second "a" replaces the first.
    config.Parse(test::StreamOf("a = 1\n  b=2\n#c = 3\nd\n = 4\nh = 1 = 2\na = 5\n"));

    EXPECT_EQ(config.Get("a").AsString(), "5");
    // Parsed values are held as strings.
    EXPECT_EQ(config.Get("a").GetType(), core::Value::STRING);
    EXPECT_EQ(config.Get("b").AsString(), "2");
    EXPECT_EQ(config.Get("h").AsString(), "1 = 2");
    for (const char* absent : {"#c", "c", "d", ""})
        EXPECT_EQ(config.Get(absent).GetType(), core::Value::UNSET) << absent;

    config.Save(WriteStream(dir, "out.cfg"));
    // Saved as "key = value" with CRLF, in key order.
    EXPECT_EQ(dir.Read("out.cfg"), "a = 5\r\nb = 2\r\nh = 1 = 2\r\n");
}

TEST(Config, ReadsValuesByTheFileRules)
{
    struct Case
    {
        std::string line;
        std::string value;
    };
    // A leading quote opens a quoted value whose closing quote may be missing. A quote only at the
    // end is kept, and only the outer pair of a doubled pair is stripped. Tabs count as blanks, a
    // trailing CR is dropped, and '#' inside a value is kept.
    const Case cases[] = {
        {"k = \"x y\"", "x y"},
        {"k = \"x", "x"},
        {"k = x\"", "x\""},
        {"k = \" x \"", " x "},
        {"k = \"\"x\"\"", "\"x\""},
        {"k = \"", ""},
        {"k\t=\tx\t", "x"},
        {"\t k = x", "x"},
        {"k = x\r", "x"},
        {"k=", ""},
        {"k = a # not a comment", "a # not a comment"},
        {"B = upper", "upper"},
    };
    for (const Case& c : cases)
    {
        test::TempDir dir(Enter::AsWorkingDirectory);
        settings::Config config;
        config.Parse(test::StreamOf(c.line));
        // Every case uses the key "k" except the one whose line starts with 'B'.
        const std::string key = c.line[0] == 'B' ? "B" : "k";
        EXPECT_EQ(config.Get(key).AsString(), c.value) << Shown(c.line);
    }
}

TEST(Config, CrLfAndZeroBytesAndKeyCase)
{
    // LF and CRLF files save alike.
    EXPECT_EQ(Resaved("a = 1\r\nb = 2\r\n"), Resaved("a = 1\nb = 2\n"));
    // Parsing stops at a zero byte: the 18 bytes include it, and "c = 3" after it is lost.
    EXPECT_EQ(Resaved(std::string("a = 1\nb = 2\0\nc = 3\n", 18)), "a = 1\r\nb = 2\r\n");
    // Byte order: upper case sorts first, and keys differing in case are distinct.
    EXPECT_EQ(Resaved("b = 1\na = 2\nA = 3\n"), "A = 3\r\na = 2\r\nb = 1\r\n");
}

TEST(Config, ParseKeepsHeldEntriesItDoesNotReplace)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    settings::Config config;
    config.Parse(test::StreamOf("a = 1\nb = 2\n"));
    // A second Parse adds and replaces keys but keeps the others.
    config.Parse(test::StreamOf("b = 3\nc = 4\n"));
    EXPECT_EQ(config.Get("a").AsString(), "1");
    EXPECT_EQ(config.Get("b").AsString(), "3");
    EXPECT_EQ(config.Get("c").AsString(), "4");

    // An empty stream leaves the store as it was.
    config.Parse(core::ptr<io::IStream>());
    EXPECT_EQ(config.Get("a").AsString(), "1");
}

TEST(Config, AbsentKeyIsUnsetAndNotCreated)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    settings::Config config;
    // Get of an absent key is UNSET, false and empty, and does not add the key, as the saved file
    // holding only x shows.
    const core::Value value = config.Get("missing");
    EXPECT_EQ(value.GetType(), core::Value::UNSET);
    EXPECT_FALSE(value.AsBool());
    EXPECT_EQ(value.AsString(), "");

    config.Set("x", core::Value(1));
    EXPECT_EQ(dir.Read("config.cfg"), "x = 1\r\n");
}

TEST(Config, SetRewritesTheFileAndARestartReadsText)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    {
        settings::Config config;
        config.Set("fps_limit_active", core::Value(60u));
        // In memory the value keeps its UINT32 type.
        EXPECT_EQ(config.Get("fps_limit_active").GetType(), core::Value::UINT32);
        EXPECT_EQ(dir.Read("config.cfg"), "fps_limit_active = 60\r\n");
        config.Set("fullscreen", core::Value(true));
        EXPECT_EQ(dir.Read("config.cfg"), "fps_limit_active = 60\r\nfullscreen = true\r\n");
    }
    settings::Config restarted;
    const core::Value limit = restarted.Get("fps_limit_active");
    // After a restart it is text again, which AsUInt still converts to 60.
    EXPECT_EQ(limit.GetType(), core::Value::STRING);
    EXPECT_EQ(limit.AsUInt(), 60u);
    EXPECT_TRUE(restarted.Get("fullscreen").AsBool());
}

TEST(Config, EverySetWritesEvenWhenNothingChanged)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    dir.Write("config.cfg", "a = 1\n");
    settings::Config config;
    // The file is removed after the store has read it, so only a rewrite can bring it back.
    std::remove("config.cfg");
    config.Set("a", core::Value("1"));
    // Set rewrites even though the value is unchanged.
    EXPECT_EQ(dir.Read("config.cfg"), "a = 1\r\n");

    // An edit by another program is not seen and is overwritten.
    dir.Write("config.cfg", "a = 2\nz = 9\n");
    // The in-memory state is written whole, so z = 9 and a = 2 from the outside edit are lost.
    config.Set("b", core::Value("2"));
    EXPECT_EQ(dir.Read("config.cfg"), "a = 1\r\nb = 2\r\n");
}

TEST(Config, DestructionWritesTheFileOnceMore)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    dir.Write("config.cfg", "b = 2\na = 1\n");
    {
        // Destruction alone rewrites the file, sorted.
        settings::Config config;
    }
    EXPECT_EQ(dir.Read("config.cfg"), "a = 1\r\nb = 2\r\n");

    // The singleton from Instance likewise writes when it is destroyed, bringing back the removed
    // file.
    settings::Config::Instance()->Set("c", core::Value(3));
    std::remove("config.cfg");
    settings::Config::Destroy();
    EXPECT_EQ(dir.Read("config.cfg"), "a = 1\r\nb = 2\r\nc = 3\r\n");
}

TEST(Config, FileNameAppliesToTheNextLoadAndEveryWrite)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    dir.Write("other.cfg", "k = v\n");
    // The file name is static, so it holds for every store until reset.
    settings::Config::SetFileName("other.cfg");
    {
        settings::Config config;
        EXPECT_EQ(config.Get("k").AsString(), "v");
        config.Set("n", core::Value(1));
        // The new name takes effect at the next write, which then holds the whole store.
        settings::Config::SetFileName("third.cfg");
        config.Set("m", core::Value(2));
    }
    // Reset, so that later tests find config.cfg.
    settings::Config::SetFileName("config.cfg");
    EXPECT_EQ(dir.Read("other.cfg"), "k = v\r\nn = 1\r\n");
    EXPECT_EQ(dir.Read("third.cfg"), "k = v\r\nm = 2\r\nn = 1\r\n");
}

TEST(Config, UnwritableFileKeepsTheValueInMemoryWithAWarningPerSave)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    // The folder is opened to every user so that the unprivileged user can enter it; the file is
    // made read-only.
    chmod(dir.Path().c_str(), 0777);
    chmod(dir.Write("config.cfg", "b = 2\r\n").c_str(), 0444);
    test::LogCapture log;
    {
        // Within this scope the store runs as a user without rights to the file.
        test::Unprivileged player;
        settings::Config config;
        config.Set("a", core::Value("1"));
        EXPECT_EQ(config.Get("a").AsString(), "1");
    }
    const std::string warning = "Warning: config.cfg could not be saved; the old file is kept";
    const std::string told = "Warning: config.cfg cannot be saved (Permission denied); it keeps "
                             "what it held before, and changes not saved are lost when the game "
                             "ends";
    // The Set and the destruction each log the short warning, and the longer notice comes only
    // once.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{warning, told, warning}))
        << "the change, the exit; the player is told once";
    EXPECT_EQ(dir.Read("config.cfg"), "b = 2\r\n");
}

// Killed at any moment while it saves, the store leaves one whole file: the old or the new.
TEST(Config, ASaveKilledAtAnyMomentLeavesAWholeFile)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    // 20000 bytes of padding make each save long, so most kills land during a write.
    const std::string padding(20000, 'x');
    // A fixed seed gives the same kill times on every run.
    std::mt19937 random(42);
    for (int round = 0; round < 20; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves forever and never leaves this branch, so only the parent reaches the
        // checks.
        if (child == 0)
        {
            settings::Config config;
            for (int value = 0;; ++value)
                config.Set("volume", core::Value(padding + std::to_string(value % 2)));
        }
        // Kills at a random moment within 20 ms of the start.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string text = dir.Read("config.cfg");
        SCOPED_TRACE(round);
        // An empty read means the file does not exist yet.
        if (text.empty())
            continue; // killed before its first save
        EXPECT_TRUE(text == "volume = " + padding + "0\r\n" ||
                    text == "volume = " + padding + "1\r\n")
            << text.size() << " bytes";
    }
}

TEST(Config, AFileOverOneMebibyteIsKeptAsideAndTheDefaultsAreUsed)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    // The first line is valid, yet the whole file is over MaxFileSize, so nothing is read from it.
    const std::string huge = "lod = 3\n" + std::string(settings::Config::MaxFileSize, '#');
    dir.Write("config.cfg", huge);
    test::LogCapture log;
    {
        settings::Config config;
        EXPECT_EQ(config.Get("lod").GetType(), core::Value::UNSET);
        config.Set("fullscreen", core::Value("1"));
    }
    // The copy holds the oversized bytes unchanged, and the new file holds only the new setting.
    EXPECT_EQ(dir.Read("config.cfg.damaged"), huge);
    EXPECT_EQ(dir.Read("config.cfg"), "fullscreen = 1\r\n");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Warning: config.cfg is too large to be a "
                                                    "configuration; it is kept as "
                                                    "config.cfg.damaged; the defaults are used"});
}

TEST(Config, KeysThatCannotSurviveAReloadAreRefused)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    settings::Config config;
    config.Set("safe", core::Value("1"));

    // Refused keys: empty ones, keys holding '=', keys starting with '#', keys with leading or
    // trailing blanks, and keys with line breaks.
    const std::string refused[] = {
        "", "a=b", "=", "#a", "#", " a", "a ", "\ta", "a\t", "\n", "a\r", "\r\na", " ",
    };
    for (const std::string& key : refused)
    {
        test::LogCapture log;
        config.Set(key, core::Value("x"));
        // Each refusal logs exactly one warning and stores nothing.
        ASSERT_EQ(log.Lines().size(), 1u) << Shown(key);
        EXPECT_EQ(log.Lines()[0].rfind("Warning: ", 0), 0u) << log.Lines()[0];
        EXPECT_EQ(config.Get(key).GetType(), core::Value::UNSET) << Shown(key);
    }
    // No refused key reached the file.
    EXPECT_EQ(dir.Read("config.cfg"), "safe = 1\r\n");

    // Keys the reader gives back unchanged, including ones that merely look odd.
    const std::string kept[] = {"a#", "a b", "A", "x\"", "\"x\"", "a.b-c_d", "\xC3\xA9"};
    for (const std::string& key : kept)
        config.Set(key, core::Value("v"));
    // The restarted store reads the file written by the last Set.
    settings::Config restarted;
    for (const std::string& key : kept)
        EXPECT_EQ(restarted.Get(key).AsString(), "v") << Shown(key);
}

TEST(Config, LineBreaksBecomeBlanksAndCannotInjectEntries)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    {
        settings::Config config;
        // CR, LF and zero bytes in a key or value each become one blank, so no new line or entry
        // can be written.
        config.Set("a", core::Value("1\nb = 2"));
        config.Set("c", core::Value("3\r\n#d = 4\r"));
        config.Set("e\nf", core::Value(std::string("5\0g = 6", 7)));
        // The store holds what the next run reads.
        EXPECT_EQ(config.Get("a").AsString(), "1 b = 2");
        EXPECT_EQ(config.Get("e\nf").AsString(), "5 g = 6");
        // Lookup converts the key the same way, so "e\nf" and "e f" find one entry.
        EXPECT_EQ(config.Get("e f").AsString(), "5 g = 6");
    }
    settings::Config restarted;
    EXPECT_EQ(restarted.Get("a").AsString(), "1 b = 2");
    // "3\r\n#d = 4\r" has three breaks, so it gives two blanks after 3 and a trailing blank.
    EXPECT_EQ(restarted.Get("c").AsString(), "3  #d = 4 ");
    EXPECT_EQ(restarted.Get("e f").AsString(), "5 g = 6");
    for (const char* injected : {"b", "#d", "d", "g"})
        EXPECT_EQ(restarted.Get(injected).GetType(), core::Value::UNSET) << injected;
}

TEST(Config, ValuesReadBackExactly)
{
    const std::string values[] = {
        "",      " ",        "x",   " x",        "x ",  "\tx\t", "\"",    "\"\"",
        "\"x\"", "\"x",      "x\"", "a \"b\" c", "= x", "#x",    "1 = 2", "  \"padded quotes\"  ",
        "x\"\"", "\xFF\x01",
    };
    test::TempDir dir(Enter::AsWorkingDirectory);
    {
        settings::Config config;
        // Destroying the store at the end of the block saves all values for the restart below.
        for (size_t i = 0; i < std::size(values); ++i)
            config.Set("k" + std::to_string(i), core::Value(values[i]));
    }
    settings::Config restarted;
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(restarted.Get("k" + std::to_string(i)).AsString(), values[i]) << Shown(values[i]);
}

TEST(Config, PlainValuesAreWrittenUnquoted)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    settings::Config config;
    // Interior quotes and a trailing quote stay plain, and an empty value writes nothing after "=
    // ".
    config.Set("a", core::Value("x\""));
    config.Set("b", core::Value("a \"b\" c"));
    config.Set("c", core::Value(""));
    // A leading blank, or a leading quote as in e, makes the value quoted, so "\"x" is written as
    // "\"\"x\"".
    config.Set("d", core::Value(" x"));
    config.Set("e", core::Value("\"x"));
    EXPECT_EQ(dir.Read("config.cfg"),
              "a = x\"\r\nb = a \"b\" c\r\nc = \r\nd = \" x\"\r\ne = \"\"x\"\r\n");
}

// Lines the reader cannot take mean a damaged file: it is copied aside before the first save
// replaces it, and the lines it could take are used.
TEST(Config, ADamagedFileIsKeptAsideBeforeItIsSavedOver)
{
    const std::string saved = "fullscreen = 1\r\nlanguage = de\r\nlod = 3\r\nsfx_volume = 0.5\r\n";
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    // 4096 seeded random bytes.
    for (char& c : noise)
        c = static_cast<char>(random());
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> keys; // those read
    };
    const Case cases[] = {
        {"random bytes", noise, {}},
        {"cut in a key", saved.substr(0, 33), {"fullscreen", "language"}},
        {"a line without \"=\"", "lod = 3\nstray words\n", {"lod"}},
        {"an empty key", "lod = 3\n = 4\n", {"lod"}},
        {"a zero byte", std::string("lod = 3\n\0language = de\n", 24), {"lod"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::TempDir dir(Enter::AsWorkingDirectory);
        dir.Write("config.cfg", c.bytes);
        test::LogCapture log;
        {
            settings::Config config;
            for (const std::string& key : c.keys)
                EXPECT_NE(config.Get(key).GetType(), core::Value::UNSET) << key;
            config.Set("music_volume", core::Value("1"));
        }
        // The copy holds the exact bytes that were read, made before the first save replaced the
        // file.
        EXPECT_EQ(dir.Read("config.cfg.damaged"), c.bytes);
        // Beyond the new setting, the saved file's content depends on the case.
        EXPECT_NE(dir.Read("config.cfg").find("music_volume = 1\r\n"), std::string::npos);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{
                                   "Warning: config.cfg holds lines that are no settings; it is "
                                   "kept as config.cfg.damaged; the settings read from it are "
                                   "used"});
    }
}

TEST(Config, ASoundFileIsNotKeptAside)
{
    // An empty file, or one with only comments, blank lines and CRLF ends, is not damage.
    for (const std::string& bytes : {std::string(), std::string("# mine\n\n  \r\na = 1\r\n")})
    {
        test::TempDir dir(Enter::AsWorkingDirectory);
        dir.Write("config.cfg", bytes);
        test::LogCapture log;
        {
            settings::Config config;
            config.Set("b", core::Value("2"));
        }
        EXPECT_FALSE(std::filesystem::exists(dir.File("config.cfg.damaged")));
        EXPECT_TRUE(log.Lines().empty());
    }
}

// A file the player may not read, or a pipe in its place: the store neither waits on it nor
// saves over it, and says so once.
TEST(Config, AFileThatCannotBeReadIsNeverSavedOver)
{
    for (const bool pipe : {false, true})
    {
        SCOPED_TRACE(pipe ? "pipe" : "file the player may not read");
        test::TempDir dir(Enter::AsWorkingDirectory);
        // The folder is opened so that the unprivileged user can enter it.
        chmod(dir.Path().c_str(), 0777);
        if (pipe)
            ASSERT_EQ(mkfifo("config.cfg", 0666), 0);
        else
            chmod(dir.Write("config.cfg", "fullscreen = 1\r\n").c_str(), 0222);
        test::LogCapture log;
        {
            test::Unprivileged player;
            settings::Config config;
            config.Set("lod", core::Value("3"));
            config.Set("lod", core::Value("4"));
            // The value is kept in memory while no save happens.
            EXPECT_EQ(config.Get("lod").AsString(), "4") << "kept in memory";
        }
        struct stat info;
        ASSERT_EQ(stat("config.cfg", &info), 0);
        if (pipe)
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        else
            EXPECT_EQ(dir.Read("config.cfg"), "fullscreen = 1\r\n");
        // Two Sets and a destruction give only one line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0],
                  "Warning: config.cfg cannot be read (" +
                      std::string(pipe ? "it is not a plain file" : "Permission denied") +
                      "); it is left untouched and nothing is saved over it");
    }
}

// A file damaged again, after an earlier damage left its copy: the earlier copy stays.
TEST(Config, ASecondDamageKeepsTheEarlierCopy)
{
    test::TempDir dir(Enter::AsWorkingDirectory);
    // The copy from an earlier damage already exists and must not be overwritten.
    dir.Write("config.cfg.damaged", "the first damage\n");
    dir.Write("config.cfg", "lod = 3\nthe second damage\n");
    test::LogCapture log;
    {
        settings::Config config;
        EXPECT_EQ(config.Get("lod").AsString(), "3");
        config.Set("fullscreen", core::Value("1"));
    }
    EXPECT_EQ(dir.Read("config.cfg.damaged"), "the first damage\n");
    // The new copy takes the suffix ".1".
    EXPECT_EQ(dir.Read("config.cfg.damaged.1"), "lod = 3\nthe second damage\n");
    EXPECT_EQ(dir.Read("config.cfg"), "fullscreen = 1\r\nlod = 3\r\n");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "Warning: config.cfg holds lines that are no settings; it is "
                               "kept as config.cfg.damaged.1; the settings read from it are "
                               "used"});
}

// A configuration kept in a folder of dotfiles and linked from the game's folder: saved through
// the link, which stays; a damaged one is kept beside the file it names.
TEST(Config, AFileThatIsALinkIsSavedThroughIt)
{
    for (const bool damaged : {false, true})
    {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        test::TempDir dir(Enter::AsWorkingDirectory);
        const std::string target =
            dir.Write("dotfiles/orlanda.cfg", damaged ? "lod = 3\nstray words\n" : "lod = 3\n");
        // The link is relative, so it resolves from the working folder.
        std::filesystem::create_symlink("dotfiles/orlanda.cfg", "config.cfg");
        {
            settings::Config config;
            EXPECT_EQ(config.Get("lod").AsString(), "3");
            config.Set("fullscreen", core::Value("1"));
        }
        // The link stays a link, and the file it names is rewritten.
        EXPECT_TRUE(std::filesystem::is_symlink("config.cfg"));
        EXPECT_EQ(dir.Read("dotfiles/orlanda.cfg"), "fullscreen = 1\r\nlod = 3\r\n");
        // In the sound case no copy exists and the read gives an empty text; in the damaged case
        // the copy lies beside the target.
        EXPECT_EQ(dir.Read("dotfiles/orlanda.cfg.damaged"),
                  damaged ? "lod = 3\nstray words\n" : "");
        // No copy is made beside the link.
        EXPECT_FALSE(std::filesystem::exists("config.cfg.damaged"));
    }
}
