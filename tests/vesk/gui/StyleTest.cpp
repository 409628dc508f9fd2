/*
 * Checks how gui::Style reads a <style> element and how styles are loaded from files through
 * WindowFactory and StyleLibrary. Read wraps the given children in a <style> root and parses them.
 * The element tests cover how base values fill the state variants, which parts stay empty, how
 * rectangles are computed, exact and repeated element names, and missing attributes. The file
 * tests check three things: windows naming one file share one Style, and a missing, malformed or
 * non-style file is logged and recorded as lost only once. CountLines lets a test count log lines
 * by prefix.
 */
#include "vesk/gui/Style.h"

#include "tests/support/LostData.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/Tile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using ::testing::ElementsAre;

// The tests show that the hex value "ff0000" reads as kRed, with alpha 1.
const math::Color kRed{1, 0, 0, 1};
const math::Color kGreen{0, 1, 0, 1};

class Styles : public test::XmlFixture
{
protected:
    // Only the style's children are passed in, so a test cannot set attributes on the root this
    // way; the test on names builds its own root instead.
    gui::Style Read(const std::string& children)
    {
        return gui::Style(Element("<style>" + children + "</style>"));
    }

    // compare(0, prefix.size(), prefix) is zero only when the line begins with the prefix, so a
    // line shorter than the prefix never counts.
    int CountLines(const std::string& prefix) const
    {
        const auto& lines = m_log.Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(),
            [&](const auto& line) { return line.compare(0, prefix.size(), prefix) == 0; }));
    }
};

// When only the base element is given, each of the three state variants takes the base value.
TEST_F(Styles, TextColorAloneGivesAllFourStates)
{
    const gui::Style style = Read(R"(<text_color value="ff0000"/>)");
    EXPECT_EQ(style.text_color, kRed);
    EXPECT_EQ(style.text_color_active, kRed);
    EXPECT_EQ(style.text_color_pressed, kRed);
    EXPECT_EQ(style.text_color_disabled, kRed);
}

// The order of elements does not matter. A variant keeps its own value even when it comes before
// the base, and the variants without their own element copy the base: text_adjust (1,2) fills
// active and disabled but not pressed (3,4).
TEST_F(Styles, AVariantKeepsItsOwnValueWhereverItStands)
{
    const gui::Style style = Read(R"(<text_color_active value="00ff00"/><text_color value="ff0000"/>
                <text_adjust_pressed x="3" y="4"/><text_adjust x="1" y="2"/>)");
    EXPECT_EQ(style.text_color_active, kGreen);
    EXPECT_EQ(style.text_color_pressed, kRed);
    EXPECT_EQ(style.text_color_disabled, kRed);
    EXPECT_EQ(style.text_adjust_pressed, math::Vec2(3, 4));
    EXPECT_EQ(style.text_adjust_active, math::Vec2(1, 2));
    EXPECT_EQ(style.text_adjust_disabled, math::Vec2(1, 2));
}

// A tile variant is never filled from the base tile, and the same goes for shadow; each stays a
// null pointer unless its own element is present.
TEST_F(Styles, TileVariantsStayEmptyWithoutTheirElements)
{
    const gui::Style style = Read(R"(<tile color="ff0000"/>)");
    ASSERT_TRUE(style.tile);
    EXPECT_EQ(style.tile->m_color, kRed);
    EXPECT_FALSE(style.tile_active);
    EXPECT_FALSE(style.tile_pressed);
    EXPECT_FALSE(style.tile_disabled);
    EXPECT_FALSE(style.shadow);
}

// A rectangle is stored as left, top, right, bottom, and x and y default to 0. So back x=1 y=2
// w=40 h=8 gives (1,2,41,10), and key w=16 h=24 gives (0,0,16,24). The nested rect x=0 y=0.5 w=1
// h=0.5 becomes the tile's uv (0,0.5,1,1). A slider part with no element has no tile and an empty
// rectangle.
TEST_F(Styles, SliderPartsKeepTheirRectanglesAndTheCheckMarkIsATile)
{
    const gui::Style style = Read(R"(<key w="16" h="24" color="ff0000"/><checkmark color="00ff00"/>
                                     <back x="1" y="2" w="40" h="8"><rect x="0" y="0.5" w="1" h="0.5"/></back>)");
    ASSERT_TRUE(style.key.tile && style.back.tile && style.checkmark);
    EXPECT_EQ(style.key.rect, math::Rect(0, 0, 16, 24));
    EXPECT_EQ(style.key.tile->m_color, kRed);
    EXPECT_EQ(style.back.rect, math::Rect(1, 2, 41, 10));
    EXPECT_EQ(style.back.tile->m_uv, math::Rect(0, 0.5f, 1, 1));
    EXPECT_EQ(style.checkmark->m_color, kGreen);
    EXPECT_FALSE(style.front.tile) << "no front element";
    EXPECT_EQ(style.front.rect, math::Rect());
}

// Without size, adjust or text_color elements the defaults are zero vectors, 0 for switch_time2
// and a default Color. A bare <tile/> is enough to make a style.
TEST_F(Styles, WithoutSizeOrAdjustEveryVectorIsZero)
{
    const gui::Style style = Read(R"(<tile/><switch_time1 value="250"/>)");
    for (const math::Vec2& v : {style.size, style.text_adjust, style.text_adjust_active,
                                style.text_adjust_pressed, style.text_adjust_disabled})
        EXPECT_EQ(v, math::Vec2::Zero);
    EXPECT_EQ(style.switch_time1, 250u);
    EXPECT_EQ(style.switch_time2, 0u);
    EXPECT_EQ(style.text_color, math::Color());
}

