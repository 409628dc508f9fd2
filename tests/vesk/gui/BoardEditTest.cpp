/*
 * Tests gui::BoardEdit, a window holding a grid of characters in one or more layers. It loads the
 * grid from and saves it to the context key "<key>.data" as one piece per layer, each piece
 * followed by ';', and paints with "<key>.char" on layer "<key>.layer". The fixture builds editors
 * from XML through the window factory. It reads and writes context values, turns one layer into a
 * row-by-row string and makes pointer events at the centre of a cell. WriteCounter counts saves by
 * observing changes to the data key.
 */
#include "vesk/gui/BoardEdit.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"
#include "vesk/core/Observer.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/Render.h"
#include "vesk/render/Tile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const math::Color kRed{1, 0, 0, 1};
const math::Color kGreen{0, 1, 0, 1};
const math::Color kBlue{0, 0, 1, 1};
// 0x33 out of 255 is 0.2, the grey of the tile "333333".
const math::Color kGrey{0.2f, 0.2f, 0.2f, 1};

// Counts the writes of one context key.
class WriteCounter : public core::Observer
{
public:
    // Registering in the constructor lets every later context change to the key be counted.
    explicit WriteCounter(const std::string& key) : m_key(key)
    {
        core::Context::Get().AddObserver(m_key, this);
    }
    // Removing the observer keeps the context from calling a counter that no longer exists.
    ~WriteCounter() { core::Context::Get().RemoveObserver(m_key, this); }
    void OnChanged() override { ++writes; }

    int writes = 0;

private:
    std::string m_key;
};

// Editors of 3 by 2 cells of 100 by 100 at (10, 20), keyed "ed" unless told otherwise. Layer 0
// has tiles for "a" (red) and "b" (green, given twice: the later one counts); layer 1 has one
// without key (grey, under "0") and one with an empty key (blue, under the character 0).
class BoardEditTest : public test::XmlFixture
{
protected:
    // The <other/> element between the layers does not count as a layer, so there are two. In
    // layer 0 the <t> element with key "bx" registers under 'b' after the white "b" tile.
    static constexpr const char* kLayers = R"(<layers>
        <layer><tilemap><tile key="a" color="ff0000"/><tile key="b" color="ffffff"/>
            <t key="bx" color="00ff00"/></tilemap></layer>
        <other/>
        <layer><tilemap><tile color="333333"/><tile key="" color="0000ff"/></tilemap></layer>
        </layers>)";

    // The window spans (10, 20) to (310, 220) with 3 by 2 cells, so each cell is 100 by 100. The
    // name argument lets one test build the editor under "board_edit".
    core::ptr<gui::BoardEdit> Make(const std::string& attributes = R"(key="ed")",
                                   const std::string& body = kLayers,
                                   const std::string& name = "boardedit")
    {
        const auto window = gui::WindowFactory::Get().Create(
            Element("<" + name + R"( x="10" y="20" w="300" h="200" board_w="3" board_h="2" )" +
                    attributes + ">" + body + "</" + name + ">"));
        // The cast gives an empty pointer if the factory built some other window.
        return window.DynamicCast<gui::BoardEdit>();
    }

    static std::string Data(const std::string& key = "ed.data")
    {
        return core::Context::Get().Get(key).AsString();
    }
    static void Set(const std::string& key, const core::Value& value)
    {
        core::Context::Get().Set(key, value);
    }

    // The cells of one layer, row by row.
    static std::string Cells(const gui::BoardEdit& editor, size_t layer)
    {
        std::string cells;
        // For 3 by 2 cells the string index is y × 3 + x, so cell (1, 1) is index 4.
        for (int32_t y = 0; y < static_cast<int32_t>(editor.GetBoardHeight()); ++y)
            for (int32_t x = 0; x < static_cast<int32_t>(editor.GetBoardWidth()); ++x)
                cells += editor.GetCell(layer, x, y);
        return cells;
    }

    // A pointer event over cell (column, row), in the parent's coordinates.
    static gui::Event At(int32_t type, int32_t code, int column, int row)
    {
        // Cell (1, 1) has its centre at (10 + 100 + 50, 20 + 100 + 50) = (160, 170).
        return gui::Event(type, code,
                          math::Vec2(10.0f + 100.0f * static_cast<float>(column) + 50.0f,
                                     20.0f + 100.0f * static_cast<float>(row) + 50.0f));
    }
};

