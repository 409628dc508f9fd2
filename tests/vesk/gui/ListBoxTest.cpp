#include "vesk/gui/ListBox.h"

#include "tests/support/FixedFont.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/ScrollBar.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/TextLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>

namespace
{

using ::testing::ElementsAre;

// A fixed font that also remembers the colour of every label.
class ColourFont : public test::FixedFont
{
public:
    core::ptr<render::TextLabel> CreateText(const std::string& text, int size,
                                            const math::Color& color) override
    {
        colours.push_back(color);
        return FixedFont::CreateText(text, size, color);
    }

    std::vector<math::Color> colours;
};

// A list box whose OnSelect runs what the test gives it.
class ActingListBox : public gui::ListBox
{
public:
    using ListBox::ListBox;
    std::function<void(ActingListBox&)> onSelect;

protected:
    void OnSelect() override
    {
        if (onSelect)
            onSelect(*this);
    }
};

// Three rows "a", "b", "c", 20 high, in a list box 200 wide whose top is at 100.
class ListBoxTest : public test::XmlFixture
{
protected:
    core::ptr<ActingListBox> Make(const std::string& attributes = R"(size="20")")
    {
        auto box = core::make_ptr<ActingListBox>(
            Element(R"(<listbox x="50" y="100" w="200" h="100" )" + attributes + "/>"));
        box->SetFont(m_font);
        for (const char* text : {"a", "b", "c"})
            box->AddItem(text);
        box->SetHandlerFunction("on_change", "changed");
        return box;
    }

    static void Release(gui::ListBox& box, float y, int32_t button = 0)
    {
        box.OnEvent(gui::Event(gui::Event::ButtonUp, button, {60.0f, y}));
    }
    static void Move(gui::ListBox& box, float y)
    {
        box.OnEvent(gui::Event(gui::Event::Move, -1, {60.0f, y}));
    }
    // The labels drawn, as the rows' texts, "*" marking a highlighted one.
    std::vector<std::string> DrawnLabels(const gui::ListBox& box) const
    {
        std::vector<std::string> drawn;
        for (const test::RenderCall& call : m_render.Calls("DrawVertexBuffer"))
            for (const gui::ListBox::Item& item : box.GetItems())
            {
                if (call.vertices == item.label->m_vertices.get())
                    drawn.push_back(item.text);
                if (call.vertices == item.highlighted->m_vertices.get())
                    drawn.push_back(item.text + "*");
            }
        return drawn;
    }

    core::ptr<ColourFont> m_font = core::make_ptr<ColourFont>();
};

TEST_F(ListBoxTest, PointerBandsBelongToTheRowAbove)
{
    const auto box = Make();
    const struct
    {
        float y;
        int32_t row;
    } cases[] = {{99.0f, -1}, {100.0f, -1}, {100.5f, 0},  {120.0f, 0},
                 {120.5f, 1}, {160.0f, 2},  {160.5f, -1}, {400.0f, -1}};
    for (const auto& c : cases)
    {
        Move(*box, c.y);
        EXPECT_EQ(box->GetHovered(), c.row) << "y " << c.y;
    }
    Move(*box, 130.0f);
    box->OnEvent(gui::Event(gui::Event::Leave));
    EXPECT_EQ(box->GetHovered(), -1);
}

TEST_F(ListBoxTest, RowHeightZeroOrTinyNeverHoversOrSelects)
{
    for (const char* size : {"0", "1e-40", "-0"})
    {
        const auto box = Make(std::string(R"(size=")") + size + R"(")");
        for (float y : {100.0f, 100.5f, 120.0f, 160.0f, 1e30f})
        {
            Move(*box, y);
            EXPECT_EQ(box->GetHovered(), -1) << size << " at " << y;
            Release(*box, y);
            EXPECT_EQ(box->GetSelected(), -1) << size << " at " << y;
        }
        m_render.ClearCalls();
        box->Draw();
        EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 3) << "all rows, at one place";
    }
    EXPECT_TRUE(m_script.Runs().empty());
}

TEST_F(ListBoxTest, AnyButtonReleaseOverARowSelectsItAndReportsItsText)
{
    const auto box = Make();
    Release(*box, 130.0f, 1);
    EXPECT_EQ(box->GetSelected(), 1);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed text b"));
    m_script.Clear();
    // Below the last row: the selection stays and nothing fires.
    Release(*box, 170.0f);
    Release(*box, 100.0f);
    EXPECT_EQ(box->GetSelected(), 1);
    EXPECT_TRUE(m_script.Runs().empty());
}

TEST_F(ListBoxTest, TextIsInsetByThePaddingAndItsInkCentredInTheRow)
{
    // Glyph boxes as a bitmap font gives them: the ink 13 high, 4 below the label's origin.
    class InkFont : public test::FixedFont
    {
    public:
        core::ptr<render::TextLabel> CreateText(const std::string& text, int size,
                                                const math::Color& color) override
        {
            auto label = FixedFont::CreateText(text, size, color);
            label->m_height = 13.0f;
            label->m_top = 4.0f;
            return label;
        }
        math::Rect GetInk(unsigned char /*character*/) override
        {
            return {0.0f, 4.0f, 8.0f, 17.0f};
        }
    };
    const auto box = Make(R"(size="30" padding="10")");
    box->SetFont(core::make_ptr<InkFont>());
    box->AddItem("d");
    box->Draw();
    // Row 3 begins at 190; the ink from 195 + 4 to 195 + 17 has its middle at the row's, 205.
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").state.world,
              math::Matrix4::Translation(60.0f, 195.0f, 0.0f));
}