// The size attribute on the root is ignored and "Tile" with a capital letter does not count as a
// tile. Of the two tile elements, the red one comes last and is the one kept. A <shadow/> with no
// attributes still creates the shadow.
TEST_F(Styles, NamesAreExactAndTheLastOfANameWins)
{
    const gui::Style style =
        gui::Style(Element(R"(<style size="9"><Tile color="00ff00"/><size x="4" y="5"/>
                              <tile color="00ff00"/><tile color="ff0000"/><shadow/></style>)"));
    ASSERT_TRUE(style.tile);
    EXPECT_EQ(style.tile->m_color, kRed);
    EXPECT_EQ(style.size, math::Vec2(4, 5));
    EXPECT_TRUE(style.shadow);
}

// A text_color_active element without a value attribute behaves as if absent, so it still takes
// the base red. switch_time1 stays 0 and a nameless text_font has no block, while the elements
// after them load normally.
TEST_F(Styles, AnElementWithoutItsAttributeKeepsTheDefaultAndTheRestLoads)
{
    const gui::Style style =
        Read(R"(<text_color_active/><text_color value="ff0000"/><switch_time1/><text_font/>
                <switch_time2 value="5"/><text_color_pressed value="00ff00"/>)");
    EXPECT_EQ(style.text_color, kRed);
    EXPECT_EQ(style.text_color_active, kRed);
    EXPECT_EQ(style.text_color_pressed, kGreen);
    EXPECT_EQ(style.switch_time1, 0u);
    EXPECT_FALSE(style.text_font.HasBlock());
    EXPECT_EQ(style.switch_time2, 5u);
}

// The font is looked up in the FontCache singleton by its name attribute. Even for a name like
// "none.txt" an entry is created, and the style holds that same entry.
TEST_F(Styles, TheFontComesFromTheFontCache)
{
    const gui::Style style = Read(R"(<text_font name="none.txt"/>)");
    EXPECT_TRUE(render::FontCache::Get().Contains("none.txt"));
    EXPECT_EQ(style.text_font, render::FontCache::Get().Get("none.txt"));
}

// The file is written into the fixture's directory m_dir. Both windows get the same Style pointer,
// and "Loading style " appears in the log once, which shows that the second window reused the
// record.
TEST_F(Styles, WindowsNamingOneFileShareOneRecordLoadedOnce)
{
    m_dir.Write("data/gui/button.xml", R"(<style><text_color value="ff0000"/></style>)");
    const auto factory = [&]
    {
        return gui::WindowFactory::Get().Create(
            Element(R"(<clickable style="data/gui/button.xml"/>)"));
    };
    const auto first = factory();
    const auto second = factory();
    ASSERT_TRUE(first->GetStyle());
    EXPECT_EQ(first->GetStyle(), second->GetStyle());
    EXPECT_EQ(first->GetStyle()->text_color, kRed);
    EXPECT_EQ(CountLines("Loading style "), 1);
    EXPECT_TRUE(m_log.Contains("Loading style data/gui/button.xml"));
}

// LostData collects the names of files that failed to load. The second window does not search
// again: the log holds one "Loading style" line and one "LOAD:" line, and both windows have no
// style.
TEST_F(Styles, AMissingFileIsLookedForOnce)
{
    const test::LostData lost;
    const auto first = gui::WindowFactory::Get().Create(Element(R"(<clickable style="no.xml"/>)"));
    const auto second = gui::WindowFactory::Get().Create(Element(R"(<clickable style="no.xml"/>)"));
    EXPECT_FALSE(first->GetStyle());
    EXPECT_FALSE(second->GetStyle());
    EXPECT_THAT(TakeLog(), ElementsAre("Loading style no.xml", "LOAD: no.xml"));
    EXPECT_THAT(lost.Names(), ElementsAre("no.xml"));
}

// The expected message is built by parsing the same text with TinyXML, so the test follows the
// parser's own wording. The second Get adds no log lines and returns no style again, which shows
// that the failure is remembered.
TEST_F(Styles, AMalformedFileLogsTheParsersOwnMessage)
{
    const std::string text = "<style><tile></style>";
    m_dir.Write("broken.xml", text);
    TiXmlDocument expected("broken.xml");
    expected.Parse(text.c_str());
    ASSERT_TRUE(expected.Error());

    const test::LostData lost;
    EXPECT_FALSE(gui::StyleLibrary::Get().Get("broken.xml"));
    EXPECT_FALSE(gui::StyleLibrary::Get().Get("broken.xml"));
    EXPECT_THAT(TakeLog(), ElementsAre("Loading style broken.xml", "LOAD: broken.xml",
                                       "Error loading style: broken.xml : " +
                                           std::string(expected.ErrorDesc())));
    EXPECT_THAT(lost.Names(), ElementsAre("broken.xml"));
}

// A file whose root is <gui> instead of <style> gives no style and no error line, and it is still
// recorded as lost.
TEST_F(Styles, AFileWithoutAStyleRootGivesNothingAndSaysNothingMore)
{
    m_dir.Write("other.xml", R"(<gui><text_color value="ff0000"/></gui>)");
    const test::LostData lost;
    EXPECT_FALSE(gui::StyleLibrary::Get().Get("other.xml"));
    EXPECT_THAT(TakeLog(), ElementsAre("Loading style other.xml", "LOAD: other.xml"));
    EXPECT_THAT(lost.Names(), ElementsAre("other.xml"));
}

} // namespace
