#include "vesk/gui/ListBox.h"

#include "tests/support/FixedFont.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/WindowFactory.h"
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