TEST_F(ListBoxTest, ARowWiderThanTheBoxIsShownShortenedAndKeepsItsText)
{
    // Room for the text: 200 wide, less the padding each side and the scroll bar's place.
    const auto box = Make(R"(size="20" padding="10")");
    const float room = 200.0f - 2 * 10.0f - gui::ScrollBar::kWidth;
    const auto fitting = static_cast<size_t>(room / m_font->Advance());
    box->AddItem(std::string(fitting, 'W'));
    box->AddItem(std::string(fitting + 1, 'W'));
    const std::vector<gui::ListBox::Item>& items = box->GetItems();
    EXPECT_EQ(items[3].label->m_width, static_cast<float>(fitting) * m_font->Advance());
    EXPECT_LE(items[4].label->m_width, room);
    EXPECT_LE(items[4].highlighted->m_width, room);
    // The whole name still chooses its row.
    EXPECT_EQ(items[4].text, std::string(fitting + 1, 'W'));
    box->SelectByText(std::string(fitting + 1, 'W'));
    EXPECT_EQ(box->GetSelected(), 4);
}

TEST_F(ListBoxTest, EveryRowsTextStandsOnOneBaselineWhateverItsLetters)
{
    // Ink as a font gives it: capitals from 4 below the origin, 13 high; small letters from 7;
    // a descender reaches 4 further down. Each label tells where its own ink lies.
    class LetterFont : public test::FixedFont
    {
    public:
        core::ptr<render::TextLabel> CreateText(const std::string& text, int size,
                                                const math::Color& color) override
        {
            auto label = FixedFont::CreateText(text, size, color);
            const bool capital = text.find_first_of("HJ") != std::string::npos;
            label->m_top = capital ? 4.0f : 7.0f;
            label->m_height = (capital ? 13.0f : 10.0f) +
                              (text.find_first_of("gj") != std::string::npos ? 4.0f : 0.0f);
            return label;
        }
        math::Rect GetInk(unsigned char character) override
        {
            const float top = std::isupper(character) ? 4.0f : 7.0f;
            const float descent = character == 'g' || character == 'j' ? 4.0f : 0.0f;
            return {0.0f, top, 10.0f, 17.0f + descent};
        }
    };
    const auto box = Make(R"(size="24")");
    box->SetFont(core::make_ptr<LetterFont>());
    box->Clear();
    for (const char* text : {"ace", "Jog", "Hi", "jig"})
        box->AddItem(text);
    box->Draw();
    // The capitals' ink centred in each row 24 high: the label 1.5 down, on a whole unit.
    std::vector<float> tops;
    for (const test::RenderCall& call : m_render.Calls("DrawVertexBuffer"))
        tops.push_back(call.state.world(1, 3));
    EXPECT_THAT(tops, ElementsAre(102.0f, 126.0f, 150.0f, 174.0f));
}

