/*
 * Drives the application's startup through the AppFixture fakes and checks what Init leaves
 * behind: the window the platform opened, the render detail, the published version, frame limits
 * and periods, registered commands and window types, the language choice, texture exceptions, the
 * cursor and the first screens. Start, MakeApp and WriteConfig come from the fixture, and
 * config.cfg sits in the fixture's temporary folder m_dir next to the data files each test writes.
 * Tests that loop over cases destroy the Config, Localization or TextureCache singletons first, so
 * each case reads its own files instead of keeping the previous case's state.
 */
#include "tests/app/shell/AppFixture.h"
#include "tests/support/ImageOf.h"
#include "tests/support/PackOf.h"
#include "tests/support/ScopedEnv.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/platform/Platform.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test
{
namespace
{

using Startup = AppFixture;

// Cursor image path; the cursor test writes an 8 by 8 PNG here and also lists the same path as a
// texture exception.
const char* const kCursor = "data/gfx/mouse/cursor1.png";

TEST_F(Startup, WithoutConfigurationOpensTheDefaultWindowAndPublishesTheVersion)
{
    app::OrlApp& app = Start();

    // With no config.cfg every value below is a default: an 800 by 600 windowed 32-bit window,
    // detail level 10, active and inactive frame limits of 100 and 15, a period of 1000 / 100 = 10
    // ms and the hardware cursor on.
    EXPECT_TRUE(m_platform->m_windowCreated);
    EXPECT_EQ(m_platform->m_width, 800);
    EXPECT_EQ(m_platform->m_height, 600);
    EXPECT_EQ(m_platform->m_bpp, 32);
    EXPECT_FALSE(m_platform->m_fullscreen);
    EXPECT_EQ(m_platform->m_title, "Orlanda Vedor");
    EXPECT_EQ(m_platform->m_icon, "vivazarudiza.ico");
    EXPECT_EQ(m_render.Last("SetViewSize").size, math::Vec2(800.0f, 600.0f));
    EXPECT_EQ(render::Render::Get().GetLod(), 10);
    EXPECT_EQ(ContextValue("version").GetType(), core::Value::STRING);
    EXPECT_EQ(ContextValue("version").AsString(), "v 1.03");
    EXPECT_EQ(app.GetActiveLimit(), 100u);
    EXPECT_EQ(app.GetInactiveLimit(), 15u);
    EXPECT_EQ(app.GetPeriod(), 10u);
    // The subsystems are expected to install in exactly this order.
    EXPECT_EQ(m_installs, (std::vector<std::string>{"script", "audio", "input"}));
    EXPECT_TRUE(platform::Platform::Get().GetHardwareCursor());
}

TEST_F(Startup, RegistersTheApplicationCommandsAndNoPlayerCommands)
{
    Start();

    // Only the application's own commands exist after Start; the user-list commands are expected
    // to stay unregistered.
    for (const char* name : {"play", "preload", "exit", "other_games"})
        EXPECT_TRUE(Runnable(name)) << name;
    for (const char* name : {"add_user", "del_user", "sel_user"})
        EXPECT_FALSE(Runnable(name)) << name;
}

TEST_F(Startup, RegistersTheWindowTypesWithThePlayerListAndTheBoard)
{
    Start();

    // The two generic window types and the list box and board types must all be known to the
    // factory after Start.
    for (const char* name : {"container", "clickable", "userlistbox", "vodad_board"})
        EXPECT_TRUE(gui::WindowFactory::Get().IsRegistered(name)) << name;
}

TEST_F(Startup, ConfigurationChoosesFullScreenDetailAndLanguage)
{
    // A minimal xx.xml with one message is enough for the language to load and log its success.
    WriteConfig("fullscreen = true\nlod = 3\nlanguage = xx\n");
    m_dir.Write("data/i18n/xx.xml", "<localization><messages><m key=\"a\" msg=\"b\"/></messages>"
                                    "</localization>");

    Start();

    EXPECT_TRUE(m_platform->m_fullscreen);
    EXPECT_EQ(render::Render::Get().GetLod(), 3);
    EXPECT_TRUE(m_log.Contains("localization successfully loaded"));
}

TEST_F(Startup, AFirstStartTakesTheLanguageOfTheLocaleAndKeepsIt)
{
    m_dir.Write("data/i18n/de.xml",
                "<localization><messages><m key=\"Play\" msg=\"Spielen\"/></messages>"
                "</localization>");
    m_dir.Write("data/i18n/en.xml", "<localization><messages/></localization>");
    // LC_ALL and LC_MESSAGES are removed so that LANG alone decides the locale in each case.
    ScopedEnv env;
    env.Unset("LC_ALL");
    env.Unset("LC_MESSAGES");
    // Each case gives the config text, the LANG value, the language expected in the config
    // afterwards and the expected translation of Play. Without a configured language de_DE picks
    // de, while fr_FR falls back to en because no fr.xml exists; a configured language wins over
    // LANG either way.
    const struct
    {
        const char* config;
        const char* lang;
        const char* kept;
        const char* play;
    } cases[] = {
        {"", "de_DE.UTF-8", "de", "Spielen"},
        {"", "fr_FR.UTF-8", "en", "Play"},
        {"language = en\n", "de_DE.UTF-8", "en", "Play"},
        {"language = de\n", "fr_FR.UTF-8", "de", "Spielen"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.config) + c.lang);
        // The singletons are destroyed so the next Init rereads config.cfg and the language file
        // for this case.
        settings::Config::Destroy();
        settings::Localization::Destroy();
        WriteConfig(c.config);
        env.Set("LANG", c.lang);
        MakeApp()->Init();
        EXPECT_EQ(settings::Localization::Get().Localize("Play"), c.play);
        EXPECT_EQ(settings::Config::Get().Get("language").AsString(), c.kept);
        // The file is read only after Config is destroyed, and the test expects it to contain the
        // kept language then, so a first start records the language it chose.
        settings::Config::Destroy();
        EXPECT_NE(m_dir.Read("config.cfg").find(std::string("language = ") + c.kept),
                  std::string::npos);
    }
}

TEST_F(Startup, FramePeriodFollowsTheConfiguredLimits)
{
    struct Case
    {
        const char* config;
        uint32_t active;
        uint32_t inactive;
    };
    // Each row is config text, then the period expected while active and while inactive. The
    // defaults 100 and 15 give 10 and 66 ms, and 60 gives 1000 / 60 = 16. The value 2000 becomes
    // 1000 and gives 1 ms, rather than the 0 that PeriodFor(1001) already gives. The value -5
    // gives 0, and abc and 1e3 are not integers, so both take the defaults.
    const Case cases[] = {
        {"", 10, 66},
        {"fps_limit_active = 60\n", 16, 66},
        {"fps_limit_active = 3\nfps_limit_inactive = 1\n", 333, 1000},
        {"fps_limit_active = 1\n", 1000, 66},
        {"fps_limit_active = 0\nfps_limit_inactive = 0\n", 0, 0},
        {"fps_limit_active = 1000\n", 1, 66},
        // Beyond the range clamped, no number the default.
        {"fps_limit_active = 2000\nfps_limit_inactive = 99999999999999999999\n", 1, 1},
        {"fps_limit_active = -5\n", 0, 66},
        {"fps_limit_active = abc\nfps_limit_inactive = 1e3\n", 10, 66},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.config);
        settings::Config::Destroy();
        WriteConfig(c.config);
        std::unique_ptr<app::OrlApp> app = MakeApp();
        app->Init();
        EXPECT_EQ(app->GetPeriod(), c.active);
        // Deactivating and reactivating must switch the period both ways, not only set it once
        // during Init.
        app->OnDeactivate();
        EXPECT_EQ(app->GetPeriod(), c.inactive);
        app->OnActivate();
        EXPECT_EQ(app->GetPeriod(), c.active);
    }
}

