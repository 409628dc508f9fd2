#include "players/LevelSet.h"
#include "players/Users.h"
#include "players/script/GameFunctions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LostData.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/ShortLevelSet.h"
#include "tests/support/TempDir.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Functor.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/core/Random.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/gui/CheckableWindow.h"
#include "vesk/gui/ListBox.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/Text.h"
#include "vesk/io/File.h"
#include "vesk/io/Loader.h"
#include "vesk/io/PakFileSource.h"
#include "vesk/platform/CodePage.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/FontCache.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"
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
        io::Loader::Get().AddSource(core::make_ptr<io::PakFileSource>(
            core::make_ptr<io::File>(std::string(RUN_FOLDER) + "/data.pak", io::File::MODE_READ)));
        effects::RegisterEffects();
        render::FontCache::Get().SetBasePath("data/fonts/");
        audio::SampleCache::Get().SetBasePath("data/sfx/");
        players::AddGameFunctions();
        script::Engine::Get().SetImplementation(&Ruby());
        EXPECT_TRUE(script::Engine::Get().RunFile("data/scripts/prelude.rb"));
        gui::RegisterWindowTypes();
        vodad::Game::Register();
        widgets::UserListBox::Register();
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
    // Yes on the question the screen asked.
    void Confirm()
    {
        ASSERT_TRUE(Shows("confirm_yes")) << "nothing was asked";
        ClickOn("confirm_yes");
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
    // The point at the offset from the named window's top left corner, wherever its screen puts
    // it; the window's middle without an offset.
    static std::optional<math::Vec2> PointIn(const std::string& window,
                                             std::optional<math::Vec2> offset = std::nullopt)
    {
        const core::ptr<gui::Window> found = Root().FindWindow(window);
        if (!found)
            return std::nullopt;
        const math::Rect rect = found->GetScreenRect();
        return offset ? math::Vec2(rect.left + offset->x, rect.top + offset->y) : rect.Center();
    }
    void PointAt(const std::string& window, std::optional<math::Vec2> offset = std::nullopt)
    {
        const std::optional<math::Vec2> point = PointIn(window, offset);
        ASSERT_TRUE(point) << "no window " << window;
        m_mouse.MoveTo(static_cast<int>(point->x), static_cast<int>(point->y));
        Frame();
    }
    void ClickOn(const std::string& window, std::optional<math::Vec2> offset = std::nullopt)
    {
        const std::optional<math::Vec2> point = PointIn(window, offset);
        ASSERT_TRUE(point) << "no window " << window;
        Click(static_cast<int>(point->x), static_cast<int>(point->y));
    }
    // Presses at one offset in the window, moves to the other and lets go there.
    void Drag(const std::string& window, math::Vec2 from, math::Vec2 to)
    {
        PointAt(window, from);
        m_mouse.Press(0);
        Frame();
        PointAt(window, to);
        m_mouse.Release(0);
        Frame();
    }
    // The middle of the board's cell, its cells being 40 wide and high.
    void ClickCell(int32_t x, int32_t y)
    {
        ClickOn("board",
                math::Vec2(static_cast<float>(40 * x + 20), static_cast<float>(40 * y + 20)));
    }
    static std::string Context(const std::string& key)
    {
        return core::Context::Get().Get(key).AsString();
    }
    // The start-up, then the first run's name screen.
    void StartToName()
    {
        StartUp();
        ClickOn("start");
        ASSERT_TRUE(Shows("name"));
    }
    // The start-up with a player named Ana, on the main menu.
    void StartAsAna()
    {
        StartToName();
        m_keyboard.Type("Ana");
        Frame();
        ClickOn("ok");
        ASSERT_TRUE(Shows("play"));
    }
    // The log's errors and warnings, then the files the game could not do without that did not
    // load (a missing picture is not logged).
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        for (const std::string& line : m_log.Lines())
            if (line.find("Error") != std::string::npos ||
                line.find("Warning") != std::string::npos)
                problems.push_back(line);
        for (const std::string& name : m_lost.Names())
            problems.push_back("lost: " + name);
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
                        if (board.BallAt(fx, fy) && !board.IsPending(fx, fy) &&
                            !board.BallAt(fx, fy)->locked &&
                            (!board.BallAt(tx, ty) || board.IsPending(tx, ty)) &&
                            board.CellAt(tx, ty).exists && !board.FindPath(fx, fy, tx, ty).empty())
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
        ClickCell(fx, fy);
        ClickCell(tx, ty);
        Frames(60);
    }

    FakeClock m_clock{1000000};
    TempDir m_folder{TempDir::Enter::AsWorkingDirectory};
    ScopedFakePlatform m_platform{&m_clock};
    RecordingRender m_render;
    LogCapture m_log;
    LostData m_lost;
    ScriptedMouse m_mouse;
    ScriptedKeyboard m_keyboard;
    bool m_exited = false;
};