TEST_F(ListBoxTest, SelectedRowHasTheBarAndOneHighlightedLabel)
{
    const auto box = Make(R"(size="20" color="102030" sel_color="ff0000")");
    Release(*box, 130.0f);
    Move(*box, 130.0f);
    box->Draw();
    EXPECT_THAT(DrawnLabels(*box), ElementsAre("a", "b*", "c"));
    ASSERT_EQ(m_render.Count("FillRect"), 1);
    const test::RenderCall bar = m_render.Last("FillRect");
    EXPECT_EQ(bar.rect, math::Rect(0.0f, 0.0f, 200.0f, 20.0f));
    EXPECT_EQ(bar.color, math::Color("ad64b0"));
    EXPECT_EQ(bar.state.world, math::Matrix4::Translation(50.0f, 120.0f, 0.0f));
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").state.world,
              math::Matrix4::Translation(50.0f, 140.0f, 0.0f));
    EXPECT_TRUE(m_render.Calls("FillRect")[0].state.clipEnabled);
    // Normal labels in "color", highlighted ones in "sel_color", both made once per row.
    EXPECT_EQ(m_font->colours.size(), 6u);
    EXPECT_EQ(m_font->colours[0], math::Color("102030"));
    EXPECT_EQ(m_font->colours[1], math::Color("ff0000"));
    EXPECT_EQ(m_font->LastSize(), 20);

    // A hovered row that is not selected: highlighted, without a bar.
    m_render.ClearCalls();
    Move(*box, 150.0f);
    box->Draw();
    EXPECT_THAT(DrawnLabels(*box), ElementsAre("a", "b*", "c*"));
    EXPECT_EQ(m_render.Count("FillRect"), 1);
}

TEST_F(ListBoxTest, ClearEmptiesTheListAndBothIndexes)
{
    const auto box = Make();
    Release(*box, 110.0f);
    Move(*box, 130.0f);
    box->Clear();
    EXPECT_TRUE(box->GetItems().empty());
    EXPECT_EQ(box->GetSelected(), -1);
    EXPECT_EQ(box->GetHovered(), -1);
    box->Draw();
    EXPECT_EQ(m_render.Draws().size(), 0u);
}

TEST_F(ListBoxTest, RemovingTheSelectedLastRowLeavesNoRowMarked)
{
    const auto box = Make();
    Release(*box, 150.0f);
    box->RemoveSelected();
    EXPECT_EQ(box->GetSelected(), 2);
    box->Draw();
    EXPECT_THAT(DrawnLabels(*box), ElementsAre("a", "b"));
    EXPECT_EQ(m_render.Count("FillRect"), 0);
    // Removals of rows that do not exist change nothing.
    box->RemoveSelected();
    box->RemoveAt(-1);
    box->RemoveItem("z");
    EXPECT_EQ(box->GetItems().size(), 2u);
}

TEST_F(ListBoxTest, SelectByTextTakesTheUpperOfTwoAndKeepsTheSelectionWithoutAMatch)
{
    const auto box = Make();
    box->AddItem("a");
    box->SelectByText("a");
    EXPECT_EQ(box->GetSelected(), 0);
    box->SelectByText("zz");
    EXPECT_EQ(box->GetSelected(), 0);
    EXPECT_TRUE(m_script.Runs().empty());
}

TEST_F(ListBoxTest, ChangeReportsTheRowSelectedAfterOnSelectRebuiltTheRows)
{
    const auto box = Make();
    box->onSelect = [](ActingListBox& self)
    {
        const std::string chosen = self.GetItems()[static_cast<size_t>(self.GetSelected())].text;
        self.Clear();
        for (const char* text : {"x", "y"})
            self.AddItem(text);
        self.AddItem(chosen);
        self.SelectByText(chosen);
    };
    Release(*box, 130.0f);
    EXPECT_EQ(box->GetSelected(), 2);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed text b"));

    // A rebuild that leaves no row selected reports nothing.
    m_script.Clear();
    box->onSelect = [](ActingListBox& self) { self.Clear(); };
    Release(*box, 110.0f);
    EXPECT_TRUE(m_script.Runs().empty());
}

