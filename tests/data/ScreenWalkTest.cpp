#include "players/LevelSet.h"
#include "players/Users.h"
#include "players/script/GameFunctions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/TempDir.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Functor.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/core/Random.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/game/RegisterEffects.h"
#include "vesk/gui/CheckableWindow.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/io/File.h"
#include "vesk/io/Loader.h"
#include "vesk/io/PakFileSource.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/FontCache.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"
#include "vesk/settings/Config.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"
#include "widgets/UserListBox.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace test
{
namespace
{

class Command final : public core::Functor
{
public:
    explicit Command(std::function<void()> action) : m_action(std::move(action)) {}
    void Call() override { m_action(); }

private:
    std::function<void()> m_action;
};

script::EngineRuby& Ruby()
{
    static script::EngineRuby engine;
    return engine;
}

// The game's screens on the data pack, driven by the scripted mouse and keyboard as a player
// would: the services the program sets up, the start-up screens as its preload leaves them, and
// its "play" and "exit" commands. Working folder (profiles, configuration, score tables) fresh.
class ScreenWalk : public ::testing::Test
{
protected:
    ScreenWalk()
    {
        io::Loader::Destroy();
        io::Loader::Get().AddSource(core::make_ptr<io::PakFileSource>(
            core::make_ptr<io::File>(std::string(RUN_FOLDER) + "/data.pak", io::File::MODE_READ)));
        effects::EffectFactory::Destroy();
        effects::RegisterEffects();
        render::FontCache::Get().SetBasePath("data/fonts/");
        audio::SampleCache::Get().SetBasePath("data/sfx/");
        script::AddGameFunctions();
        script::Engine::Get().SetImplementation(&Ruby());
        gui::RegisterWindowTypes();
        vodad::Game::Register();
        gui::UserListBox::Register();
        core::Random::Get().Seed(5);
        m_platform->m_userDataRoot = m_folder.File("user");
        m_platform->m_makesUserData = true;
        core::FunctorRegistry::Get().RegisterInstance(
            "play",
            core::make_ptr<Command>([] { Root().LoadGui("data/gui/splash/splash1.xml", true); }));
        core::FunctorRegistry::Get().RegisterInstance(
            "exit", core::make_ptr<Command>([this] { m_exited = true; }));
        Frame();
    }

    ~ScreenWalk() override
    {
        gui::RootWindow::Destroy();
        script::Engine::Destroy();
        core::FunctorRegistry::Destroy();
        game::Users::Destroy();
        game::LevelSet::Destroy();
        core::Config::Destroy();
        core::Context::Destroy();
        io::Loader::Destroy();
    }

    static gui::RootWindow& Root() { return gui::RootWindow::Get(); }

    void Frame()
    {
        m_clock.Advance(20);
        core::Clock::Get().Update();
        Root().Update();
        Root().Draw();
        m_render.ClearCalls();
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
    // The start-up as the preload leaves it: the title, then the first screen over it.
    void StartUp()
    {
        Root().LoadGui("data/gui/logo.xml", true);
        Root().PushState();
        Root().LoadGui("data/gui/logo_not_loaded.xml", false);
        ASSERT_TRUE(Shows("progress"));
        Frame();
        Root().PopState();
        Root().LoadGui("data/gui/logo_loaded.xml", false);
        Frames(3);
    }
    void Tap(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            m_keyboard.Press(key);
            Frame();
            m_keyboard.Release(key);
            Frame();
        }
    }
    // The cell under the pointer, found by the arrows' steps from the board's centre.
    void WalkTo(int32_t x, int32_t y)
    {
        const auto cell = [this](int32_t position, int32_t origin)
        { return (position - origin) / 40; };
        const int32_t fromX = cell(m_mouse.GetX(), 40), fromY = cell(m_mouse.GetY(), 100);
        Tap(x < fromX ? platform::VirtualKey::Left : platform::VirtualKey::Right,
            std::abs(x - fromX));
        Tap(y < fromY ? platform::VirtualKey::Up : platform::VirtualKey::Down, std::abs(y - fromY));
    }
    static bool Shows(const std::string& window) { return !!Root().FindWindow(window); }
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        for (const std::string& line : m_log.Lines())
            if (line.find("Error") != std::string::npos ||
                line.find("Warning") != std::string::npos)
                problems.push_back(line);
        return problems;
    }
    vodad::Game& Board() { return dynamic_cast<vodad::Game&>(*Root().FindWindow("board")); }

    struct Move
    {
        int32_t fx, fy, tx, ty;
    };
    // A grown ball and a cell it can reach (empty, or holding a new ball still to grow).
    std::optional<Move> FindMove()
    {
        vodad::BoardState& board = Board().GetBoard();
        for (int32_t fy = 0; fy < 12; ++fy)
            for (int32_t fx = 0; fx < 18; ++fx)
                for (int32_t ty = 0; ty < 12; ++ty)
                    for (int32_t tx = 0; tx < 18; ++tx)
                        if (board.balls.At(fx, fy) && !board.pending.At(fx, fy) &&
                            !board.balls.At(fx, fy)->locked &&
                            (!board.balls.At(tx, ty) || board.pending.At(tx, ty)) &&
                            board.cells.At(tx, ty).exists &&
                            !board.FindPath(fx, fy, tx, ty).empty())
                            return Move{fx, fy, tx, ty};
        return std::nullopt;
    }
    // Clicks the ball and the cell of a move and lets the move run to its end.
    void PlayAMove()
    {
        const std::optional<Move> move = FindMove();
        ASSERT_TRUE(move) << "no move on the board";
        MoveBall(move->fx, move->fy, move->tx, move->ty);
    }
    void MoveBall(int32_t fx, int32_t fy, int32_t tx, int32_t ty)
    {
        Click(60 + 40 * fx, 120 + 40 * fy);
        Click(60 + 40 * tx, 120 + 40 * ty);
        Frames(60);
    }

    FakeClock m_clock{1000000};
    TempDir m_folder{TempDir::Enter::AsWorkingDirectory};
    ScopedFakePlatform m_platform{&m_clock};
    RecordingRender m_render;
    LogCapture m_log;
    ScriptedMouse m_mouse;
    ScriptedKeyboard m_keyboard;
    bool m_exited = false;
};

// Two short levels of the test's own: one move clears the only cell to clear, and one move fills
// the last free cells.
std::string ShortLevels()
{
    std::string cells(216, '1'), balls(216, '0'), lock(216, '0');
    cells[5 * 18 + 6] = '2';
    for (int x = 2; x <= 5; ++x)
        balls[5 * 18 + static_cast<size_t>(x)] = '1';
    balls[8 * 18 + 9] = '1';
    std::string full(216, '0');
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 18; ++x)
            full[static_cast<size_t>(y * 18 + x)] = static_cast<char>('1' + (x + 2 * y) % 4);
    full[0] = full[1] = full[215] = '0';
    const auto level = [](const std::string& name, const std::string& map, int perTurn)
    {
        return "<level name=\"" + name + "\"><options><option name=\"colors\" value=\"4\"/>" +
               "<option name=\"balls\" value=\"" + std::to_string(perTurn) + "\"/>" +
               "<option name=\"line_length\" value=\"5\"/><option name=\"initial_balls\" "
               "value=\"0\"/>" +
               "<option name=\"map\" value=\"" + map + "\"/></options></level>";
    };
    return "<levelset name=\"short\">" +
           level("Win", "!18;12;" + cells + ";" + balls + ";" + lock, 1) +
           level("Lose", "!18;12;" + std::string(216, '1') + ";" + full + ";" + lock, 2) +
           "</levelset>";
}

