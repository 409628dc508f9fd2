#include "app/shell/OrlApp.h"
#include "compat/d3d8/IDevice.h"
#include "players/LevelSet.h"
#include "players/ScoreTable.h"
#include "players/Users.h"
#include "tests/smoke/SmokeServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessVideo.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/ShortLevelSet.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Context.h"
#include "vesk/core/Random.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/platform/CodePage.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderLink.h"
#include "vesk/script/Engine.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace test
{
namespace
{

// The program as it starts from its run folder: data.pak and the icon copied into a fresh
// working folder (which receives the configuration, the profiles and the logs), the SDL platform
// with the graphics-layer renderer on the offscreen driver, the real sound device on the dummy
// driver, the interpreter, and the scripted mouse and keyboard. Every frame is one tick of the
// program; the clock is the test's, so pacing never waits. With VESK_SCREENSHOT_DIR set, each
// screen reached is written there as a PNG.
class Smoke : public ::testing::Test
{
protected:
    Smoke()
    {
        StartHeadlessVideo();
        m_env.Set("XDG_DATA_HOME", m_folder.File("user"));
        m_env.Set("HOME", m_folder.Path());
        for (const char* file : {"data.pak", "vivazarudiza.ico"})
            std::filesystem::copy_file(std::string(RUN_FOLDER) + "/" + file, m_folder.File(file));
        auto sdl = std::make_unique<platform::PlatformSDL>();
        sdl->SetRenderLink(std::make_unique<render::RenderLink>());
        platform::Platform::Get().SetImplementation(std::move(sdl));
        render::Render::Get().SetImplementation(&Renderer());
        core::Random::Get().Seed(5);
        m_app = std::make_unique<app::OrlApp>(std::make_unique<SmokeServices>());
    }

    ~Smoke() override
    {
        m_app->Finish();
        m_app.reset();
        platform::Platform::Destroy();
    }

    // One renderer for the process, as the program keeps its own.
    static render::RenderD3D8& Renderer()
    {
        static render::RenderD3D8* renderer = new render::RenderD3D8();
        return *renderer;
    }

    static gui::RootWindow& Root() { return gui::RootWindow::Get(); }

    void Frame()
    {
        m_clock.Advance(33);
        m_app->Tick();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Click(int x, int y)
    {
        m_mouse.MoveTo(x, y);
        Frame();
        m_mouse.Press(0);
        Frame();
        m_mouse.Release(0);
        Frame();
    }
    static bool Shows(const std::string& window) { return !!Root().FindWindow(window); }
    // Clicks the middle of the named window, wherever its screen puts it.
    void ClickOn(const std::string& window)
    {
        const core::ptr<gui::Window> found = Root().FindWindow(window);
        ASSERT_TRUE(found) << "no window " << window;
        const math::Vec2 middle = found->GetScreenRect().Center();
        Click(static_cast<int>(middle.x), static_cast<int>(middle.y));
    }
    // Writes the frame on screen as "<name>.png" into VESK_SCREENSHOT_DIR, when it is set.
    void Shot(const std::string& name)
    {
        const char* folder = std::getenv("VESK_SCREENSHOT_DIR");
        d3d8::IDevice* device = Renderer().GetDevice();
        if (!folder || !*folder || !device)
            return;
        Frame();
        const std::vector<uint32_t> pixels = device->ReadBackBuffer();
        const int width = 800;
        const int height = static_cast<int>(pixels.size() / width);
        std::filesystem::create_directories(folder);
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            << PngOf(width, height, pixels);
    }
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        for (const std::string& line : m_log.Lines())
            if (line.find("Error") != std::string::npos)
                problems.push_back(line);
        return problems;
    }
    vodad::Game& Board() { return dynamic_cast<vodad::Game&>(*Root().FindWindow("board")); }

    // Clicks a grown ball and then a cell it can reach (empty, or holding a new ball still to
    // grow), and lets the move run to its end.
    void PlayAMove()
    {
        vodad::BoardState& board = Board().GetBoard();
        for (int32_t fy = 0; fy < 12; ++fy)
            for (int32_t fx = 0; fx < 18; ++fx)
                for (int32_t ty = 0; ty < 12; ++ty)
                    for (int32_t tx = 0; tx < 18; ++tx)
                        if (board.BallAt(fx, fy) && !board.IsPending(fx, fy) &&
                            !board.BallAt(fx, fy)->locked &&
                            (!board.BallAt(tx, ty) || board.IsPending(tx, ty)) &&
                            board.CellAt(tx, ty).exists && !board.FindPath(fx, fy, tx, ty).empty())
                        {
                            MoveBall(fx, fy, tx, ty);
                            return;
                        }
        FAIL() << "no move on the board";
    }
    void MoveBall(int32_t fx, int32_t fy, int32_t tx, int32_t ty)
    {
        Click(60 + 40 * fx, 120 + 40 * fy);
        Click(60 + 40 * tx, 120 + 40 * ty);
        Frames(30);
    }
    void Eval(const std::string& code) { script::Engine::Get().GetImplementation().Eval(code); }
    // Ten rows of the widest names the name box takes (16 of a wide letter) and seven-digit
    // scores in the level set's table.
    static void FillScoreTable(const std::string& set)
    {
        const std::string names[] = {std::string(16, 'W'), std::string(16, '\x89'),
                                     std::string(16, '\x8C'), "Anabelle Marie-W"};
        players::ScoreTable table;
        for (uint32_t row = 0; row < players::ScoreTable::kCapacity; ++row)
            table.Insert(
                core::make_ptr<players::ScoreEntry>(names[row % 4], 9999999 - 1111 * row, 0));
        table.Save(players::ScoreTable::PathOf(set));
    }

    TempDir m_folder{TempDir::Enter::AsWorkingDirectory};
    ScopedEnv m_env;
    FakeClock m_clock{1000000};
    LogCapture m_log;
    ScriptedMouse m_mouse;
    ScriptedKeyboard m_keyboard;
    std::unique_ptr<app::OrlApp> m_app;
};

TEST_F(Smoke, APlayerWalksEveryScreen)
{
    // The program's start-up: the preload behind the progress screen, then the first screen.
    m_app->Init();
    Frames(3);
    ASSERT_TRUE(Shows("start"));
    Shot("first");
    EXPECT_EQ(players::LevelSet::Get().name, "classic");

    // A first run asks for a name before anything else.
    Click(400, 445);
    ASSERT_TRUE(Shows("name"));
    // OK with nothing typed says why, and the box keeps the keyboard.
    Click(400, 415);
    ASSERT_TRUE(Shows("name"));
    Shot("name_empty");
    m_keyboard.Type("Ana");
    Frame();
    Shot("name");
    // A letter the code page lacks: the line under the box says so for a while, whatever letters
    // follow.
    m_keyboard.Type(platform::CodePage().FromTypedText("\xc5\x81"));
    Frame();
    Shot("name_unknown_letter");
    // Full at 16 letters: the refusal's line and the red caret after the last letter; both go
    // as a letter is taken back.
    m_keyboard.Type("belle Marie-Wen");
    Frame();
    Shot("name_full");
    m_keyboard.Press(8);
    Frame();
    m_keyboard.Release(8);
    Shot("name_shorter");
    Frame();
    Click(400, 415);
    ASSERT_TRUE(Shows("play"));
    ASSERT_TRUE(players::Users::Get().GetSelected());
    EXPECT_EQ(players::Users::Get().GetSelected()->name, "Anabelle Marie-");
    Shot("menu");
    Click(110, 560);
    ASSERT_TRUE(Shows("howto_bomb_text"));
    Frames(15);
    Shot("howto");
    Click(400, 484);
    ASSERT_FALSE(Shows("howto_bomb_text"));

    // Options: a volume dragged, full screen switched on; both kept.
    Click(400, 120 + 4 * 58 + 25);
    ASSERT_TRUE(Shows("master"));
    Shot("options");
    m_mouse.MoveTo(630, 149);
    Frame();
    m_mouse.Press(0);
    Frame();
    m_mouse.MoveTo(460, 149);
    Frame();
    m_mouse.Release(0);
    Frame();
    EXPECT_FALSE(settings::Config::Get().Get("snd_volume").AsString().empty());
    Click(414, 304);
    EXPECT_EQ(settings::Config::Get().Get("fullscreen").AsString(), "1");
    Frames(3);
    Click(414, 304);
    EXPECT_EQ(settings::Config::Get().Get("fullscreen").AsString(), "0");
    Click(414, 354);
    EXPECT_EQ(settings::Config::Get().Get("lod").AsString(), "0");
    Click(400, 555);
    ASSERT_TRUE(Shows("play"));

    // The endless set's pause has no level score, and no gap in its place.
    Click(400, 120 + 25);
    ASSERT_TRUE(Shows("board"));
    Click(744, 44);
    ASSERT_TRUE(Shows("resume"));
    Frames(10);
    Shot("pause_classic");
    ClickOn("menu");
    ClickOn("confirm_yes");
    ASSERT_TRUE(Shows("play"));

    // The campaign from the level sets, a move, its undo, the pause and back.
    Click(400, 120 + 2 * 58 + 25);
    ASSERT_TRUE(Shows("campaign"));
    Shot("levelsets");
    Click(400, 315);
    ASSERT_TRUE(Shows("confirm_yes"));
    Frames(15);
    Shot("levelsets_confirm");
    Click(500, 424);
    ASSERT_TRUE(Shows("board"));
    EXPECT_EQ(players::LevelSet::Get().name, "campaign");
    Frames(30);
    Shot("game");
    const int32_t before = Board().GetBoard().Counters().move_count;
    PlayAMove();
    EXPECT_EQ(Board().GetBoard().Counters().move_count, before + 1);
    Click(692, 44);
    Click(744, 44);
    ASSERT_TRUE(Shows("resume"));
    Frames(10); // the panel's fade-in
    Shot("pause");
    Click(260, 410);
    EXPECT_FALSE(Shows("resume"));

    // A win and a loss on the short levels.
    m_folder.Write("short.xml", ShortLevelSet());
    Eval("change_levelset('short.xml'); config_set('levelset_name', 'short'); "
         "seluser_set_option('last_level', '0')");
    Root().LoadGui("data/gui/game.xml", true);
    Frame();
    Click(60 + 40 * 9, 120 + 40 * 8);
    Click(60 + 40 * 6, 120 + 40 * 5);
    Frames(12);
    Shot("line_points"); // each removed ball's points rising, apart
    Frames(150);
    ASSERT_TRUE(Shows("next")) << "no win dialog";
    Shot("win");
    Click(260, 380);
    ASSERT_TRUE(Shows("board"));
    for (int move = 0; move < 4 && !Shows("again"); ++move)
    {
        PlayAMove();
        Frames(150);
    }
    ASSERT_TRUE(Shows("again")) << "no loss dialog";
    // The dialog counts the move that filled the board.
    EXPECT_EQ(core::Context::Get().Get("vodad_movecount").AsString(),
              std::to_string(Board().GetBoard().Counters().move_count));
    Shot("lose");

    // The score table, the players, the editor and the demo.
    Click(410, 380);
    ASSERT_TRUE(Shows("name0"));
    EXPECT_EQ(core::Context::Get().Get("score_name0").AsString(), "Anabelle Marie-");
    Shot("scores");
    FillScoreTable("short");
    Root().LoadGui("data/gui/scores.xml", true);
    Frames(2);
    Shot("scores_full");
    Click(400, 555);
    ASSERT_TRUE(Shows("again")) << "back on the loss dialog";
    Click(540, 380);
    Click(400, 120 + 58 + 25);
    ASSERT_TRUE(Shows("users"));
    Click(510, 300); // Add with an empty box says why nothing was added
    Shot("players");
    Click(670, 300);
    ASSERT_TRUE(Shows("confirm_yes"));
    Frames(6); // the question's fade-in
    Shot("players_delete");
    Click(300, 424);
    ASSERT_FALSE(Shows("confirm_yes"));
    // Sixteen players typed into the box, the last one current: the list scrolls to show it.
    Click(590, 244);
    for (int i = 2; i <= 16; ++i)
    {
        m_keyboard.Type("Player " + std::to_string(i));
        Frame();
        m_keyboard.Press(13);
        Frame();
        m_keyboard.Release(13);
        Frame();
    }
    ASSERT_EQ(players::Users::Get().GetNames().size(), 16u);
    EXPECT_EQ(players::Users::Get().GetSelected()->name, "Player 16");
    Shot("players_many");
    // The widest name the box takes scrolls within its field, the caret at its end.
    m_keyboard.Type(std::string(16, '\x89'));
    Frame();
    Shot("players_widest_name");
    Click(400, 555);
    // The editor is off the menu: its screen is for the authors of level sets.
    EXPECT_FALSE(Shows("editor"));
    Root().LoadGui("data/gui/editor.xml", true);
    Frame();
    ASSERT_TRUE(Shows("board"));
    Click(662 + 18, 110 + 18);
    m_mouse.MoveTo(100, 200);
    Frame();
    m_mouse.Press(0);
    Frame();
    m_mouse.MoveTo(140, 200);
    Frame();
    m_mouse.Release(0);
    Frame();
    EXPECT_NE(core::Context::Get().Get("editor.data").AsString().find('2'), std::string::npos);
    Shot("editor");
    Click(400, 555);
    Click(400, 120 + 5 * 58 + 25);
    ASSERT_TRUE(Shows("board"));
    Frames(60);
    EXPECT_FALSE(Board().GetDemoNames().empty());
    Shot("demo");
    Click(690, 44);
    ASSERT_TRUE(Shows("quit"));
    Click(400, 120 + 6 * 58 + 25);
    ASSERT_TRUE(Shows("confirm_yes"));
    Frames(15);
    Shot("quit_confirm");
    Click(500, 424);
    EXPECT_FALSE(m_app->IsRunning());

    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// German, and the widest name the name box takes (16 per mille signs, the fonts' widest letter),
// through every dialog, the menu, the options and a full score table.
TEST_F(Smoke, AGermanPlayerWithTheWidestNameMeetsEveryDialog)
{
    m_app->Init();
    Frames(3);
    settings::Localization::Get().Load("data/i18n/de.xml");
    ClickOn("start");
    ASSERT_TRUE(Shows("name"));
    m_keyboard.Type(std::string(16, '\x89'));
    Frame();
    Shot("de_name");
    ClickOn("ok");
    ASSERT_TRUE(Shows("play"));
    Frames(15);
    Shot("de_menu");
    ClickOn("howto");
    Frames(15);
    Shot("de_howto");
    ClickOn("howto_back");
    ClickOn("options");
    Shot("de_options");
    ClickOn("back");

    // The endless set's pause; the campaign's pause, its question and the results.
    ClickOn("play");
    ClickOn("pause");
    Frames(10);
    Shot("de_pause_classic");
    ClickOn("menu");
    ClickOn("confirm_yes");
    ClickOn("levelsets");
    ClickOn("campaign");
    Frames(15);
    Shot("de_levelsets_confirm");
    ClickOn("confirm_yes");
    ASSERT_TRUE(Shows("board"));
    ClickOn("pause");
    Frames(10);
    Shot("de_pause");
    ClickOn("restart");
    Frames(15);
    Shot("de_restart_confirm");
    ClickOn("confirm_no");
    ClickOn("resume");
    for (const std::string result : {"win", "lose", "lastwin"})
    {
        Eval("open_over('data/gui/" + result + ".xml')");
        Frames(10);
        Shot("de_" + result);
        Eval("gui_pop");
    }

    // A full score table; deleting the player and quitting ask first.
    FillScoreTable("campaign");
    Root().LoadGui("data/gui/splash/splash1.xml", true);
    Eval("open_over('data/gui/scores.xml')");
    Frames(15);
    Shot("de_scores_full");
    ClickOn("back");
    ClickOn("players");
    Frames(6);
    Shot("de_players");
    ClickOn("name");
    m_keyboard.Type(std::string(16, '\x89'));
    Frame();
    Shot("de_players_widest_name");
    ClickOn("delete");
    Frames(6);
    Shot("de_delete_confirm");
    ClickOn("confirm_no");
    ClickOn("back");
    ClickOn("quit");
    Frames(15);
    Shot("de_quit_confirm");
    ClickOn("confirm_yes");
    EXPECT_FALSE(m_app->IsRunning());
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

} // namespace
} // namespace test