// Ten rows "r0" to "r9", 20 high, in a window 200 wide and 100 high (five rows) at (50, 100),
// on a screen at the origin.
class ScrollingListBox : public ListBoxTest
{
protected:
    ScrollingListBox() : m_box(Make())
    {
        m_box->Clear();
        for (int i = 0; i < 10; ++i)
            m_box->AddItem("r" + std::to_string(i));
        m_box->UpdateScreenRect(0.0f, 0.0f);
    }

    void Wheel(int notches, float y = 150.0f)
    {
        m_box->OnEvent(gui::Event(gui::Event::Wheel, notches, {60.0f, y}));
    }
    // Rows scrolled to the row's top at the window's.
    void ScrollToRow(int row)
    {
        m_box->ShowRow(9);
        m_box->ShowRow(row);
    }
    // The labels drawn: their rows and tops.
    std::vector<std::pair<std::string, float>> DrawnRows()
    {
        m_render.ClearCalls();
        m_box->Draw();
        std::vector<std::pair<std::string, float>> rows;
        const std::vector<std::string> texts = DrawnLabels(*m_box);
        const std::vector<test::RenderCall> calls = m_render.Calls("DrawVertexBuffer");
        for (size_t i = 0; i < texts.size(); ++i)
            rows.emplace_back(texts[i], calls[i].state.world(1, 3));
        return rows;
    }

    core::ptr<ActingListBox> m_box;
};

TEST_F(ScrollingListBox, KeysWalkTheRowsAndScrollTheRowReachedIntoSight)
{
    namespace Key = platform::VirtualKey;
    const struct
    {
        const char* what;
        int scrolledTo;
        math::Vec2 pointer;
        int32_t key;
        int row;
        float scroll;
    } cases[] = {
        {"Down in sight", 0, {80.0f, 130.0f}, Key::Down, 2, 0.0f},
        {"Down off the last row in sight", 0, {80.0f, 190.0f}, Key::Down, 5, 20.0f},
        {"Up off the first row in sight", 4, {80.0f, 110.0f}, Key::Up, 3, 60.0f},
        {"Up on the first row", 0, {80.0f, 110.0f}, Key::Up, 0, 0.0f},
        {"Down on the last row", 5, {80.0f, 190.0f}, Key::Down, 9, 100.0f},
        {"Page Down: a view less a row", 0, {80.0f, 110.0f}, Key::Next, 4, 0.0f},
        {"Page Down from the bottom", 0, {80.0f, 190.0f}, Key::Next, 8, 80.0f},
        {"Page Down past the end", 5, {80.0f, 190.0f}, Key::Next, 9, 100.0f},
        {"Page Up from the top", 5, {80.0f, 110.0f}, Key::Prior, 1, 20.0f},
        {"Page Up past the start", 2, {80.0f, 150.0f}, Key::Prior, 0, 0.0f},
        {"Home", 5, {80.0f, 150.0f}, Key::Home, 0, 0.0f},
        {"End", 0, {80.0f, 150.0f}, Key::End, 9, 100.0f},
        {"Down from away: to the middle row", 3, {600.0f, 20.0f}, Key::Down, 5, 60.0f},
        {"Down from the bar: to the middle row", 0, {247.0f, 190.0f}, Key::Down, 2, 0.0f},
        {"End from away", 0, {600.0f, 20.0f}, Key::End, 9, 100.0f},
    };
    for (const auto& c : cases)
    {
        ScrollToRow(c.scrolledTo);
        const std::optional<math::Vec2> to = m_box->WalkPointer(c.key, c.pointer);
        ASSERT_TRUE(to) << c.what;
        EXPECT_EQ(m_box->GetScroll(), c.scroll) << c.what;
        // On the row's middle; across, where the pointer was, or the rows' middle when away.
        const float x = c.pointer.x < 240.0f ? c.pointer.x : 147.0f;
        const float y = 100.0f + 20.0f * static_cast<float>(c.row) - c.scroll + 10.0f;
        EXPECT_EQ(*to, math::Vec2(x, y)) << c.what;
        EXPECT_EQ(m_box->RowAt(y), c.row) << c.what;
    }
    EXPECT_FALSE(m_box->WalkPointer(Key::Left, {80.0f, 150.0f})) << "not a key of the rows";
    m_box->Clear();
    EXPECT_FALSE(m_box->WalkPointer(Key::Down, {80.0f, 150.0f})) << "no rows";
}