TEST_F(BoardEditTest, StartsEmptyAndSavesWhatItLoads)
{
    const auto editor = Make();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->GetLayerCount(), 2u);
    // Every cell starts as '0', and nothing is saved until something asks for it.
    EXPECT_EQ(Cells(*editor, 0), "000000");
    EXPECT_EQ(Data(), "");
    // Fourteen bytes with embedded NULs: "abcdef", ';', then "b\0b\0b\0" and ';'. Setting the key
    // loads it at once.
    Set("ed.data", core::Value(std::string("abcdef;b\0b\0b\0;", 14)));
    EXPECT_EQ(Cells(*editor, 0), "abcdef");
    EXPECT_EQ(Cells(*editor, 1), std::string("b\0b\0b\0", 6));
    editor->SaveData();
    // The save gives the same fourteen bytes back, NULs included.
    EXPECT_EQ(Data(), std::string("abcdef;b\0b\0b\0;", 14));
    EXPECT_EQ(Cells(*editor, 0), "abcdef");
}

TEST_F(BoardEditTest, TheTextHoldsEveryLayerAndItsSemicolon)
{
    for (const int count : {1, 2, 3})
    {
        std::string layers = "<layers>";
        for (int i = 0; i < count; ++i)
            layers += "<layer/>";
        const auto editor = Make(R"(key="n")", layers + "</layers>");
        editor->SaveData();
        // Each layer takes 3 × 2 cells and one ';', so one, two and three layers give 7, 14 and 21
        // characters.
        EXPECT_EQ(Data("n.data").size(), static_cast<size_t>(count) * (3 * 2 + 1)) << count;
        EXPECT_EQ(Data("n.data").back(), ';');
    }
}

TEST_F(BoardEditTest, ShortLongAndMissingPieces)
{
    const auto editor = Make();
    Set("ed.data", core::Value("aaaaaa;bbbbbb;"));
    // One short: that layer is left as it was, and the piece still counts.
    Set("ed.data", core::Value("abab;cccccc"));
    EXPECT_EQ(Cells(*editor, 0), "aaaaaa");
    EXPECT_EQ(Cells(*editor, 1), "cccccc");
    // Longer: the first characters count. Fewer pieces than layers: only the first layers.
    Set("ed.data", core::Value("dddddd+-"));
    EXPECT_EQ(Cells(*editor, 0), "dddddd");
    EXPECT_EQ(Cells(*editor, 1), "cccccc");
    // Pieces beyond the last layer are ignored.
    Set("ed.data", core::Value("eeeeee;ffffff;gggggg;"));
    EXPECT_EQ(Cells(*editor, 1), "ffffff");
    // A value that is not a text is read through its text form.
    Set("ed.data", core::Value(123456));
    EXPECT_EQ(Cells(*editor, 0), "123456");
}

