/*
 * Tests of building windows from XML through the WindowFactory. They cover the attributes read and
 * their defaults, the merging of handler elements, and the order of a container's on_init scripts
 * and children. Included files replace inline children, and unreadable or cyclic inclusions add
 * nothing or stop at a fixed depth or window count. The fixture's m_dir writes the files read,
 * m_script records and answers script evaluations, and the log captures load and warning lines.
 */
#include "tests/support/LostData.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Log.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/Style.h"
#include "vesk/gui/WindowFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two keys, at 0 and 100, scaling from 1 to 2.
const char* const kAnimation =
    R"(<animation><key tm="0"><scale x="1" y="1"/></key><key tm="100"><scale x="2" y="2"/></key>
       </animation>)";

class WindowXml : public test::XmlFixture
{
protected:
    core::ptr<gui::Window> Create(const std::string& text)
    {
        return gui::WindowFactory::Get().Create(Element(text));
    }

    // at() throws when no handler has that name, which fails the calling test.
    static const gui::Window::Handler& HandlerOf(const gui::Window& window, const char* name)
    {
        return window.GetHandlers().at(name);
    }
};

TEST_F(WindowXml, ReadsEveryCommonFieldInOrderBeforeOnInit)
{
    m_dir.Write("data/anim.xml", kAnimation);
    m_dir.Write("data/look.xml", "<style/>");
    m_script.On("init", [] { core::Log::Get().Write("init ran"); });
    const auto window = Create(R"(
        <clickable id="ok" visible="no" lod="2" max_lod="7" tabstop="4" x="10" y="20" w="30"
                   h="40" style="data/look.xml">
          <on_create_animation filename="data/anim.xml"/>
          <handlers><handler name="on_init" code="init"/>
                    <handler name="on_click" function="clicked"/></handlers>
        </clickable>)");

    // The animation file is loaded before the style, and both before on_init's code runs through
    // the script.
    EXPECT_THAT(TakeLog(), ElementsAre("LOAD: data/anim.xml", "Loading style data/look.xml",
                                       "LOAD: data/look.xml", "init ran"));
    EXPECT_EQ(window->GetName(), "ok");
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_EQ(window->GetMinLod(), 2u);
    EXPECT_EQ(window->GetMaxLod(), 7u);
    EXPECT_EQ(window->GetTabStop(), 4);
    // x and y give the corner, and w and h are added to it: 10 + 30 and 20 + 40.
    EXPECT_EQ(window->GetRect(), math::Rect(10, 20, 40, 60));
    EXPECT_EQ(window->GetInitialRect(), math::Rect(10, 20, 40, 60));
    // The screen rect stays empty until UpdateScreenRect is called.
    EXPECT_EQ(window->GetScreenRect(), math::Rect());
    EXPECT_FALSE(window->HasTransform());
    EXPECT_FALSE(window->IsClipping());
    ASSERT_TRUE(window->GetCreationAnimation());
    EXPECT_EQ(window->GetCreationAnimation()->GetKeys().size(), 2u);
    EXPECT_TRUE(window->GetStyle());
    EXPECT_EQ(HandlerOf(*window, "on_click").function, "clicked");
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval init"));
}

TEST_F(WindowXml, WithoutAttributesAWindowIsVisibleAtTheZeroRect)
{
    const auto window = Create(R"(<clickable/>)");
    EXPECT_EQ(window->GetName(), "");
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetRect(), math::Rect());
    EXPECT_EQ(window->GetInitialRect(), math::Rect());
    // Without attributes, the tab stop is -1 and the highest LOD is 10.
    EXPECT_EQ(window->GetTabStop(), -1);
    EXPECT_EQ(window->GetMaxLod(), 10u);
    EXPECT_FALSE(window->GetCreationAnimation());
    EXPECT_FALSE(window->GetStyle());
    EXPECT_TRUE(window->GetHandlers().empty());
}

TEST_F(WindowXml, HandlersComeFromTheFirstHandlersElementOnly)
{
    const auto window = Create(R"(
        <clickable><handlers>
          <handler name="on_click" code="first"/><handler name="on_click" code="second"/>
          <handler name="on_x" code="c" function="f"/>
          <handler name="on_w" function="f"/><handler name="on_w" code="c"/>
          <handler code="nameless"/><other name="on_y" code="o"/>
        </handlers><handlers><handler name="on_z" code="ignored"/></handlers></clickable>)");
    // A later handler with the same name replaces the earlier one's code.
    EXPECT_EQ(HandlerOf(*window, "on_click").code, "second");
    EXPECT_EQ(HandlerOf(*window, "on_x").code, "c");
    // Given both code and function in one element, code is kept and function is left empty.
    EXPECT_EQ(HandlerOf(*window, "on_x").function, "");
    EXPECT_EQ(HandlerOf(*window, "on_w").code, "c");
    // Two elements for on_w merge into one entry holding the function of one and the code of the
    // other.
    EXPECT_EQ(HandlerOf(*window, "on_w").function, "f");
    // A handler without a name, a non-handler element and the second handlers element add nothing,
    // which leaves three entries.
    EXPECT_EQ(window->GetHandlers().size(), 3u);
}