// A player may edit the file: what the key cannot hold gives the default, with one warning each.
TEST_F(Startup, HostileConfigurationValuesFallBackWithAWarning)
{
    // Several rejected values below name files that exist, so refusing them cannot come from the
    // file being absent.
    m_dir.Write("data/i18n/de.xml", "<localization><messages><m key=\"a\" msg=\"b\"/></messages>"
                                    "</localization>");
    m_dir.Write("data/levels/classic.xml", "<levelset/>");
    m_dir.Write("secret.xml", "<localization/>");
    struct Case
    {
        const char* config;
        int lod;
        bool languageLoaded;
        std::string levelSet;
        int warnings;
    };
    // The first row is valid and warns nothing. Every other row has three bad keys and expects
    // three warnings. A huge or non-numeric lod gives the default 10, and -3 gives 0. A language
    // or level set that is a path, leaves the data folder or names no file is refused, and
    // levelset then reads back empty.
    const Case cases[] = {
        {"lod = 7\nlanguage = de\nlevelset = data/levels/classic.xml\n", 7, true,
         "data/levels/classic.xml", 0},
        {"lod = 99999999\nlanguage = ../../secret\nlevelset = /etc/passwd\n", 10, false, "", 3},
        {"lod = -3\nlanguage = fr\nlevelset = data/levels/none.xml\n", 0, false, "", 3},
        {"lod = many\nlanguage = data/i18n/de\nlevelset = data/levels/../../secret.xml\n", 10,
         false, "", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.config);
        settings::Config::Destroy();
        settings::Localization::Destroy();
        WriteConfig(c.config);
        // The log is cleared so only this case's warnings are counted.
        m_log.Clear();
        std::unique_ptr<app::OrlApp> app = MakeApp();
        app->Init();
        EXPECT_EQ(render::Render::Get().GetLod(), c.lod);
        EXPECT_EQ(m_log.Contains("localization successfully loaded"), c.languageLoaded);
        EXPECT_EQ(settings::Config::Get().Get("levelset").AsString(), c.levelSet);
        const std::vector<std::string>& lines = m_log.Lines();
        // rfind from position 0 can only match at the start, so this counts lines that begin with
        // the warning prefix.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line)
                                { return line.rfind("Warning: config ", 0) == 0; }),
                  c.warnings);
    }
}