TEST_F(ScreenWalk, APlayerWalksEveryScreen)
{
    StartUp();
    ASSERT_TRUE(Shows("start"));
    EXPECT_EQ(players::LevelSet::Get().name, "classic");

    // A first run asks for a name before anything else.
    ClickOn("start");
    ASSERT_TRUE(Shows("name"));
    m_keyboard.Type("Ana");
    Frame();
    ClickOn("ok");
    ASSERT_TRUE(Shows("play"));
    ASSERT_TRUE(players::Users::Get().GetSelected());
    EXPECT_EQ(players::Users::Get().GetSelected()->name, "Ana");

    // Options: a volume dragged to a quarter and turned up two notches of the wheel, full screen
    // switched on; all kept.
    ClickOn("options");
    ASSERT_TRUE(Shows("master"));
    Drag("master", math::Vec2(230.0f, 15.0f), math::Vec2(60.0f, 15.0f));
    EXPECT_FLOAT_EQ(settings::Config::Get().Get("snd_volume").AsFloat(), 0.25f);
    m_mouse.Turn(2);
    Frame();
    EXPECT_NEAR(settings::Config::Get().Get("snd_volume").AsFloat(), 0.35f, 1e-6f);
    ClickOn("fullscreen");
    EXPECT_EQ(settings::Config::Get().Get("fullscreen").AsString(), "1");
    ClickOn("back");
    ASSERT_TRUE(Shows("play"));

    // The campaign from the level sets, a move, its undo, the pause and back.
    ClickOn("levelsets");
    ASSERT_TRUE(Shows("campaign"));
    ClickOn("campaign");
    Confirm();
    ASSERT_TRUE(Shows("board"));
    EXPECT_EQ(players::LevelSet::Get().name, "campaign");
    const int32_t before = Board().GetBoard().Counters().move_count;
    PlayAMove();
    EXPECT_EQ(Board().GetBoard().Counters().move_count, before + 1);
    ClickOn("undo");
    ClickOn("pause");
    ASSERT_TRUE(Shows("resume"));
    ClickOn("resume");
    EXPECT_FALSE(Shows("resume"));

    // A win and a loss on the short levels.
    m_folder.Write("short.xml", ShortLevelSet());
    Ruby().Eval("change_levelset('short.xml'); config_set('levelset_name', 'short'); "
                "seluser_set_option('last_level', '0')");
    Root().LoadGui("data/gui/game.xml", true);
    Frame();
    MoveBall(9, 8, 6, 5);
    Frames(300);
    ASSERT_TRUE(Shows("next")) << "no win dialog";
    // Over the finished board, with the finished level's name and numbers.
    EXPECT_TRUE(Board().GetBoard().IsInPlay());
    EXPECT_EQ(Context("vodad_level"), " Win");
    ClickOn("next");
    ASSERT_TRUE(Shows("board"));
    for (int move = 0; move < 4 && !Shows("again"); ++move)
    {
        PlayAMove();
        Frames(300);
    }
    ASSERT_TRUE(Shows("again")) << "no loss dialog";

    // The score table, the players, the editor and the demo.
    ClickOn("scores");
    ASSERT_TRUE(Shows("name0"));
    EXPECT_EQ(core::Context::Get().Get("score_name0").AsString(), "Ana");
    ClickOn("back");
    ASSERT_TRUE(Shows("again")) << "back on the loss dialog";
    ClickOn("panel/menu");
    ClickOn("players");
    ASSERT_TRUE(Shows("users"));
    ClickOn("back");
    // The editor is off the menu: its screen is for the authors of level sets.
    EXPECT_FALSE(Shows("editor"));
    Root().LoadGui("data/gui/editor.xml", true);
    Frame();
    ASSERT_TRUE(Shows("board"));
    ClickOn("tools", math::Vec2(60.0f, 18.0f)); // the palette's second tool
    Drag("board", math::Vec2(80.0f, 100.0f), math::Vec2(120.0f, 100.0f));
    EXPECT_NE(core::Context::Get().Get("editor.data").AsString().find('2'), std::string::npos);
    ClickOn("back");
    ClickOn("demo");
    ASSERT_TRUE(Shows("board"));
    Frames(100);
    EXPECT_FALSE(Board().GetDemoNames().empty());
    ClickOn("back");
    ASSERT_TRUE(Shows("quit"));
    ClickOn("quit");
    EXPECT_FALSE(m_exited) << "Quit asks first";
    Confirm();
    EXPECT_TRUE(m_exited);

    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, TheKeyboardAloneWalksTheScreens)
{
    namespace Key = platform::VirtualKey;
    StartUp();
    // Every screen highlights its first stop: the first Enter presses the title's Start.
    Tap(Key::Return);
    ASSERT_TRUE(Shows("name"));
    m_keyboard.Type("Kai");
    Frame();
    Tap(Key::Tab);
    Tap(Key::Space);
    ASSERT_TRUE(Shows("play"));
    ASSERT_TRUE(players::Users::Get().GetSelected());
    EXPECT_EQ(players::Users::Get().GetSelected()->name, "Kai");

    // Options: a volume stepped by the arrows, detail switched off, German chosen, Escape back.
    settings::Config::Get().Set("lod", "1");
    Tap(Key::Tab, 4);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("master"));
    EXPECT_TRUE(dynamic_cast<gui::CheckableWindow&>(*Root().FindWindow("detail")).IsChecked())
        << "detail is on";
    Tap(Key::Left, 3);
    EXPECT_FALSE(settings::Config::Get().Get("snd_volume").AsString().empty());
    Tap(Key::Tab, 4);
    Tap(Key::Return);
    EXPECT_EQ(settings::Config::Get().Get("lod").AsString(), "0");
    Tap(Key::Tab, 2);
    Tap(Key::Return);
    EXPECT_EQ(settings::Config::Get().Get("language").AsString(), "de");
    Tap(Key::Return);
    EXPECT_TRUE(dynamic_cast<gui::CheckableWindow&>(*Root().FindWindow("lang_de")).IsChecked())
        << "one language stays chosen";
    EXPECT_FALSE(dynamic_cast<gui::CheckableWindow&>(*Root().FindWindow("lang_en")).IsChecked());
    Tap(Key::Escape);
    ASSERT_TRUE(Shows("play"));

    // The campaign: the pointer walks the board cell by cell; Enter selects and moves.
    Tap(Key::Tab, 2);
    Tap(Key::Return);
    Tap(Key::Tab);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("confirm_yes"));
    Tap(Key::Tab); // from Cancel, where a question opens, to Yes
    Tap(Key::Return);
    ASSERT_TRUE(Shows("board"));
    Frames(30);
    Tap(Key::Tab); // from the pause button, the first stop
    const int32_t before = Board().GetBoard().Counters().move_count;
    const std::optional<Move> move = FindMove();
    ASSERT_TRUE(move);
    WalkTo(move->fx, move->fy);
    Tap(Key::Return);
    WalkTo(move->tx, move->ty);
    Tap(Key::Return);
    Frames(60);
    EXPECT_EQ(Board().GetBoard().Counters().move_count, before + 1);

    // Escape pauses over the level's numbers and Enter resumes, wherever the pointer is; back
    // on the board, Shift+Tab reaches pause and Space presses it.
    Tap(Key::Escape);
    ASSERT_TRUE(Shows("resume"));
    EXPECT_TRUE(Shows("time_label")) << "the pause shows the level's numbers";
    m_mouse.MoveTo(0, 0);
    Frame();
    Tap(Key::Return);
    EXPECT_FALSE(Shows("resume"));
    m_keyboard.Press(Key::Shift);
    Tap(Key::Tab);
    m_keyboard.Release(Key::Shift);
    Tap(Key::Space);
    ASSERT_TRUE(Shows("resume"));
    // Restart asks, Tab reaches Yes and Enter answers; the level starts again.
    Tap(Key::Tab);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("confirm_yes")) << "restarting asks first";
    Tap(Key::Tab);
    Tap(Key::Return);
    EXPECT_FALSE(Shows("confirm_yes"));
    ASSERT_TRUE(Shows("board"));
    EXPECT_EQ(Board().GetBoard().Counters().move_count, 0);
    // The pause's third button leads to the menu.
    Tap(Key::Escape);
    Tap(Key::Tab, 2);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("confirm_yes")) << "leaving the game asks first";
    Tap(Key::Tab);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("play"));

    // Players: the arrows walk the highlighted list's rows and Enter chooses one.
    Tap(Key::Tab);
    Tap(Key::Return);
    ASSERT_TRUE(Shows("users"));
    Tap(Key::Up, 12);
    Tap(Key::Return);
    EXPECT_EQ(core::Context::Get().Get("players_selected").AsString(), "Kai");
    Tap(Key::Escape);

    // The menu's stops follow the screen: Up from the first reaches How to play, at the bottom
    // left, and then Quit.
    ASSERT_TRUE(Shows("play"));
    Tap(Key::Up);
    EXPECT_EQ(Root().GetHighlighted(), Root().FindWindow("howto"));
    Tap(Key::Up);
    Tap(Key::Return);
    Tap(Key::Tab);
    Tap(Key::Return);
    EXPECT_TRUE(m_exited);
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, ANameTakesSpacesAccentsAndEnterAndSaysWhenTheBoxIsFull)
{
    StartToName();
    // The pointer rests on OK: Space and Enter still belong to the box.
    ClickOn("name");
    PointAt("ok");
    m_keyboard.Type("Mary");
    Frame();
    m_keyboard.Press(32);
    m_keyboard.Type(" ");
    Frame();
    m_keyboard.Release(32);
    m_keyboard.Type("Ann \xEB"); // "ë" in the code page
    Frame();
    ASSERT_TRUE(Shows("name")) << "Space pressed the button under the pointer";
    EXPECT_EQ(Context("new_user_name"), "Mary Ann \xEB");
    EXPECT_EQ(Context("name_hint"), " ");
    m_keyboard.Type("0123456789");
    Frame();
    EXPECT_EQ(Context("new_user_name"), "Mary Ann \xEB"
                                        "012345");
    EXPECT_NE(Context("name_hint"), " ") << "a full box says so";
    Tap(8);
    EXPECT_EQ(Context("name_hint"), " ") << "and no more once a letter is gone";
    m_keyboard.Type("5");
    Frame();
    Tap(13);
    ASSERT_TRUE(Shows("play")) << "Enter submits the name";
    ASSERT_TRUE(players::Users::Get().GetSelected());
    EXPECT_EQ(players::Users::Get().GetSelected()->name, "Mary Ann \xEB"
                                                         "012345");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// "\xc5\x81ukasz" typed a letter an event, as a player's keys come: the code page has no byte for
// the L with stroke. The line under the box says so, in the player's language, on the first run's
// name screen and on the players screen, for 3 s of the game's clock however many letters follow;
// the next letter after that takes it away.
TEST_F(ScreenWalk, ALetterTheGameLacksIsLeftOutAndTheBoxSaysSoForAWhile)
{
    const std::string lacked = platform::CodePage().FromTypedText("\xc5\x81");
    // A frame is 20 ms: the note comes in the first of six frames, the last letter 100 ms later.
    const auto typeLukasz = [this, &lacked]
    {
        for (const std::string& letter : {lacked, std::string("u"), std::string("k"),
                                          std::string("a"), std::string("s"), std::string("z")})
        {
            m_keyboard.Type(letter);
            Frame();
        }
    };
    StartToName();
    typeLukasz();
    EXPECT_EQ(Context("new_user_name"), "ukasz");
    EXPECT_NE(Context("name_hint"), " ") << "the letters after it leave the note";
    Frames(140);
    m_keyboard.Type("x");
    Frame();
    EXPECT_NE(Context("name_hint"), " ") << "2.9 s on";
    Frames(5);
    m_keyboard.Type("y");
    Frame();
    EXPECT_EQ(Context("name_hint"), " ") << "3 s on, the next letter takes the line away";
    ClickOn("ok");
    ASSERT_TRUE(Shows("play"));

    std::vector<std::string> notes;
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        settings::Localization::Get().Load(std::string("data/i18n/") + language + ".xml");
        ClickOn("players");
        ClickOn("name");
        typeLukasz();
        EXPECT_EQ(Context("new_user_name"), "ukasz");
        notes.push_back(Context("players_hint"));
        EXPECT_NE(notes.back(), " ");
        Frames(150);
        m_keyboard.Type("x");
        Frame();
        EXPECT_EQ(Context("players_hint"), " ");
        ClickOn("back");
    }
    EXPECT_NE(notes[0], notes[1]) << "the German line is German";
    settings::Localization::Get().Load("data/i18n/en.xml");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// A level set whose file is UTF-8 keeps its name so for its score table; the Scores screen draws
// the name in the code page, by whose bytes the fonts index their glyphs.
TEST_F(ScreenWalk, TheScoresDrawAUtf8LevelSetsNameInTheCodePage)
{
    StartAsAna();
    m_folder.Write("frueh.xml", "<?xml version=\"1.0\"?><levelset name=\"fr\xc3\xbch\">"
                                "<level name=\"one\"/></levelset>");
    Ruby().Eval("change_levelset('frueh.xml'); config_set('levelset_name', 'fr\xc3\xbch')");
    ClickOn("scores");
    ASSERT_TRUE(Shows("name0"));
    EXPECT_EQ(Context("scores_set"), "Fr\xfch");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, APausedBoardTakesNoClicksAndLeavingTheGameAsksFirst)
{
    StartAsAna();
    ClickOn("play");
    ASSERT_TRUE(Shows("board"));
    PlayAMove();
    const int32_t moves = Board().GetBoard().Counters().move_count;
    ClickOn("pause");
    ASSERT_TRUE(Shows("resume"));
    ASSERT_TRUE(Board().IsPaused());
    // Clicks on the balls and empty cells beside the panel, under the dim.
    vodad::BoardState& board = Board().GetBoard();
    const math::Rect panel = Root().FindWindow("dialog")->GetScreenRect();
    const math::Rect cells = Root().FindWindow("board")->GetScreenRect();
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 18; ++x)
        {
            const float left = cells.left + 40.0f * static_cast<float>(x);
            const float top = cells.top + 40.0f * static_cast<float>(y);
            if (left + 40.0f <= panel.left || left >= panel.right || top + 40.0f <= panel.top ||
                top >= panel.bottom)
                ClickCell(x, y);
        }
    EXPECT_EQ(board.Counters().move_count, moves);
    EXPECT_EQ(board.GetPhase(), vodad::Phase::Idle) << "nothing was selected";

    for (const char* leave : {"restart", "menu"})
    {
        SCOPED_TRACE(leave);
        ClickOn(leave);
        ASSERT_TRUE(Shows("confirm_yes"));
        ClickOn("confirm_no");
        EXPECT_FALSE(Shows("confirm_yes"));
        ASSERT_TRUE(Shows("resume")) << "the pause stays";
        EXPECT_EQ(Board().GetBoard().Counters().move_count, moves);
    }
    ClickOn("menu");
    Confirm();
    EXPECT_TRUE(Shows("play"));
    EXPECT_FALSE(Shows("board"));
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, EscapeAndQuitOnTheMenuAskBeforeTheProgramEnds)
{
    StartAsAna();
    Tap(27);
    ASSERT_TRUE(Shows("confirm_yes"));
    EXPECT_FALSE(m_exited);
    Tap(27);
    EXPECT_FALSE(Shows("confirm_yes")) << "a second Escape only takes the question back";
    EXPECT_FALSE(m_exited);
    ClickOn("quit");
    EXPECT_FALSE(m_exited);
    Confirm();
    EXPECT_TRUE(m_exited);
}

