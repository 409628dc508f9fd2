#include "players/Users.h"
#include "players/script/GameFunctions.h"
#include "tests/data/DataTree.h"
#include "tests/support/ScopedFakePlatform.h"
#include "vesk/core/Context.h"
#include "vesk/gui/Button.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/Style.h"
#include "vesk/gui/Text.h"
#include "vesk/io/SaveFolder.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/IFont.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"
#include "vesk/settings/Localization.h"
#include "vodad/Game.h"
#include "widgets/UserListBox.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace test
{
namespace
{

// A window as it is drawn now, where it is on the screen: a text's rect follows its label as it
// is remade, which the screen rect, set as the screen loads, does not.
struct Placed
{
    core::ptr<gui::Window> window;
    math::Rect rect;
};

math::Rect PlacedAt(const gui::Window& window, const math::Rect& parent)
{
    math::Rect rect = window.GetRect();
    rect.Offset(parent.left, parent.top);
    return rect;
}

// The windows drawn now, with all below them; hidden ones and all below them left out.
std::vector<Placed> Shown()
{
    std::vector<Placed> shown;
    const auto walk = [&shown](const gui::Window& parent, const math::Rect& at,
                               const auto& self) -> void
    {
        for (const core::ptr<gui::Window>& window : parent.GetChildren().Windows())
            if (window->IsVisible())
            {
                const math::Rect rect = PlacedAt(*window, at);
                shown.push_back({window, rect});
                self(*window, rect, self);
            }
    };
    walk(gui::RootWindow::Get(), math::Rect(), walk);
    return shown;
}

// Where the window of the path ("panel/dialog") is drawn now; the whole screen for "".
math::Rect RectOf(const std::string& path)
{
    if (path.empty())
        return math::Rect(0.0f, 0.0f, 800.0f, 600.0f);
    math::Rect rect;
    const gui::Window* parent = &gui::RootWindow::Get();
    core::ptr<gui::Window> window;
    for (size_t start = 0; parent && start <= path.size(); parent = window.Get())
    {
        const size_t slash = std::min(path.find('/', start), path.size());
        window = parent->FindWindow(path.substr(start, slash - start));
        if (window)
            rect = PlacedAt(*window, rect);
        start = slash + 1;
    }
    return window ? rect : math::Rect();
}

// The screens as a player meets them, laid out on the data tree's fonts and pictures: the
// handlers run on the game's interpreter and prelude, and a player named Ana plays.
class ScreenLayout : public DataTree
{
protected:
    ScreenLayout()
    {
        gui::RegisterWindowTypes();
        vodad::Game::Register();
        widgets::UserListBox::Register();
        players::AddGameFunctions();
        script::Engine::Get().SetImplementation(&Ruby());
        script::Engine::Get().RunFile("data/scripts/prelude.rb");
        // The tree is shared by every run: what the game keeps goes to the test's own folder.
        io::SaveFolder::Set(m_folder.Path() + "/");
        m_platform->m_userDataRoot = m_folder.File("user");
        m_platform->m_makesUserData = true;
        Ruby().Eval("user_add('Ana'); user_select('Ana')");
        PlayIn("classic");
    }
    ~ScreenLayout() override
    {
        Root().ClearChildren();
        players::Users::Destroy(); // writes its file while the folder still exists
        io::SaveFolder::Set("");
        settings::Localization::Get().Load("data/i18n/en.xml");
    }

    static gui::RootWindow& Root() { return gui::RootWindow::Get(); }
    static script::EngineRuby& Ruby()
    {
        static script::EngineRuby engine;
        return engine;
    }
    // A new player of that name, chosen.
    static void PlayAs(const std::string& name)
    {
        Ruby().SetGlobal("$name", Ruby().CreateValue(name));
        Ruby().Eval("user_add($name); user_select($name)");
    }
    static void Speak(const std::string& language)
    {
        settings::Localization::Get().Load("data/i18n/" + language + ".xml");
    }
    static void PlayIn(const std::string& set)
    {
        Ruby().Eval("change_levelset('data/levels/" + set +
                    ".xml'); config_set('levelset_name', '" + set + "')");
    }
    // The game's board, with the screen over it that the game opens.
    void OverTheGame(const std::string& screen)
    {
        Root().LoadGui("data/gui/game.xml", true);
        Frames(2);
        Ruby().Eval(screen == "pause" ? "game_pause" : "open_over('data/gui/" + screen + ".xml')");
        Frames(20);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Advance(20);
            Root().Update();
            Root().Draw();
        }
    }

    TempDir m_folder;
    ScopedFakePlatform m_platform{&m_clock};
};

// The widest name the name box takes: as many as it holds of the widest letter the font draws.
std::string WidestName(const std::string& font)
{
    constexpr size_t kNameBoxSize = 16;
    render::IFont& letters = *render::FontCache::Get().Get(font);
    const auto width = [&letters](int letter)
    { return letters.GetTextWidth(std::string(1, static_cast<char>(letter))); };
    int widest = ' ';
    for (int letter = ' '; letter < 256; ++letter)
        if (width(letter) > width(widest))
            widest = letter;
    return std::string(kNameBoxSize, static_cast<char>(widest));
}

// The label of the number rows shown, top down, and the rows' tops.
struct Rows
{
    std::vector<std::string> labels;
    std::vector<float> tops;
};

Rows NumberRows()
{
    const std::vector<std::string> labels = {"Score", "Level score", "Moves", "Time"};
    std::vector<std::pair<float, std::string>> found;
    for (const auto& [window, rect] : Shown())
    {
        const auto* text = dynamic_cast<const gui::Text*>(window.Get());
        const std::string label = text ? text->GetValue().AsString() : "";
        if (std::find(labels.begin(), labels.end(), label) != labels.end() &&
            rect.top > 100.0f) // not the head-up display's
            found.emplace_back(rect.top, label);
    }
    std::sort(found.begin(), found.end());
    Rows rows;
    for (const auto& [top, name] : found)
    {
        rows.labels.push_back(name);
        rows.tops.push_back(top);
    }
    return rows;
}

// The pause and the results show the numbers of the set's kind of game, evenly, the block in the
// same place either way: the endless set has no level score, and no empty row in its place.
TEST_F(ScreenLayout, DialogsShowTheNumbersOfTheSetWithoutAGap)
{
    const std::vector<std::string> endless = {"Score", "Moves", "Time"};
    const std::vector<std::string> levels = {"Score", "Level score", "Moves", "Time"};
    for (const char* screen : {"pause", "lose", "win", "lastwin"})
    {
        SCOPED_TRACE(screen);
        std::vector<float> middles;
        for (const char* set : {"classic", "campaign"})
        {
            SCOPED_TRACE(set);
            PlayIn(set);
            OverTheGame(screen);
            const Rows rows = NumberRows();
            EXPECT_EQ(rows.labels, std::string(set) == "classic" ? endless : levels);
            ASSERT_GE(rows.tops.size(), 3u);
            for (size_t i = 2; i < rows.tops.size(); ++i)
                EXPECT_FLOAT_EQ(rows.tops[i] - rows.tops[i - 1], rows.tops[1] - rows.tops[0])
                    << "row " << i;
            middles.push_back((rows.tops.front() + rows.tops.back()) / 2.0f);
        }
        EXPECT_NEAR(middles[0], middles[1], 1.0f) << "the block moved";
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// The top and bottom of the texts shown, together.
math::Rect TextsBetween(float top, float bottom)
{
    math::Rect block(0.0f, bottom, 0.0f, top);
    for (const auto& [window, rect] : Shown())
        if (dynamic_cast<const gui::Text*>(window.Get()) && rect.top >= top &&
            rect.bottom <= bottom)
        {
            block.top = std::min(block.top, rect.top);
            block.bottom = std::max(block.bottom, rect.bottom);
        }
    return block;
}

// A result's panel holds what it shows and no more: the level's numbers sit midway between the
// line above them and the buttons, and the panel ends below the buttons as the pause's does, for
// either kind of set, in either language.
TEST_F(ScreenLayout, AResultsPanelEndsAtItsNumbersAndButtons)
{
    OverTheGame("pause");
    const float margin = RectOf("dialog").bottom - RectOf("menu").bottom;
    for (const char* language : {"en", "de"})
        for (const char* screen : {"lose", "win", "lastwin"})
            for (const char* set : {"classic", "campaign"})
            {
                SCOPED_TRACE(std::string(language) + " " + screen + " " + set);
                Speak(language);
                PlayIn(set);
                OverTheGame(screen);
                const math::Rect panel = RectOf("panel/dialog");
                const math::Rect buttons = RectOf("panel/menu");
                const math::Rect hint = RectOf("hint");
                const math::Rect numbers = TextsBetween(hint.bottom, buttons.top);
                ASSERT_GT(numbers.Height(), 60.0f) << "no numbers";
                EXPECT_NEAR(numbers.top - hint.bottom, buttons.top - numbers.bottom, 4.0f)
                    << "an empty band above or below the numbers";
                EXPECT_FLOAT_EQ(panel.bottom - buttons.bottom, margin);
            }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

bool Overlap(const math::Rect& a, const math::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const math::Rect& inner, const math::Rect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// A style's size wins over the screen's: a screen laid out for another size is off centre.
TEST_F(ScreenLayout, EveryButtonIsAsLargeAsItsScreenWritesIt)
{
    for (const std::string& screen : Files("data/gui", ".xml"))
    {
        SCOPED_TRACE(screen);
        Root().LoadGui(screen, true);
        for (const auto& [window, rect] : Shown())
            if (dynamic_cast<gui::Button*>(window.Get()))
            {
                SCOPED_TRACE(window->GetName());
                EXPECT_EQ(window->GetRect().Width(), window->GetInitialRect().Width());
                EXPECT_EQ(window->GetRect().Height(), window->GetInitialRect().Height());
            }
    }
}

// A dialog's row of buttons sits in the middle of its panel, evenly spaced, and every caption
// has air on both sides, in either language.
TEST_F(ScreenLayout, ButtonRowsSitCentredWithRoomForTheirCaptions)
{
    const struct
    {
        const char* screen;
        const char* panel; // empty: the whole screen
        std::vector<const char*> row;
    } cases[] = {
        {"pause", "dialog", {"resume", "restart", "menu"}},
        {"win", "panel/dialog", {"next", "scores", "panel/menu"}},
        {"lose", "panel/dialog", {"again", "scores", "panel/menu"}},
        {"lastwin", "panel/dialog", {"scores", "sets", "panel/menu"}},
        {"confirm", "confirm_panel", {"confirm_no", "confirm_yes"}},
        {"howto", "howto_panel", {"howto_back"}},
        {"options", "", {"back"}},
        {"scores", "", {"back"}},
        {"levelsets", "", {"back"}},
    };
    for (const char* language : {"en", "de"})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(language) + " " + c.screen);
            Speak(language);
            Root().LoadGui(std::string("data/gui/") + c.screen + ".xml", true);
            Frames(2);
            const math::Rect panel = RectOf(c.panel);
            ASSERT_GT(panel.Width(), 0.0f);
            std::vector<math::Rect> row;
            for (const char* name : c.row)
            {
                SCOPED_TRACE(name);
                const auto* button = dynamic_cast<gui::Button*>(Root().FindWindow(name).Get());
                ASSERT_TRUE(button);
                row.push_back(RectOf(name));
                const float caption =
                    button->GetStyle()->text_font->GetTextWidth(button->GetCaption());
                EXPECT_GE((row.back().Width() - caption) / 2.0f, 16.0f) << "a tight caption";
                EXPECT_EQ(row.back().top, row.front().top) << "out of the row";
            }
            EXPECT_FLOAT_EQ(row.front().left - panel.left, panel.right - row.back().right)
                << "margins";
            for (size_t i = 2; i < row.size(); ++i)
                EXPECT_FLOAT_EQ(row[i].left - row[i - 1].right, row[1].left - row[0].right)
                    << "gap " << i;
        }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// The options' controls end where the sliders end, as far from the panel's edge as the labels
// begin from the other.
TEST_F(ScreenLayout, TheOptionsControlsEndInLineWithTheSliders)
{
    Root().LoadGui("data/gui/options.xml", true);
    Frames(2);
    const math::Rect panel = RectOf("panel");
    const float end = RectOf("master").right;
    EXPECT_FLOAT_EQ(panel.right - end, RectOf("master_label").left - panel.left);
    for (const char* control : {"sound", "music", "language_frame"})
        EXPECT_FLOAT_EQ(RectOf(control).right, end) << control;
    for (const char* inside : {"lang_en_label", "lang_de", "lang_de_label"})
        EXPECT_TRUE(Inside(RectOf(inside), RectOf("language_frame"))) << inside;
}

// A question hides what is under its panel whole or leaves it whole in sight: no button or
// panel of the screen beneath shows a dimmed strip beside it (the players' screen excepted,
// whose list reaches past any dialog).
TEST_F(ScreenLayout, AQuestionCoversTheWindowsBeneathWholeOrNotAtAll)
{
    const struct
    {
        const char* beneath;
        const char* ask;
    } cases[] = {
        {"splash/splash1", "menu_quit"},
        {"pause", "ask('Start the level again?', 'x', '')"},
        {"levelsets", "levelsets_ask('data/levels/campaign.xml', 'campaign')"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.beneath);
        Root().LoadGui(std::string("data/gui/") + c.beneath + ".xml", true);
        Frames(30); // the menu's buttons rise into place
        std::vector<Placed> beneath;
        for (const Placed& placed : Shown())
            if (dynamic_cast<gui::Button*>(placed.window.Get()) ||
                placed.window->GetName() == "dialog" || placed.window->GetName() == "panel")
                beneath.push_back(placed);
        ASSERT_FALSE(beneath.empty());
        Ruby().Eval(c.ask);
        Frames(2);
        const math::Rect panel = RectOf("confirm_panel");
        for (const auto& [window, rect] : beneath)
            EXPECT_TRUE(Inside(rect, panel) || !Overlap(rect, panel)) << window->GetName();
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// Every row of the score table keeps its name, score and date apart with the longest of each,
// in either language: a name too wide for its column is shown shortened, one of 16 W whole.
TEST_F(ScreenLayout, TheScoreTableFitsTheWidestNamesBesideTheLongestScores)
{
    const std::string names[] = {WidestName("body18.xml"), std::string(16, 'W'), "Ana"};
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        Speak(language);
        Root().LoadGui("data/gui/scores.xml", true);
        Frames(1); // the screen fills its rows from the (empty) table
        for (int row = 0; row < 10; ++row)
        {
            const std::string place = std::to_string(row);
            core::Context::Get().Set("score_name" + place, names[row % 3]);
            core::Context::Get().Set("score_value" + place, std::string("9999999"));
            core::Context::Get().Set("score_date" + place, std::string(language) == "de"
                                                               ? std::string("00.00.0000 00:00")
                                                               : "00/00/0000 00:00");
        }
        Frames(2);
        const math::Rect panel = RectOf("panel");
        for (int row = 0; row < 10; ++row)
        {
            const std::string place = std::to_string(row);
            SCOPED_TRACE(place);
            const math::Rect rank = RectOf("rank" + place);
            const math::Rect name = RectOf("name" + place);
            const math::Rect score = RectOf("score" + place);
            const math::Rect date = RectOf("date" + place);
            EXPECT_GE(rank.left, panel.left + 20.0f);
            EXPECT_GE(name.left, rank.right + 10.0f);
            EXPECT_GE(score.left, name.right + 16.0f) << "the name runs into the score";
            EXPECT_GE(date.left, score.right + 16.0f) << "the score runs into the date";
            EXPECT_LE(date.right, panel.right - 20.0f);
            const auto& text = dynamic_cast<const gui::Text&>(*Root().FindWindow("name" + place));
            ASSERT_EQ(text.GetValue().AsString(), names[row % 3]);
            const float whole =
                render::FontCache::Get().Get("body18.xml")->GetTextWidth(names[row % 3]);
            if (names[row % 3][0] == 'W')
                EXPECT_EQ(text.GetLabelWidth(), whole) << "16 W are shown whole";
            else
                EXPECT_LE(text.GetLabelWidth(), whole);
        }
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// The menu names the player, at the widest name, within the screen's margin and clear of every
// other window, and How to play over the menu leaves the name whole in sight.
TEST_F(ScreenLayout, TheMenuShowsTheWidestPlayersNameWhole)
{
    PlayAs(WidestName("hint14.xml"));
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        Speak(language);
        Root().LoadGui("data/gui/splash/splash1.xml", true);
        Frames(30); // the buttons rise into place
        const math::Rect name = RectOf("player");
        EXPECT_GT(name.Width(), 300.0f);
        EXPECT_TRUE(Inside(name, math::Rect(20.0f, 20.0f, 780.0f, 580.0f)));
        for (const auto& [window, rect] : Shown())
        {
            const bool backdrop = rect.Width() >= 800.0f;
            EXPECT_TRUE(window->GetName() == "player" || backdrop || !Overlap(rect, name))
                << window->GetName();
        }
        Ruby().Eval("open_over('data/gui/howto.xml')");
        Frames(15);
        const math::Rect panel = RectOf("howto_panel");
        EXPECT_TRUE(Inside(name, panel) || !Overlap(name, panel)) << "cut by How to play";
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// What a draw call puts on the screen: its rectangle or its vertices through its world matrix,
// cut by its clip.
math::Rect OnScreen(const RenderCall& call)
{
    math::Rect extent(1e9f, 1e9f, -1e9f, -1e9f);
    const auto add = [&](const math::Vec2& point)
    {
        const math::Vec2 at = call.state.world.TransformPoint2(point);
        extent = math::Rect(std::min(extent.left, at.x), std::min(extent.top, at.y),
                            std::max(extent.right, at.x), std::max(extent.bottom, at.y));
    };
    if (call.name == "FillRect")
    {
        add(math::Vec2(call.rect.left, call.rect.top));
        add(math::Vec2(call.rect.right, call.rect.bottom));
    }
    for (const FakeVertexBuffer::Vertex& vertex : call.vertexData)
        add(math::Vec2(vertex.position.x, vertex.position.y));
    if (call.state.clipEnabled)
        extent = math::Rect(std::max(extent.left, call.state.clipRect.left),
                            std::max(extent.top, call.state.clipRect.top),
                            std::min(extent.right, call.state.clipRect.right),
                            std::min(extent.bottom, call.state.clipRect.bottom));
    return extent;
}

// The name boxes of the first run's Welcome and of the players screen, with the widest name they
// take and with 16 W, in either language: the text and the lit caret stay inside the field, and
// the name's end shows before the caret.
TEST_F(ScreenLayout, TheNameBoxesKeepTheWidestNameAndTheCaretInsideTheirField)
{
    for (const char* language : {"en", "de"})
        for (const char* screen : {"name", "players"})
            for (const std::string& name : {WidestName("body18.xml"), std::string(16, 'W')})
            {
                SCOPED_TRACE(std::string(language) + " " + screen + " " + name);
                Speak(language);
                Root().LoadGui(std::string("data/gui/") + screen + ".xml", true);
                Frames(1);
                gui::Window& box = *Root().FindWindow("name");
                Root().SetFocus(&box);
                core::Context::Get().Set("new_user_name", name);
                Frames(1);
                // Alone, under no clip but its own.
                m_render.DisableClip();
                m_render.ClearCalls();
                box.Draw();
                const std::vector<RenderCall> drawn = m_render.Draws();
                ASSERT_EQ(drawn.size(), 2u) << "the name and the caret, lit in a full box";
                const math::Rect field = RectOf("field");
                for (const RenderCall& call : drawn)
                {
                    const math::Rect shown = OnScreen(call);
                    EXPECT_LT(shown.left, shown.right) << call.name << " in sight";
                    EXPECT_TRUE(Inside(shown, field)) << call.name;
                }
                RenderCall whole = drawn[0];
                whole.state.clipEnabled = false;
                EXPECT_LE(OnScreen(whole).right, OnScreen(drawn[1]).left) << "the name's end";
            }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// Deleting a player asks by name: at the widest name the question stays within its panel,
// shortened in its middle so that the question around the name still reads.
TEST_F(ScreenLayout, AQuestionNamingThePlayerFitsItsPanel)
{
    PlayAs(WidestName("heading24.xml"));
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        Speak(language);
        Root().LoadGui("data/gui/players.xml", true);
        Frames(1);
        Ruby().Eval("ask(localize('Delete %s?').sub('%s') { userlist_selected }, 'x', '')");
        Frames(2);
        const math::Rect panel = RectOf("confirm_panel");
        const math::Rect title = RectOf("confirm_title");
        EXPECT_GE(title.left, panel.left + 20.0f);
        EXPECT_LE(title.right, panel.right - 20.0f);
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

} // namespace
} // namespace test