TEST_F(BoardEditTest, PaintsWithTheLeftButtonAndErasesWithTheRight)
{
    const auto editor = Make();
    // Only the first character of "xyz" is painted.
    Set("ed.layer", core::Value(1));
    Set("ed.char", core::Value("xyz"));
    WriteCounter counter("ed.data");

    // A move with no button down saves nothing.
    editor->OnEvent(At(gui::Event::Move, -1, 0, 0));
    EXPECT_EQ(counter.writes, 0);
    // The left button (code 0) paints cell (0, 0) of layer 1 and saves both layers.
    editor->OnEvent(At(gui::Event::ButtonDown, 0, 0, 0));
    EXPECT_EQ(Data(), "000000;x00000;");
    EXPECT_EQ(editor->GetPaintMode(), gui::BoardEdit::Painting);
    editor->OnEvent(At(gui::Event::Move, -1, 1, 1));
    EXPECT_EQ(Data(), "000000;x000x0;");
    // The right button (code 1) sets cell (0, 0) back to '0' and switches to erasing.
    editor->OnEvent(At(gui::Event::ButtonDown, 1, 0, 0));
    EXPECT_EQ(Data(), "000000;0000x0;");
    EXPECT_EQ(editor->GetPaintMode(), gui::BoardEdit::Erasing);
    editor->OnEvent(At(gui::Event::Move, -1, 1, 1));
    EXPECT_EQ(Data(), "000000;000000;");
    // Every step saves, also when no cell changes.
    editor->OnEvent(At(gui::Event::Move, -1, 1, 1));
    // The writes so far are the two presses and three moves. The last move changed nothing and
    // still saved.
    EXPECT_EQ(counter.writes, 5);
    // Releasing saves once more and ends the mode, so the move after it writes nothing.
    editor->OnEvent(At(gui::Event::ButtonUp, 1, 2, 1));
    EXPECT_EQ(counter.writes, 6);
    EXPECT_EQ(editor->GetPaintMode(), gui::BoardEdit::None);
    editor->OnEvent(At(gui::Event::Move, -1, 1, 0));
    EXPECT_EQ(counter.writes, 6);

    editor->OnEvent(At(gui::Event::ButtonDown, 0, 2, 0));
    EXPECT_EQ(Data(), "000000;00x000;");
    // Leaving ends the mode without saving, so the next move neither paints nor writes: the count
    // stays 7.
    editor->OnEvent(gui::Event(gui::Event::Leave));
    EXPECT_EQ(editor->GetPaintMode(), gui::BoardEdit::None);
    editor->OnEvent(At(gui::Event::Move, -1, 1, 0));
    EXPECT_EQ(Data(), "000000;00x000;");
    EXPECT_EQ(counter.writes, 7);
    // The editor keeps its own pointer state out of it: no state, no "on_click".
    EXPECT_EQ(editor->GetState(), gui::ClickableWindow::Normal);
}

TEST_F(BoardEditTest, AMiddleButtonOnlySaves)
{
    const auto editor = Make();
    Set("ed.char", core::Value("a"));
    // The first click starts painting, before the counter exists.
    editor->OnEvent(At(gui::Event::ButtonDown, 0, 1, 0));
    WriteCounter counter("ed.data");
    // The middle button (code 2) saves once, paints nothing at (2, 1) and leaves the mode as
    // Painting.
    editor->OnEvent(At(gui::Event::ButtonDown, 2, 2, 1));
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(Data(), "0a0000;000000;");
    EXPECT_EQ(editor->GetPaintMode(), gui::BoardEdit::Painting);
}

TEST_F(BoardEditTest, PointsOutsideTheGridAndMissingBrushLayersAreIgnored)
{
    const auto editor = Make();
    Set("ed.char", core::Value("a"));
    WriteCounter counter("ed.data");
    // The grid covers x from 10 up to but not including 310, and y from 20 up to but not including
    // 220. Each of these points lies on or beyond an edge.
    for (const math::Vec2& point :
         {math::Vec2(310, 100), math::Vec2(100, 220), math::Vec2(310, 220), math::Vec2(9.9f, 100),
          math::Vec2(100, 19.9f)})
        editor->OnEvent(gui::Event(gui::Event::ButtonDown, 0, point));
    EXPECT_EQ(counter.writes, 0);
    EXPECT_EQ(editor->GetPaintMode(), gui::BoardEdit::None);
    // The top-left corner (10, 20) itself is inside the grid, in cell (0, 0).
    editor->OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2(10, 20)));
    EXPECT_EQ(Data(), "a00000;000000;");
    // A release just inside the bottom-right corner saves.
    editor->OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2(309.99f, 219.99f)));
    EXPECT_EQ(counter.writes, 2);

    // There is no layer 2, so a click there is neither painted nor saved and starts no mode.
    Set("ed.layer", core::Value(2));
    editor->OnEvent(At(gui::Event::ButtonDown, 1, 1, 1));
    EXPECT_EQ(counter.writes, 2);
    EXPECT_EQ(editor->GetPaintMode(), gui::BoardEdit::None);
}