TEST_F(ScrollingListBox, TheWheelScrollsThreeRowsANotchWithinTheRowsAndMovesTheHover)
{
    const struct
    {
        int notches;
        float scroll;
        int32_t hovered;
    } turns[] = {{-1, 60.0f, 5}, {-1, 100.0f, 7}, {1, 40.0f, 4}, {-2, 100.0f, 7}, {5, 0.0f, 2}};
    for (const auto& turn : turns)
    {
        Wheel(turn.notches);
        EXPECT_EQ(m_box->GetScroll(), turn.scroll) << turn.notches;
        EXPECT_EQ(m_box->GetHovered(), turn.hovered) << "under the pointer at 150";
    }
    // Rows that fit scroll not at all.
    const auto shortList = Make();
    shortList->OnEvent(gui::Event(gui::Event::Wheel, -1, {60.0f, 150.0f}));
    EXPECT_EQ(shortList->GetScroll(), 0.0f);
}

TEST_F(ScrollingListBox, ScrolledRowsAreDrawnAndChosenWhereTheyShow)
{
    Wheel(-1);
    // Rows 3 to 7 in sight, clipped at the window; none drawn wholly outside.
    EXPECT_THAT(DrawnRows(),
                ElementsAre(std::make_pair("r3", 100.0f), std::make_pair("r4", 120.0f),
                            std::make_pair("r5*", 140.0f), std::make_pair("r6", 160.0f),
                            std::make_pair("r7", 180.0f)));
    // The window's edges: the top one belongs to no row, the bottom one to the last in sight.
    EXPECT_EQ(m_box->RowAt(100.0f), -1);
    EXPECT_EQ(m_box->RowAt(200.0f), 7);
    EXPECT_EQ(m_box->RowAt(200.5f), -1) << "row 8 is out of sight";
    Release(*m_box, 135.0f);
    EXPECT_EQ(m_box->GetSelected(), 4);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed text r4"));
}

TEST_F(ScrollingListBox, ASelectionByCodeComesIntoSightAndARefillKeepsThePlace)
{
    m_box->SelectByText("r8");
    EXPECT_EQ(m_box->GetScroll(), 80.0f) << "r8 on the bottom row";
    m_box->SelectByText("r6");
    EXPECT_EQ(m_box->GetScroll(), 80.0f) << "in sight already";
    m_box->SelectByText("r1");
    EXPECT_EQ(m_box->GetScroll(), 20.0f) << "r1 on the top row";
    // A list that refills itself, as the players' does on every change, stays where it was.
    m_box->Clear();
    EXPECT_EQ(m_box->GetScroll(), 0.0f);
    for (int i = 0; i < 10; ++i)
        m_box->AddItem("r" + std::to_string(i));
    m_box->SelectByText("r3");
    EXPECT_EQ(m_box->GetScroll(), 20.0f);
    // Fewer rows take back what they no longer fill.
    m_box->Clear();
    for (int i = 0; i < 6; ++i)
        m_box->AddItem("r" + std::to_string(i));
    EXPECT_EQ(m_box->GetScroll(), 20.0f);
    m_box->RemoveAt(5);
    EXPECT_EQ(m_box->GetScroll(), 0.0f);
}