TEST_F(ScreenWalk, APlayerWalksEveryScreen)
{
    StartUp();
    ASSERT_TRUE(Shows("start"));
    EXPECT_EQ(game::LevelSet::Get().name, "classic");

    // A first run asks for a name before anything else.
    Click(400, 445);
    ASSERT_TRUE(Shows("name"));
    m_keyboard.Type("Ana");
    Frame();
    Click(400, 415);
    ASSERT_TRUE(Shows("play"));
    ASSERT_TRUE(game::Users::Get().GetSelected());
    EXPECT_EQ(game::Users::Get().GetSelected()->name, "Ana");

    // Options: a volume dragged, full screen switched on; both kept.
    Click(400, 120 + 4 * 58 + 25);
    ASSERT_TRUE(Shows("master"));
    m_mouse.MoveTo(630, 149);
    Frame();
    m_mouse.Press(0);
    Frame();
    m_mouse.MoveTo(460, 149);
    Frame();
    m_mouse.Release(0);
    Frame();
    EXPECT_FALSE(core::Config::Get().Get("snd_volume").AsString().empty());
    Click(414, 370);
    EXPECT_EQ(core::Config::Get().Get("fullscreen").AsString(), "1");
    Click(400, 555);
    ASSERT_TRUE(Shows("play"));

    // The campaign from the level sets, a move, its undo, the pause and back.
    Click(400, 120 + 2 * 58 + 25);
    ASSERT_TRUE(Shows("campaign"));
    Click(400, 315);
    ASSERT_TRUE(Shows("board"));
    EXPECT_EQ(game::LevelSet::Get().name, "campaign");
    const int32_t before = Board().GetBoard().move_count;
    PlayAMove();
    EXPECT_EQ(Board().GetBoard().move_count, before + 1);
    Click(692, 44);
    Click(744, 44);
    ASSERT_TRUE(Shows("resume"));
    Click(260, 410);
    EXPECT_FALSE(Shows("resume"));

    // A win and a loss on the short levels.
    m_folder.Write("short.xml", ShortLevels());
    Ruby().Eval("change_levelset('short.xml'); config_set('levelset_name', 'short'); "
                "seluser_set_option('last_level', '0')");
    Root().LoadGui("data/gui/game.xml", true);
    Frame();
    MoveBall(9, 8, 6, 5);
    Frames(300);
    ASSERT_TRUE(Shows("next")) << "no win dialog";
    Click(260, 410);
    ASSERT_TRUE(Shows("board"));
    for (int move = 0; move < 4 && !Shows("again"); ++move)
    {
        PlayAMove();
        Frames(300);
    }
    ASSERT_TRUE(Shows("again")) << "no loss dialog";

    // The score table, the players, the editor and the demo.
    Click(410, 410);
    ASSERT_TRUE(Shows("name0"));
    EXPECT_EQ(core::Context::Get().Get("score_name0").AsString(), "Ana");
    Click(400, 555);
    Click(400, 120 + 58 + 25);
    ASSERT_TRUE(Shows("users"));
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
    Click(400, 555);
    Click(400, 120 + 5 * 58 + 25);
    ASSERT_TRUE(Shows("board"));
    Frames(100);
    EXPECT_FALSE(Board().GetDemoNames().empty());
    Click(690, 44);
    ASSERT_TRUE(Shows("quit"));
    Click(400, 120 + 6 * 58 + 25);
    EXPECT_TRUE(m_exited);

    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, TheKeyboardAloneWalksTheScreens)
{
    namespace Key = platform::VirtualKey;
    StartUp();
    // Enter with the pointer on nothing presses the first screen's Start.
    Tap(Key::Return);
    ASSERT_TRUE(Shows("name"));
    m_keyboard.Type("Kai");
    Frame();
    Tap(Key::Tab, 2);
    Tap(Key::Space);
    ASSERT_TRUE(Shows("play"));
    ASSERT_TRUE(game::Users::Get().GetSelected());
    EXPECT_EQ(game::Users::Get().GetSelected()->name, "Kai");

    // Options: a volume stepped by the arrows, detail switched off, German chosen, Escape back.
    core::Config::Get().Set("lod", "1");
    Tap(Key::Tab, 5);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("master"));
    EXPECT_TRUE(dynamic_cast<gui::CheckableWindow&>(*Root().FindWindow("detail")).IsChecked())
        << "detail is on";
    Tap(Key::Tab);
    Tap(Key::Left, 3);
    EXPECT_FALSE(core::Config::Get().Get("snd_volume").AsString().empty());
    Tap(Key::Tab, 4);
    Tap(Key::Return);
    EXPECT_EQ(core::Config::Get().Get("lod").AsString(), "0");
    Tap(Key::Tab, 2);
    Tap(Key::Return);
    EXPECT_EQ(core::Config::Get().Get("language").AsString(), "de");
    Tap(Key::Return);
    EXPECT_TRUE(dynamic_cast<gui::CheckableWindow&>(*Root().FindWindow("lang_de")).IsChecked())
        << "one language stays chosen";
    EXPECT_FALSE(dynamic_cast<gui::CheckableWindow&>(*Root().FindWindow("lang_en")).IsChecked());
    Tap(Key::Escape);
    ASSERT_TRUE(Shows("play"));

    // The campaign: the pointer walks the board cell by cell; Enter selects and moves.
    Tap(Key::Tab, 3);
    Tap(Key::Return);
    Tap(Key::Tab, 2);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("board"));
    Frames(30);
    Tap(Key::Tab, 2); // past the pause button, the first stop, which Space alone presses
    const int32_t before = Board().GetBoard().move_count;
    const std::optional<Move> move = FindMove();
    ASSERT_TRUE(move);
    WalkTo(move->fx, move->fy);
    Tap(Key::Return);
    WalkTo(move->tx, move->ty);
    Tap(Key::Return);
    Frames(60);
    EXPECT_EQ(Board().GetBoard().move_count, before + 1);

    // Escape pauses over the level's numbers and Enter resumes; Space pauses too, and the
    // pause's third button leads to the menu.
    Tap(Key::Escape);
    ASSERT_TRUE(Shows("resume"));
    EXPECT_TRUE(Shows("time_label")) << "the pause shows the level's numbers";
    m_mouse.MoveTo(0, 0);
    Frame();
    Tap(Key::Return);
    EXPECT_FALSE(Shows("resume"));
    m_mouse.MoveTo(0, 0);
    Frame();
    Tap(Key::Space);
    ASSERT_TRUE(Shows("resume")) << "Space off the board presses pause";
    Tap(Key::Tab, 3);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("play"));

    // Players: the arrows walk the list's rows and Enter chooses one.
    Tap(Key::Tab, 2);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("users"));
    Tap(Key::Tab);
    Tap(Key::Up, 12);
    Tap(Key::Return);
    EXPECT_EQ(core::Context::Get().Get("players_selected").AsString(), "Kai");
    Tap(Key::Escape);

    // Up from a new screen reaches its last stop: Quit.
    ASSERT_TRUE(Shows("play"));
    Tap(Key::Up);
    Tap(Key::Return);
    EXPECT_TRUE(m_exited);
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

} // namespace
} // namespace test