TEST_F(BoardEditTest, BoardsAndWindowsWithoutSizeHaveNoCells)
{
    // Zero, non-numeric, missing and over-large board sizes, and a window of zero width or height,
    // each give an editor that saves nothing when pressed, moved over or released.
    for (const char* attributes :
         {R"(w="300" h="200" board_w="0" board_h="2")",
          R"(w="300" h="200" board_w="3" board_h="x")", R"(w="0" h="200" board_w="3" board_h="2")",
          R"(w="300" h="0" board_w="3" board_h="2")", R"(w="300" h="200")",
          R"(w="300" h="200" board_w="200000" board_h="200000")",
          R"(w="300" h="200" board_w="65537" board_h="1")"})
    {
        const auto editor = gui::WindowFactory::Get().Create(
            Element(std::string(R"(<boardedit key="z" x="10" y="20" )") + attributes +
                    "><layers><layer/></layers></boardedit>"));
        WriteCounter counter("z.data");
        for (const math::Vec2& point : {math::Vec2(10, 20), math::Vec2(100, 100)})
        {
            editor->OnEvent(gui::Event(gui::Event::ButtonDown, 0, point));
            editor->OnEvent(gui::Event(gui::Event::Move, 0, point));
            editor->OnEvent(gui::Event(gui::Event::ButtonUp, 0, point));
        }
        EXPECT_EQ(counter.writes, 0) << attributes;
    }
}

TEST_F(BoardEditTest, TileKeysAndTheirLogLines)
{
    const auto editor = Make();
    // One line is logged per tile, 'b' twice. The keyless tile is logged as 0, and the empty key
    // leaves nothing after the comma.
    EXPECT_THAT(TakeLog(), ElementsAre("set tilekey 0, a", "set tilekey 0, b", "set tilekey 0, b",
                                       "set tilekey 1, 0", std::string("set tilekey 1, ")));
    const auto& first = editor->GetLayer(0).tiles;
    // The second 'b' tile, green, replaces the white one.
    ASSERT_EQ(first.count('b'), 1u);
    EXPECT_EQ(first.at('b')->m_color, kGreen);
    const auto& second = editor->GetLayer(1).tiles;
    EXPECT_EQ(second.at('0')->m_color, kGrey);
    EXPECT_EQ(second.at('\0')->m_color, kBlue);

    // The character 0 is the brush while the character key is empty.
    Set("ed.layer", core::Value(1));
    editor->OnEvent(At(gui::Event::ButtonDown, 0, 2, 1));
    EXPECT_EQ(Cells(*editor, 1), std::string("00000\0", 6));
}

TEST_F(BoardEditTest, DrawsEveryLayerWithoutALevelOfDetailTest)
{
    // The renderer's level of detail is 3 and the editor asks for 5, yet every layer is still
    // drawn.
    render::Render::Get().m_lod = 3;
    const auto editor = Make(R"(key="ed" lod="5" bgcolor="102030")");
    // Layer 0 is "a00bq0" and layer 1 is "0c", NUL, "000". Cells with no tile on their layer ('0'
    // on layer 0, 'q', 'c') draw nothing.
    Set("ed.data", core::Value(std::string("a00bq0;0c") + '\0' + "000;"));
    m_render.ClearCalls();
    editor->Draw();
    const auto draws = m_render.Draws();
    // One background fill plus 2 tiles on layer 0 and 5 on layer 1.
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_EQ(draws[0].name, "FillRect");
    EXPECT_EQ(draws[0].rect, math::Rect(10, 20, 310, 220));
    EXPECT_EQ(draws[0].color, math::Color("102030"));
    EXPECT_EQ(draws[0].state.world, math::Matrix4::Identity);
    // Layer 0 column by column: a at (0, 0), b at (0, 1); then layer 1: grey "0" tiles on every
    // "0" cell and blue at (2, 0).
    const std::vector<std::pair<math::Rect, math::Color>> tiles = {
        {math::Rect(1, 1, 99, 99), kRed},        {math::Rect(1, 101, 99, 199), kGreen},
        {math::Rect(1, 1, 99, 99), kGrey},       {math::Rect(1, 101, 99, 199), kGrey},
        {math::Rect(101, 101, 199, 199), kGrey}, {math::Rect(201, 1, 299, 99), kBlue},
        {math::Rect(201, 101, 299, 199), kGrey}};
    // Layer 1 row 0 is "0c\0": "0" at (0, 0), c at (1, 0) has no tile, \0 at (2, 0).
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        EXPECT_EQ(draws[i + 1].rect, tiles[i].first) << i;
        EXPECT_EQ(draws[i + 1].color, tiles[i].second) << i;
        // Each tile is drawn in grid space, 1 pixel inside its cell, with the window's (10, 20)
        // offset in the world matrix.
        EXPECT_EQ(draws[i + 1].state.world, math::Matrix4::Translation(10, 20, 0)) << i;
    }
    // The caller's world matrix is restored after drawing.
    EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
}