TEST_F(ScrollingListBox, TheBarShowsThePartInSightBesideTheRows)
{
    ScrollToRow(1);
    Release(*m_box, 150.0f);
    m_render.ClearCalls();
    m_box->Draw();
    // The selection's bar ends a gap before the scroll bar, 6 wide at the right edge, whose
    // thumb is half the track long (half the rows in sight) and a fifth along its travel.
    const std::vector<test::RenderCall> fills = m_render.Calls("FillRect");
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(fills[0].rect, math::Rect(0.0f, 0.0f, 190.0f, 20.0f));
    EXPECT_EQ(fills[1].rect, math::Rect(194.0f, 0.0f, 200.0f, 100.0f));
    EXPECT_EQ(fills[1].color, math::Color(0x9A / 255.0f, 0xA3 / 255.0f, 0xD9 / 255.0f, 0.25f));
    EXPECT_EQ(fills[2].rect, math::Rect(195.0f, 10.0f, 199.0f, 60.0f));
    EXPECT_EQ(fills[3].rect, math::Rect(194.0f, 11.0f, 195.0f, 59.0f));
    EXPECT_EQ(fills[4].rect, math::Rect(199.0f, 11.0f, 200.0f, 59.0f));
    EXPECT_EQ(fills[2].color, math::Color(0x9A / 255.0f, 0xA3 / 255.0f, 0xD9 / 255.0f, 1.0f));
    EXPECT_EQ(fills[2].state.world, math::Matrix4::Translation(50.0f, 100.0f, 0.0f));

    // Rows that fit draw no bar, and their selection spans the window.
    const auto shortList = Make(R"(size="20" bar_color="ff0000")");
    Release(*shortList, 110.0f);
    m_render.ClearCalls();
    shortList->Draw();
    ASSERT_EQ(m_render.Count("FillRect"), 1);
    EXPECT_EQ(m_render.Last("FillRect").rect, math::Rect(0.0f, 0.0f, 200.0f, 20.0f));
}

TEST_F(ScrollingListBox, TheBarPagesOnItsTrackAndFollowsItsThumbWithoutChoosingARow)
{
    const auto press = [this](gui::Event::Type type, float y) {
        m_box->OnEvent(gui::Event(type, 0, {247.0f, y}));
    };
    // The thumb covers 100 to 150 at the top: a press below it pages down a view.
    press(gui::Event::ButtonDown, 180.0f);
    press(gui::Event::ButtonUp, 180.0f);
    EXPECT_EQ(m_box->GetScroll(), 100.0f);
    press(gui::Event::ButtonDown, 110.0f);
    press(gui::Event::ButtonUp, 110.0f);
    EXPECT_EQ(m_box->GetScroll(), 0.0f);
    // Taken 10 below its top and dragged 20 down: 20 of 50 units of travel, 40 of 100 scrolled.
    press(gui::Event::ButtonDown, 110.0f);
    press(gui::Event::Move, 130.0f);
    EXPECT_EQ(m_box->GetScroll(), 40.0f);
    EXPECT_EQ(m_box->GetHovered(), -1) << "a drag lights no row";
    m_box->OnEvent(gui::Event(gui::Event::Move, -1, {80.0f, 400.0f}));
    EXPECT_EQ(m_box->GetScroll(), 100.0f) << "held past the end, over the rows";
    m_box->OnEvent(gui::Event(gui::Event::ButtonUp, 0, {80.0f, 150.0f}));
    EXPECT_EQ(m_box->GetSelected(), -1) << "the drag's release chooses nothing";
    press(gui::Event::Move, 110.0f);
    EXPECT_EQ(m_box->GetScroll(), 100.0f) << "let go";
    EXPECT_TRUE(m_script.Runs().empty());
    // Leaving the window lets go too, as the release would never come.
    press(gui::Event::ButtonDown, 190.0f);
    m_box->OnEvent(gui::Event(gui::Event::Leave));
    press(gui::Event::Move, 110.0f);
    EXPECT_EQ(m_box->GetScroll(), 100.0f);
}

TEST_F(ListBoxTest, ElementDefaultsAndRegistration)
{
    const core::ptr<gui::Window> window =
        gui::WindowFactory::Get().Create(Element(R"(<listbox x="0" y="0" w="10" h="10"/>)"));
    const auto box = window.DynamicCast<gui::ListBox>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_TRUE(box->IsClipping());
    EXPECT_EQ(box->GetRowHeight(), 20.0f);
    // Without a font a row keeps its place but draws no text.
    box->AddItem("a");
    box->Draw();
    EXPECT_EQ(box->GetItems().size(), 1u);
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
}

TEST_F(ListBoxTest, RowHeightBeyondTheIntRangeReachesTheFontHeldToIt)
{
    const struct
    {
        const char* size;
        int font;
    } cases[] = {{"3e9", std::numeric_limits<int>::max()},
                 {"-3e9", std::numeric_limits<int>::min()},
                 {"20.9", 20}};
    for (const auto& c : cases)
    {
        Make(std::string(R"(size=")") + c.size + R"(")");
        EXPECT_EQ(m_font->LastSize(), c.font) << c.size;
    }
}

} // namespace