TEST_F(WindowXml, ElementTextIsOneLineWhileCdataKeepsItsLineBreaks)
{
    const auto window = Create("<clickable><handlers>"
                               "<handler name=\"on_a\">\n   puts 1\n   puts 2\n</handler>"
                               "<handler name=\"on_b\"><![CDATA[puts 1\nputs 2]]></handler>"
                               "<handler name=\"on_c\"/>"
                               "<handler name=\"on_d\" code=\"a\nb\"/>"
                               "</handlers></clickable>");
    // Line breaks and indentation in element text become single spaces, while CDATA keeps its line
    // breaks.
    EXPECT_EQ(HandlerOf(*window, "on_a").code, "puts 1 puts 2");
    EXPECT_EQ(HandlerOf(*window, "on_b").code, "puts 1\nputs 2");
    EXPECT_EQ(HandlerOf(*window, "on_c").code, "");
}

TEST_F(WindowXml, AContainerRunsItsOnInitBeforeItsChildrenAndAddsThemInDocumentOrder)
{
    const auto box = Create(R"(
        <container id="box" x="1" y="2" w="3" h="4">
          <handlers><handler name="on_init" code="init box"/></handlers>
          <on_create_animation><key tm="0"/><key tm="10"/></on_create_animation>
          <clickable id="one"><handlers><handler name="on_init" code="init one"/></handlers>
            <clickable id="inner"/></clickable>
          <unknown id="skipped"/>
          <clickable id="two"><handlers><handler name="on_init" code="init two"/></handlers>
          </clickable>
        </container>)");
    // The container's on_init runs before any child's, and the children's in document order.
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval init box", "Eval init one", "Eval init two"));
    // ChildNames lists the last added first, so the document order one, two reads back as two,
    // one.
    EXPECT_THAT(ChildNames(*box), ElementsAre("two", "one"));
    // A clickable window makes no children of its child elements.
    EXPECT_TRUE(box->FindWindow("one")->GetChildren().IsEmpty());
    EXPECT_EQ(box->GetCreationAnimation()->GetKeys().size(), 2u);
    // A container clips by default.
    EXPECT_TRUE(box->IsClipping());
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(WindowXml, ContainersReadClipAndTheElementFormKeepsVisible)
{
    EXPECT_FALSE(Create(R"(<container clip="0"/>)")->IsClipping());
    // Neither "0" nor "maybe" turns clipping on.
    EXPECT_FALSE(Create(R"(<container clip="maybe"/>)")->IsClipping());
    EXPECT_FALSE(Create(R"(<container visible="0"/>)")->IsVisible());
    // The node form is visible and clipping whatever the element says.
    const gui::Container node(static_cast<const TiXmlNode*>(
        Element(R"(<container id="n" visible="0" clip="0"><clickable id="c"/></container>)")));
    EXPECT_TRUE(node.IsVisible());
    EXPECT_TRUE(node.IsClipping());
    EXPECT_EQ(node.GetName(), "n");
    EXPECT_TRUE(node.FindWindow("c"));
}

TEST_F(WindowXml, AnIncludedFileReplacesTheInlineChildren)
{
    m_dir.Write("data/gui/part.xml",
                R"(<gui x="5"><handlers/><clickable id="a"/><clickable id="b"/></gui>)");
    const auto box =
        Create(R"(<container filename="data/gui/part.xml"><clickable id="inline"/></container>)");
    // The included file's two children replace the inline one, and the x on its gui root does not
    // change the container's rect.
    EXPECT_THAT(ChildNames(*box), ElementsAre("b", "a"));
    EXPECT_EQ(box->GetRect(), math::Rect());
}

TEST_F(WindowXml, AnIncludedFileIsReadAgainForEveryInclusion)
{
    m_dir.Write("part.xml", R"(<gui><clickable id="a"/></gui>)");
    Create(R"(<container filename="part.xml"/>)");
    Create(R"(<container filename="part.xml"/>)");
    // Each inclusion loads the file again, so two containers mean two loads.
    EXPECT_THAT(TakeLog(), ElementsAre("LOAD: part.xml", "LOAD: part.xml"));
}

struct IncludeCase
{
    const char* what;
    // nullptr leaves no inc.xml in the fixture's directory.
    const char* file; // the text of "inc.xml"; nullptr: no such file
    std::vector<std::string> log;
    std::vector<std::string> lost; // reported as required data lost
};

class WindowXmlInclude : public WindowXml, public ::testing::WithParamInterface<IncludeCase>
{
};

TEST_P(WindowXmlInclude, AddsNothing)
{
    const IncludeCase& c = GetParam();
    if (c.file)
        m_dir.Write("inc.xml", c.file);
    const test::LostData lost;
    // In every row the inline clickable is dropped and no child is added.
    const auto box = Create(R"(<container filename="inc.xml"><clickable/></container>)");
    EXPECT_TRUE(box->GetChildren().IsEmpty()) << c.what;
    EXPECT_EQ(TakeLog(), c.log) << c.what;
    EXPECT_EQ(lost.Names(), c.lost) << c.what;
}

// Builds TinyXML's own error text for the same input, so the expected log line follows the
// parser's wording.
std::string ParserMessage(const char* text)
{
    TiXmlDocument document("gui");
    document.Parse(text);
    return document.ErrorDesc();
}

// The missing, malformed and non-gui files are reported as lost data, while an empty gui root adds
// nothing without being lost.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowXmlInclude,
    ::testing::Values(
        IncludeCase{"missing", nullptr, {"LOAD: inc.xml"}, {"inc.xml"}},
        IncludeCase{"malformed",
                    "<gui><clickable></gui>",
                    {"LOAD: inc.xml",
                     "Error loading gui: gui : " + ParserMessage("<gui><clickable></gui>")},
                    {"inc.xml"}},
        IncludeCase{"no gui root", "<screen><clickable/></screen>", {"LOAD: inc.xml"}, {"inc.xml"}},
        IncludeCase{"empty gui", "<gui/>", {"LOAD: inc.xml"}, {}}));

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Counts every descendant, without the window itself.
int CountWindows(const gui::Window& window)
{
    int count = 0;
    for (const auto& child : window.GetChildren().Windows())
        count += 1 + CountWindows(*child);
    return count;
}