TEST_F(Startup, PeriodTable)
{
    // PeriodFor is 1000 divided by the frame limit with the fraction dropped, e.g. 1000 / 15 = 66
    // and 1000 / 3 = 333; a limit of 0 or anything above 1000 gives 0.
    EXPECT_EQ(app::OrlApp::PeriodFor(100), 10u);
    EXPECT_EQ(app::OrlApp::PeriodFor(15), 66u);
    EXPECT_EQ(app::OrlApp::PeriodFor(60), 16u);
    EXPECT_EQ(app::OrlApp::PeriodFor(3), 333u);
    EXPECT_EQ(app::OrlApp::PeriodFor(1), 1000u);
    EXPECT_EQ(app::OrlApp::PeriodFor(1000), 1u);
    EXPECT_EQ(app::OrlApp::PeriodFor(0), 0u);
    EXPECT_EQ(app::OrlApp::PeriodFor(1001), 0u);
    EXPECT_EQ(app::OrlApp::PeriodFor(4294967295u), 0u);
}

TEST_F(Startup, TextureExceptionsAreTheCarriageReturnLineFeedPiecesUpToAZeroByte)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> listed;
        std::vector<std::string> notListed;
    };
    // The file is split at each CR LF pair and ends at the first zero byte. A trailing CR LF
    // leaves an empty last name, and a lone LF stays part of the name. An empty file lists the
    // empty name, nothing after the zero byte counts, and names keep their case and leading
    // spaces.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b", ""}, {"a\r\nb"}},
        {"a\nb", {"a\nb"}, {"a", "b", ""}},
        {"", {""}, {"a"}},
        {std::string("a\r\nb\0c\r\nd", 10), {"a", "b"}, {"d", "c"}},
        {"A\r\n a", {"A", " a"}, {"a"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Destroying the cache drops the previous case's exceptions before Init reads the new
        // file.
        render::TextureCache::Destroy();
        m_dir.Write("data/txexceptions", c.text);
        std::unique_ptr<app::OrlApp> app = MakeApp();
        app->Init();
        for (const std::string& name : c.listed)
            EXPECT_TRUE(render::TextureCache::Get().HasException(name)) << name;
        for (const std::string& name : c.notListed)
            EXPECT_FALSE(render::TextureCache::Get().HasException(name)) << name;
    }
}

TEST_F(Startup, WithoutTextureExceptionsNoNameIsAnException)
{
    Start();

    // Unlike an empty file, which lists the empty name, no file means no name is an exception at
    // all.
    EXPECT_FALSE(render::TextureCache::Get().HasException(""));
}