TEST_F(BoardEditTest, TwoEditorsOnOneKeyStayInStep)
{
    const auto one = Make();
    const auto two = Make(R"(key="ed")", kLayers, "board_edit");
    Set("ed.char", core::Value("b"));
    // A paint by one editor is saved to "ed.data", which the other reloads.
    one->OnEvent(At(gui::Event::ButtonDown, 0, 1, 1));
    EXPECT_EQ(Cells(*two, 0), "0000b0");
    // An erase by the second editor clears the first editor's cell.
    two->OnEvent(At(gui::Event::ButtonDown, 1, 1, 1));
    EXPECT_EQ(Cells(*one, 0), "000000");
}

TEST_F(BoardEditTest, WhatTheKeyHeldBeforeTheEditorWasCompleteIsReplaced)
{
    Set("ed.data", core::Value("aaaaaa;"));
    // The on_init handler writes "bbbbbb;" while the editor is being built.
    m_script.On("init", [] { core::Context::Get().Set("ed.data", core::Value("bbbbbb;")); });
    const auto editor =
        Make(R"(key="ed")", std::string(R"(<handlers><handler name="on_init" code="init"/>)") +
                                "</handlers>" + kLayers);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval init"));
    // Both the earlier "aaaaaa;" and the handler's value give way to an empty key and empty cells.
    // Only a later write loads.
    EXPECT_EQ(Data(), "");
    EXPECT_EQ(Cells(*editor, 0), "000000");
    Set("ed.data", core::Value("cccccc;"));
    EXPECT_EQ(Cells(*editor, 0), "cccccc");
}

TEST_F(BoardEditTest, WithoutKeyItUsesBareKeysAndDoesNotReload)
{
    Set(".data", core::Value("aaaaaa;"));
    // With no key attribute the editor uses ".data" and ".char".
    const auto editor = Make("");
    // Loaded once, at construction.
    EXPECT_EQ(Cells(*editor, 0), "aaaaaa");
    // A later write to ".data" is not loaded, while a paint saves the cells loaded at construction
    // with 'q' in cell (0, 0).
    Set(".data", core::Value("bbbbbb;"));
    EXPECT_EQ(Cells(*editor, 0), "aaaaaa");
    Set(".char", core::Value("q"));
    editor->OnEvent(At(gui::Event::ButtonDown, 0, 0, 0));
    EXPECT_EQ(Data(".data"), "qaaaaa;000000;");
}

TEST_F(BoardEditTest, BuiltInCodeWithOneEmptyLayer)
{
    // Built in code, the editor has one layer of 2 by 2 '0' cells, an empty key, a black
    // background and no log lines.
    gui::BoardEdit editor("e", math::Rect(0, 0, 40, 40), 2, 2);
    EXPECT_EQ(editor.GetLayerCount(), 1u);
    EXPECT_EQ(Cells(editor, 0), "0000");
    EXPECT_TRUE(editor.GetKey().empty());
    EXPECT_EQ(editor.GetBackground(), math::Color(0, 0, 0, 1));
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

} // namespace