struct CycleCase
{
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;
    int windows;
    // Most rows expect one warning.
    int warnings = 1;
};

class WindowXmlCycle : public WindowXml, public ::testing::WithParamInterface<CycleCase>
{
};

TEST_P(WindowXmlCycle, StopsAtAFixedDepthOrWindowCountWithOneWarningEach)
{
    for (const auto& [name, text] : GetParam().files)
        m_dir.Write(name, text);
    const auto box = Create(R"(<container filename="a.xml"/>)");
    EXPECT_EQ(CountWindows(*box), GetParam().windows) << GetParam().what;
    int warnings = 0;
    for (const std::string& line : m_log.Lines())
        warnings += line.compare(0, 9, "Warning: ") == 0;
    EXPECT_EQ(warnings, GetParam().warnings) << GetParam().what;
}

// Each row pins the number of windows built and the warnings logged when a file includes itself or
// another file in a cycle.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowXmlCycle,
    ::testing::Values(
        // Eight levels of inclusion, each adding a clickable and the container of the next.
        CycleCase{
            "itself", {{"a.xml", R"(<gui><clickable/><container filename="a.xml"/></gui>)"}}, 16},
        CycleCase{"itself through its root", {{"a.xml", R"(<gui filename="a.xml"/>)"}}, 0},
        CycleCase{"through another file",
                  {{"a.xml", R"(<gui><container filename="b.xml"/></gui>)"},
                   {"b.xml", R"(<gui><container filename="a.xml"/></gui>)"}},
                  8},
        // Two inclusions per level: 2 + 4 + ... + 256 containers.
        CycleCase{
            "itself twice",
            {{"a.xml", R"(<gui><container filename="a.xml"/><container filename="a.xml"/></gui>)"}},
            510},
        // Ten per level would make 10 + 100 + ... windows: the load stops at its most windows.
        CycleCase{"itself ten times",
                  {{"a.xml", "<gui>" + Repeat(R"(<container filename="a.xml"/>)", 10) + "</gui>"}},
                  10000,
                  2}));

TEST_F(WindowXml, AnAnimationFileThatCannotBeOpenedLeavesAUsableWindowWithoutAnimation)
{
    const auto window = Create(R"(
        <clickable w="10" h="10"><on_create_animation filename="none.xml"/></clickable>)");
    // The unreadable animation file leaves no animation, and drawing applies no colour override.
    EXPECT_FALSE(window->GetCreationAnimation());
    window->Draw();
    EXPECT_EQ(m_render.Count("SetColorOverride"), 0);
}

} // namespace