TEST_F(ScreenWalk, ClosingTheWindowDuringAGameAsksOverThePause)
{
    StartAsAna();
    ClickOn("play");
    ASSERT_TRUE(Shows("board"));
    Root().FireHandler("on_close");
    EXPECT_TRUE(Board().IsPaused());
    EXPECT_TRUE(Shows("resume"));
    ClickOn("confirm_no");
    ASSERT_TRUE(Shows("resume"));
    EXPECT_FALSE(m_exited);
    Root().FireHandler("on_close");
    Confirm();
    EXPECT_TRUE(m_exited);
}

TEST_F(ScreenWalk, ALevelLeftForAnotherWindowWaitsPausedForThePlayer)
{
    StartAsAna();
    ClickOn("play");
    ASSERT_TRUE(Shows("board"));
    Frames(60);
    const std::string time = Context("play_time");
    // Ten seconds in the background, as the program tells the top screen.
    Root().FireHandler("on_deactivate");
    Frames(500);
    Root().FireHandler("on_activate");
    Frames(100);
    EXPECT_TRUE(Board().IsPaused());
    EXPECT_TRUE(Shows("resume"));
    EXPECT_EQ(Context("play_time"), time);
    ClickOn("resume");
    Frames(100);
    EXPECT_NE(Context("play_time"), time) << "the clock runs again";
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, TheScoresGoBackToWhereThePlayerOpenedThem)
{
    StartAsAna();
    // The result dialogs over the finished board, opened as the board's handlers open them, and
    // the main menu; each by its button that Back and then Escape bring back.
    const std::pair<const char*, const char*> openers[] = {
        {"win", "next"}, {"lose", "again"}, {"lastwin", "sets"}, {"", "play"}};
    for (const auto& [dialog, button] : openers)
    {
        SCOPED_TRACE(*dialog ? dialog : "menu");
        if (*dialog)
        {
            Root().LoadGui("data/gui/game.xml", true);
            Frame();
            Ruby().Eval(std::string("open_over('data/gui/") + dialog + ".xml')");
        }
        else
            Ruby().Eval("call_functor('play')");
        Frames(20);
        for (int leave : {0, 27})
        {
            ClickOn("scores");
            ASSERT_TRUE(Shows("name0"));
            leave ? Tap(leave) : ClickOn("back");
            EXPECT_FALSE(Shows("name0"));
            EXPECT_TRUE(Shows(button));
            EXPECT_EQ(Shows("board"), *dialog != 0) << "the finished board under the dialog";
        }
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// Every way out of a dialog over the game to another screen takes the game under it along: no
// finished or paused board stays saved beneath the screen reached, level after level.
TEST_F(ScreenWalk, LeavingADialogOverTheGameKeepsNoScreenSaved)
{
    struct WayOut
    {
        const char* opener;  // the board's handler that opens the dialog, or the pause button
        const char* button;  // null: Escape
        const char* reached; // a window of the screen it leads to
        int times;
    };
    const WayOut ways[] = {
        {"on_win", "next", "board", 3},         {"on_win", nullptr, "board", 1},
        {"on_win", "panel/menu", "play", 1},    {"on_lose", "again", "board", 1},
        {"on_lose", nullptr, "play", 1},        {"on_lose", "panel/menu", "play", 1},
        {"on_last_win", "sets", "campaign", 1}, {"on_last_win", "panel/menu", "play", 1},
        {"pause", "restart", "board", 1},       {"pause", "menu", "play", 1},
    };
    StartAsAna();
    ASSERT_EQ(Root().GetStackDepth(), 0u);
    for (const WayOut& way : ways)
    {
        SCOPED_TRACE(std::string(way.opener) + " " + (way.button ? way.button : "Escape"));
        Root().LoadGui("data/gui/game.xml", true);
        Frame();
        // A way out that keeps a screen must not fail the rows after it too.
        const size_t onTheGame = Root().GetStackDepth();
        for (int time = 0; time < way.times; ++time)
        {
            if (std::string(way.opener) == "pause")
                ClickOn("pause");
            else
                Root().FindWindow("board")->FireHandler(way.opener);
            Frames(20);
            way.button ? ClickOn(way.button) : Tap(platform::VirtualKey::Escape);
            if (Shows("confirm_yes"))
                Confirm();
            EXPECT_TRUE(Shows(way.reached));
            EXPECT_FALSE(Shows("dim")) << "the dialog is gone";
            EXPECT_EQ(Root().GetStackDepth(), onTheGame);
        }
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// Leaving lets the game under the dialog go without bringing it back first: the game's "on_load"
// (its music among the rest) runs only when the game is the screen reached.
TEST_F(ScreenWalk, LeavingADialogOverTheGameDoesNotLoadTheGameUnderIt)
{
    // Every file "music_play" is asked for, in $music, while the test runs.
    Ruby().Eval("$music = []\ndef music_play(file)\n$music << file\nsuper\nend");
    struct Restore
    {
        ~Restore() { Ruby().Eval("Object.send(:remove_method, :music_play)"); }
    } restore;
    const struct
    {
        const char* opener; // the board's handler that opens the dialog, or the pause button
        const char* button; // null: Escape
        const char* reached;
        int gameLoads;
    } ways[] = {
        {"on_win", "next", "board", 1},
        {"on_lose", nullptr, "play", 0},
        {"pause", "restart", "board", 1},
        {"pause", "menu", "play", 0},
    };
    StartAsAna();
    for (const auto& way : ways)
    {
        SCOPED_TRACE(std::string(way.opener) + " " + (way.button ? way.button : "Escape"));
        Root().LoadGui("data/gui/game.xml", true);
        Frame();
        if (std::string(way.opener) == "pause")
            ClickOn("pause");
        else
            Root().FindWindow("board")->FireHandler(way.opener);
        Frames(20);
        Ruby().Eval("$music = []");
        way.button ? ClickOn(way.button) : Tap(platform::VirtualKey::Escape);
        if (Shows("confirm_yes"))
            Confirm();
        EXPECT_TRUE(Shows(way.reached));
        EXPECT_EQ(Ruby().Eval("$music.count('data/music/game.ogg')")->ToInt(), way.gameLoads);
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, AddingAnEmptyOrTakenNameSaysWhyAndChangesNothing)
{
    StartAsAna();
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        settings::Localization::Get().Load(std::string("data/i18n/") + language + ".xml");
        ClickOn("players");
        EXPECT_EQ(Context("players_hint"), " ");
        ClickOn("add");
        const std::string empty = Context("players_hint");
        EXPECT_NE(empty, " ") << "an empty name";
        ClickOn("name");
        m_keyboard.Type("Ana");
        Frame();
        EXPECT_EQ(Context("players_hint"), " ") << "typing takes the line away";
        ClickOn("add");
        EXPECT_NE(Context("players_hint").find("Ana"), std::string::npos) << "a taken name";
        EXPECT_NE(Context("players_hint"), empty);
        EXPECT_EQ(Context("new_user_name"), "Ana") << "kept in the box to be changed";
        EXPECT_EQ(players::Users::Get().GetNames().size(), 1u);
        m_keyboard.Type("0123456789abcdef");
        Frame();
        EXPECT_NE(Context("players_hint").find("16"), std::string::npos) << "a full box";
        ClickOn("back");
    }
    settings::Localization::Get().Load("data/i18n/en.xml");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, DeletingAPlayerAsksFirstByName)
{
    StartAsAna();
    ClickOn("players");
    ClickOn("delete");
    ASSERT_TRUE(Shows("confirm_yes"));
    EXPECT_NE(Context("confirm_title").find("Ana"), std::string::npos);
    ClickOn("confirm_no");
    EXPECT_TRUE(players::Users::Get().GetSelected()) << "kept";
    ClickOn("delete");
    Confirm();
    EXPECT_FALSE(players::Users::Get().GetSelected());
    EXPECT_TRUE(Shows("name"));
}

// A question whose Yes throws something away opens on Cancel: the Enter that opened it, pressed
// once more, keeps the player, the level set, the game and the run.
TEST_F(ScreenWalk, EnterOnAQuestionKeepsWhatYesWouldThrowAway)
{
    StartAsAna();
    int32_t moves = -1;
    const struct
    {
        const char* question;
        const char* screen;
        std::function<void()> open;
        std::function<bool()> kept;
    } cases[] = {
        {"delete the player", "players", [this] { ClickOn("delete"); },
         [] { return players::Users::Get().GetNames().size() == 1u && Shows("users"); }},
        {"start a level set", "levelsets", [this] { ClickOn("campaign"); },
         [] { return players::LevelSet::Get().name == "classic" && Shows("campaign"); }},
        {"restart the level", "game",
         [&]
         {
             PlayAMove();
             moves = Board().GetBoard().Counters().move_count;
             ClickOn("pause");
             ClickOn("restart");
         },
         [&] { return Shows("resume") && Board().GetBoard().Counters().move_count == moves; }},
        {"leave the game", "game",
         [&]
         {
             PlayAMove();
             moves = Board().GetBoard().Counters().move_count;
             ClickOn("pause");
             ClickOn("menu");
         },
         [&] { return Shows("resume") && Board().GetBoard().Counters().move_count == moves; }},
        {"quit from the game", "game",
         [&]
         {
             PlayAMove();
             moves = Board().GetBoard().Counters().move_count;
             Root().FireHandler("on_close");
             Frame();
         },
         [&] { return Shows("resume") && Board().GetBoard().Counters().move_count == moves; }},
        {"quit from the menu", "splash/splash1", [this] { ClickOn("quit"); },
         [] { return Shows("play"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.question);
        Root().LoadGui(std::string("data/gui/") + c.screen + ".xml", true);
        Frames(30);
        c.open();
        ASSERT_TRUE(Shows("confirm_yes")) << "nothing was asked";
        EXPECT_EQ(Root().GetHighlighted(), Root().FindWindow("confirm_no"));
        Tap(platform::VirtualKey::Return);
        EXPECT_FALSE(Shows("confirm_yes")) << "Enter left the question open";
        EXPECT_TRUE(c.kept());
        EXPECT_FALSE(m_exited);
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// Escape on the first start's Welcome box asks as the main menu does; No brings the box back
// with the name typed, and the keys type on into it.
TEST_F(ScreenWalk, EscapeOnTheWelcomeBoxAsksBeforeQuitting)
{
    StartToName();
    m_keyboard.Type("Ka");
    Frame();
    // No by Enter, where the question opens, then by Escape.
    for (const int no : {platform::VirtualKey::Return, platform::VirtualKey::Escape})
    {
        Tap(platform::VirtualKey::Escape);
        ASSERT_TRUE(Shows("confirm_yes")) << "Escape quit at once";
        EXPECT_EQ(Context("confirm_title"), "Quit Orlanda Vedor?");
        Tap(no);
        EXPECT_FALSE(m_exited);
        ASSERT_TRUE(Shows("name"));
        EXPECT_FALSE(Shows("confirm_yes"));
        EXPECT_EQ(Context("new_user_name"), "Ka") << "the name typed is kept";
    }
    m_keyboard.Type("i");
    Frame();
    EXPECT_EQ(Context("new_user_name"), "Kai") << "the box has the keys again";
    Tap(platform::VirtualKey::Escape);
    Confirm();
    EXPECT_TRUE(m_exited);
    EXPECT_TRUE(players::Users::Get().GetNames().empty());
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, CancellingTheDeleteQuestionKeepsTheNameTyped)
{
    StartAsAna();
    ClickOn("players");
    ClickOn("name");
    m_keyboard.Type("Zoe");
    Frame();
    ClickOn("delete");
    ASSERT_TRUE(Shows("confirm_yes"));
    ClickOn("confirm_no");
    EXPECT_EQ(Context("new_user_name"), "Zoe");
    EXPECT_TRUE(players::Users::Get().GetSelected()) << "kept";
    // A fresh visit starts empty.
    ClickOn("back");
    ClickOn("players");
    EXPECT_EQ(Context("new_user_name"), "");
}

TEST_F(ScreenWalk, TheWelcomeBoxSaysWhyAnEmptyNameIsRefused)
{
    StartToName();
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        settings::Localization::Get().Load(std::string("data/i18n/") + language + ".xml");
        const std::string hint = settings::Localization::Get().Localize("Type a name first.");
        ClickOn("ok");
        EXPECT_EQ(Context("name_hint"), hint) << "nothing typed";
        m_keyboard.Type("  ");
        Frame();
        EXPECT_EQ(Context("name_hint"), " ") << "typing takes the line away";
        Tap(platform::VirtualKey::Return);
        EXPECT_EQ(Context("name_hint"), hint) << "only spaces";
        Tap(platform::VirtualKey::Back);
        Tap(platform::VirtualKey::Back);
    }
    EXPECT_TRUE(Shows("name"));
    EXPECT_TRUE(players::Users::Get().GetNames().empty());
    EXPECT_EQ(std::string(settings::Localization::Get().Localize("Type a name first.")),
              "Gib zuerst einen Namen ein.");
    settings::Localization::Get().Load("data/i18n/en.xml");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, ThePlayersScreenShowsOneFocusAndEnterActsWhereItShows)
{
    StartAsAna();
    ClickOn("players");
    const gui::Window* box = Root().FindWindow("name").Get();
    // Add with an empty box takes the ring; a click in the box, anywhere, takes it back.
    ClickOn("add");
    EXPECT_EQ(Root().GetHighlighted(), Root().FindWindow("add"));
    ClickOn("name", math::Vec2(260.0f, 12.0f));
    EXPECT_EQ(Root().GetHighlighted(), Root().FindWindow("name"));
    EXPECT_TRUE(Root().HasFocus(box));
    m_keyboard.Type("Bo");
    Frame();
    // Add adds the name and leaves the keyboard in the box for the next one.
    ClickOn("add");
    EXPECT_EQ(Root().GetHighlighted(), Root().FindWindow("name"));
    EXPECT_TRUE(Root().HasFocus(box));
    EXPECT_EQ(Context("new_user_name"), "");
    m_keyboard.Type("Cy");
    Frame();
    PointAt("delete");
    EXPECT_EQ(Root().GetHighlighted(), Root().FindWindow("name")) << "the pointer passing";
    Tap(platform::VirtualKey::Return);
    EXPECT_THAT(players::Users::Get().GetNames(), ::testing::ElementsAre("Ana", "Bo", "Cy"));
    EXPECT_EQ(Context("players_selected"), "Cy");
    // A click on the list takes the keyboard there: Enter chooses the row under the pointer.
    ClickOn("users", math::Vec2(100.0f, 15.0f));
    EXPECT_FALSE(Root().HasFocus(box));
    EXPECT_EQ(Context("players_selected"), "Ana");
    Tap(platform::VirtualKey::Down);
    Tap(platform::VirtualKey::Return);
    EXPECT_EQ(Context("players_selected"), "Bo");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, SixteenPlayersAllShowAndTheKeysAndTheWheelReachEachOne)
{
    StartAsAna();
    ClickOn("players");
    ClickOn("name");
    for (int i = 2; i <= 16; ++i)
    {
        m_keyboard.Type("Player " + std::to_string(i));
        Frame();
        Tap(platform::VirtualKey::Return);
    }
    ASSERT_EQ(players::Users::Get().GetNames().size(), 16u);
    EXPECT_EQ(Context("players_selected"), "Player 16");
    auto& list = dynamic_cast<gui::ListBox&>(*Root().FindWindow("users"));
    const math::Rect rect = list.GetScreenRect();
    // A row's middle on screen; the row shows whole when both its edges are inside.
    const auto rowMiddle = [&](int32_t row)
    { return rect.top + 30.0f * static_cast<float>(row) - list.GetScroll() + 15.0f; };
    const auto inSight = [&](int32_t row)
    { return rowMiddle(row) - 15.0f >= rect.top && rowMiddle(row) + 15.0f <= rect.bottom; };
    EXPECT_EQ(list.GetSelected(), 15);
    EXPECT_TRUE(inSight(15)) << "the current profile, the last";

    // Home and Enter choose the first; End and Enter the last again; Page Up a view above.
    ClickOn("users", math::Vec2(100.0f, 15.0f));
    EXPECT_EQ(Context("players_selected"), players::Users::Get().GetNames()[4]);
    Tap(platform::VirtualKey::Home);
    Tap(platform::VirtualKey::Return);
    EXPECT_EQ(Context("players_selected"), "Ana");
    Tap(platform::VirtualKey::End);
    Tap(platform::VirtualKey::Return);
    EXPECT_EQ(Context("players_selected"), "Player 16");
    Tap(platform::VirtualKey::Prior);
    Tap(platform::VirtualKey::Return);
    EXPECT_EQ(Context("players_selected"), "Player 5");
    EXPECT_TRUE(inSight(list.GetSelected()));
    // The wheel away from the player shows the start, towards the player the end again, and a
    // click chooses there.
    m_mouse.Turn(2);
    Frame();
    EXPECT_TRUE(inSight(0));
    EXPECT_FALSE(inSight(15));
    m_mouse.Turn(-2);
    Frame();
    ASSERT_TRUE(inSight(15));
    Click(static_cast<int>(rect.left + 100.0f), static_cast<int>(rowMiddle(14)));
    EXPECT_EQ(Context("players_selected"), "Player 15");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, HowToPlayOpensFromTheMenuAndFromThePause)
{
    StartAsAna();
    ClickOn("howto");
    ASSERT_TRUE(Shows("howto_bomb_text"));
    EXPECT_TRUE(Shows("howto_suggest")) << "the rings that a wait brings are explained";
    ClickOn("howto_back");
    EXPECT_FALSE(Shows("howto_bomb_text"));
    ClickOn("play");
    ClickOn("pause");
    ClickOn("howto");
    ASSERT_TRUE(Shows("howto_lock_text"));
    Tap(27);
    EXPECT_FALSE(Shows("howto_lock_text"));
    EXPECT_TRUE(Shows("resume"));
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, TheLevelSetsMarkTheCurrentOneAndAskBeforeProgressStartsOver)
{
    StartAsAna();
    ClickOn("levelsets");
    EXPECT_NE(Context("classic_mark"), " ");
    EXPECT_EQ(Context("campaign_mark"), " ");
    ClickOn("campaign");
    ClickOn("confirm_no");
    EXPECT_EQ(players::LevelSet::Get().name, "classic");
    ClickOn("campaign");
    Confirm();
    EXPECT_EQ(players::LevelSet::Get().name, "campaign");
    ClickOn("pause");
    ClickOn("menu");
    Confirm();
    ClickOn("levelsets");
    EXPECT_EQ(Context("classic_mark"), " ");
    EXPECT_NE(Context("campaign_mark"), " ");
}

// The left and right ends of a text or number as it is drawn.
std::pair<float, float> Extent(gui::Window& window)
{
    if (const auto* text = dynamic_cast<gui::Text*>(&window))
    {
        const float left = window.GetScreenRect().left;
        const float width = text->GetLabelWidth();
        return text->GetAlign() == gui::Text::Right ? std::make_pair(left - width, left)
                                                    : std::make_pair(left, left + width);
    }
    return {window.GetScreenRect().left, window.GetScreenRect().right};
}

// The rect a window covers as it is drawn: a text's is its label's once drawn.
math::Rect Drawn(const gui::Window& window)
{
    return dynamic_cast<const gui::Text*>(&window) ? window.GetRect() : window.GetScreenRect();
}

bool Overlap(const math::Rect& a, const math::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every window of the screen drawn over its panel lies inside it with a margin, in either
// language: none reaches over its edge.
class PanelLayout : public ScreenWalk,
                    public ::testing::WithParamInterface<std::pair<const char*, const char*>>
{
};

TEST_P(PanelLayout, KeepsEveryWindowInsideThePanelInEitherLanguage)
{
    const auto [screen, panelName] = GetParam();
    StartAsAna();
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        settings::Localization::Get().Load(std::string("data/i18n/") + language + ".xml");
        Root().LoadGui(std::string("data/gui/") + screen + ".xml", true);
        Frames(20);
        const core::ptr<gui::Window> panel = Root().FindWindow(panelName);
        ASSERT_TRUE(panel);
        const math::Rect inside = panel->GetScreenRect();
        bool after = false;
        for (const core::ptr<gui::Window>& window : Root().GetChildren().Windows())
        {
            // Newest first: what is drawn over the panel comes before it.
            if (window == panel)
                break;
            const math::Rect drawn = Drawn(*window);
            if (!Overlap(drawn, inside))
                continue; // beside the panel, as a screen's Back button below it
            SCOPED_TRACE(window->GetName());
            EXPECT_GE(drawn.left, inside.left + 10.0f);
            EXPECT_LE(drawn.right, inside.right - 10.0f);
            EXPECT_GE(drawn.top, inside.top + 10.0f);
            EXPECT_LE(drawn.bottom, inside.bottom - 10.0f);
            after = true;
        }
        EXPECT_TRUE(after) << "nothing over the panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout,
                         ::testing::Values(std::pair{"howto", "howto_panel"},
                                           std::pair{"options", "panel"}));

TEST_F(ScreenWalk, HowToPlayLeavesTheMenusButtonThatOpenedItInSight)
{
    StartAsAna();
    const math::Rect button = Root().FindWindow("howto")->GetScreenRect();
    ClickOn("howto");
    const math::Rect panel = Root().FindWindow("howto_panel")->GetScreenRect();
    EXPECT_LT(panel.bottom, button.top);
}

// Undo greys out once the move is taken back: the click left the highlight on it, which goes on
// to the next stop, so that neither the ring nor Enter rests on it, nor after a pause and resume.
TEST_F(ScreenWalk, TheGreyedOutUndoKeepsNoFocusThroughAPause)
{
    namespace Key = platform::VirtualKey;
    StartAsAna();
    ClickOn("play");
    ASSERT_TRUE(Shows("board"));
    PlayAMove();
    ClickOn("undo");
    const core::ptr<gui::Window> undo = Root().FindWindow("undo");
    ASSERT_FALSE(undo->IsEnabled());
    EXPECT_NE(Root().GetHighlighted(), undo) << "after the undo";
    Tap(Key::Escape);
    ASSERT_TRUE(Shows("resume"));
    Tap(Key::Return);
    ASSERT_FALSE(Shows("resume"));
    ASSERT_FALSE(undo->IsEnabled());
    EXPECT_NE(Root().GetHighlighted(), undo) << "after the pause";
    ASSERT_TRUE(Root().GetHighlighted());
    EXPECT_TRUE(Root().GetHighlighted()->IsEnabled());
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(ScreenWalk, TheHeadUpDisplayFitsTheLongestNumbersWithGapsInEitherLanguage)
{
    StartAsAna();
    ClickOn("play");
    ASSERT_TRUE(Shows("board"));
    EXPECT_FALSE(Root().FindWindow("undo")->IsEnabled()) << "nothing to undo yet";
    PlayAMove();
    EXPECT_TRUE(Root().FindWindow("undo")->IsEnabled());
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        settings::Localization::Get().Load(std::string("data/i18n/") + language + ".xml");
        Root().LoadGui("data/gui/game.xml", true);
        Frame();
        // The largest values a game reaches.
        for (const auto& [key, value] : {std::pair{"vodad_score", "9999999"},
                                         {"vodad_level_score", "999999"},
                                         {"vodad_movecount", "9999"},
                                         {"play_time", "99:59:59"}})
            core::Context::Get().Set(key, std::string(value));
        Frames(40);
        std::vector<std::pair<float, float>> row;
        for (const char* name : {"score_label", "score", "level_score_label", "level_score",
                                 "moves_label", "moves", "time_label", "time"})
            row.push_back(Extent(*Root().FindWindow(name)));
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_GE(row[i].first, row[i - 1].second + 4.0f)
                << "item " << i << " touches the one before";
        EXPECT_LE(row.back().second, 660.0f) << "clear of undo";
    }
}

} // namespace
} // namespace test