TEST_F(Startup, CursorIsKeptAlthoughListedAsExceptionAndEscapesTheLanguage)
{
    // The cursor is 8 wide and other.png 16, so the width read back shows which image became the
    // cursor.
    m_dir.Write(kCursor, PngOf(8, 8));
    m_dir.Write("data/gfx/other.png", PngOf(16, 16));
    m_dir.Write("data/txexceptions", std::string(kCursor) + "\r\n");
    m_dir.Write("data/i18n/xx.xml", "<localization><textures><t key=\"data/gfx/mouse/cursor1.png\" "
                                    "name=\"data/gfx/other.png\"/></textures></localization>");
    WriteConfig("language = xx\n");

    Start();

    // The test expects the 8-wide image, although the language maps the cursor path to other.png
    // and the exception list names it. It also expects the cache to hold that same texture under
    // the cursor path.
    render::ITexture* const cursor = m_render.Last("SetCursor").texture;
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->GetWidth(), 8);
    EXPECT_TRUE(render::TextureCache::Get().HasException(kCursor));
    EXPECT_TRUE(render::TextureCache::Get().Contains(kCursor));
    EXPECT_EQ(render::TextureCache::Get().Get(kCursor).Get(), cursor);
}

TEST_F(Startup, MissingCursorStartsAnyway)
{
    Start();

    // A missing cursor image still produces exactly one SetCursor call, with no texture, and
    // startup goes on to publish the version.
    EXPECT_EQ(m_render.Count("SetCursor"), 1);
    EXPECT_FALSE(m_render.Last("SetCursor").texture);
    EXPECT_EQ(ContextValue("version").AsString(), "v 1.03");
}

TEST_F(Startup, WithPreloadListShowsTheLogoScreenWithTheLoadedPart)
{
    WriteLogoScreens();
    // Even an empty preload list makes Start show the logo screen before the loaded part.
    m_dir.Write("data/txpreload", "");

    Start();

    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"logo", "logo_loaded"}));
    // logo is evaluated twice, first before logo_not_loaded and again before logo_loaded, and the
    // GUI stack is expected to be empty afterwards.
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval logo", "Eval logo_not_loaded",
                                                         "Eval logo", "Eval logo_loaded"}));
    EXPECT_EQ(gui::RootWindow::Get().GetStackDepth(), 0u);
}

TEST_F(Startup, WithoutPreloadListShowsTheLoadedPartAlone)
{
    WriteLogoScreens();

    Start();

    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"logo_loaded"}));
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval logo_loaded"}));
}

TEST_F(Startup, DataComesFromThePackUnlessALooseFileHasTheName)
{
    const std::string packed = "<gui><container id=\"packed\"/></gui>";
    // Both screens are in the pack, but a loose logo_loaded file also exists; the expected ids
    // show the loose file replacing only its own packed copy.
    WritePack(m_dir.File("data.pak"),
              {{"data/gui/logo.xml", packed}, {"data/gui/logo_loaded.xml", packed}});
    WriteScreen("logo_loaded", "<container id=\"loose\"/>");
    m_dir.Write("data/txpreload", "");

    Start();

    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"loose", "packed"}));
}

TEST_F(Startup, ActivationDuringWindowCreationFindsAFreshApplication)
{
    // The fake platform activates the app while it creates the window, that is, in the middle of
    // Init.
    m_platform->m_activateOnCreate = true;
    WriteLogoScreens();

    app::OrlApp& app = Start();

    EXPECT_EQ(m_audio->m_calls.front(), "Pause false");
    EXPECT_EQ(app.GetPeriod(), 10u);
}

TEST_F(Startup, ActivationOnAJustBuiltApplication)
{
    // OnActivate runs before any Init here, yet it must still resume audio and set the period
    // without showing a screen.
    std::unique_ptr<app::OrlApp> app = MakeApp();

    app->OnActivate();

    EXPECT_EQ(app->GetPeriod(), 10u);
    EXPECT_EQ(m_audio->m_calls, (std::vector<std::string>{"Pause false"}));
    EXPECT_TRUE(RootChildren().empty());
    EXPECT_TRUE(platform::Platform::Get().GetHardwareCursor());
    app->OnDeactivate();
    EXPECT_EQ(app->GetPeriod(), 66u);
}

} // namespace
} // namespace test
