/*
 * Tests EditBox through a root fixture with a simulated mouse, keyboard, clock and frames. Typed
 * characters append bytes to the text. Each change writes the bound key "name" and then "$", and
 * only after both writes does the on_change function run; KeyWatch observers and the script log
 * capture that order in one journal. Other tests cover refusals when the box is full or a letter
 * is unknown, backspace and Enter, and how focus is taken by a press, the focused attribute, Tab
 * and the destructor. The rest cover the 300 ms caret blink, where the caret and label are placed
 * for each alignment, and scrolling when the text is wider than the field.
 */
#include "vesk/gui/EditBox.h"

#include "tests/support/FixedFont.h"
#include "tests/vesk/gui/RootFixture.h"
#include "vesk/core/Context.h"
#include "vesk/core/Observer.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "key=value" into a journal at every write of its key.
class KeyWatch final : public core::Observer
{
public:
    // Registers this object's address with the context for its key; the destructor removes that
    // registration, and copying is deleted because the registration belongs to this one address.
    KeyWatch(std::string key, std::vector<std::string>& journal)
        : m_key(std::move(key)), m_journal(journal)
    {
        core::Context::Get().AddObserver(m_key, this);
    }
    ~KeyWatch() { core::Context::Get().RemoveObserver(m_key, this); }
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;

    void OnChanged() override
    {
        // Reads the value when notified, so the journal shows the key's value after the write.
        m_journal.push_back(m_key + "=" + core::Context::Get().Get(m_key).AsString());
    }

private:
    std::string m_key;
    // A reference: the journal must outlive the watch, which the fixture ensures by declaring
    // m_journal before both watches.
    std::vector<std::string>& m_journal;
};

// Edit boxes of the fixed font "fixed" (10 wide, 20 high per character) bound to "name", with
// "on_change" calling the function "changed", "on_enter" running "entered", "on_full" running
// "full" and "on_unknown" running "unknown"; the writes of "name" and "$" and the runs of
// "changed" go into one journal.
class EditBoxTest : public test::RootFixture
{
protected:
    EditBoxTest()
    {
        // on_change names a function rather than code, so the script log shows "Call changed text
        // ...", and this callback adds "on_change" to the shared journal.
        m_script.On("changed", [this] { m_journal.push_back("on_change"); });
    }

    core::ptr<gui::EditBox> Make(const std::string& attributes)
    {
        // Built directly rather than through the factory; the font, key and handlers are the same
        // for every test.
        return core::make_ptr<gui::EditBox>(
            Element(R"(<editbox font="fixed" value_key="name" )" + attributes +
                    R"(><handlers><handler name="on_change" function="changed"/>)"
                    R"(<handler name="on_enter" code="entered"/>)"
                    R"(<handler name="on_full" code="full"/>)"
                    R"(<handler name="on_unknown" code="unknown"/></handlers></editbox>)"));
    }

    static void Type(gui::Window& box, const std::string& text)
    {
        // One Char event per byte of text.
        for (const char c : text)
            box.OnEvent(gui::Event(gui::Event::Char, c));
    }

    static void Key(gui::Window& box, int32_t key)
    {
        box.OnEvent(gui::Event(gui::Event::KeyDown, key));
    }

    static std::string Name() { return core::Context::Get().Get("name").AsString(); }

    // Installs the font the boxes name; it is declared before the watches, and m_journal is
    // declared before them too.
    core::ptr<test::FixedFont> m_font = test::FixedFont::Install("fixed");
    std::vector<std::string> m_journal;
    KeyWatch m_nameWatch{"name", m_journal};
    KeyWatch m_dollarWatch{"$", m_journal};
};

TEST_F(EditBoxTest, EachCharacterWritesTheKeyThenDollarThenRunsOnChange)
{
    // Binding writes the key once at construction, empty.
    const auto box = Make("");
    // Binding created the key.
    EXPECT_THAT(m_journal, ElementsAre("name="));
    m_journal.clear();
    Type(*box, "abc");
    // Per character: the key, then "$", then on_change, each showing the whole text so far.
    EXPECT_THAT(m_journal, ElementsAre("name=a", "$=a", "on_change", "name=ab", "$=ab", "on_change",
                                       "name=abc", "$=abc", "on_change"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed text a", "Call changed text ab",
                                             "Call changed text abc"));
    EXPECT_EQ(core::Context::Get().Get("$").GetType(), core::Value::STRING);
}

TEST_F(EditBoxTest, CharactersAreAppendedAsTheyCome)
{
    const auto box = Make("");
    // A space, a control byte and a byte above 0x7f are all kept as they come.
    Type(*box, std::string("a b\x01\xe9", 5));
    EXPECT_EQ(Name(), std::string("a b\x01\xe9", 5));
}

TEST_F(EditBoxTest, AFullBoxRefusesFurtherCharactersAndSaysSo)
{
    // Already full: three bytes against max_size 3.
    const auto box = Make(R"(max_size="3" text="abc")");
    m_journal.clear();
    Type(*box, "d");
    // A refused character writes nothing, and on_change does not run.
    EXPECT_THAT(m_journal, IsEmpty());
    EXPECT_THAT(m_script.Log(), ElementsAre("Eval full"));
    EXPECT_EQ(Name(), "abc");
    // Its caret stays lit in the warning colour through the blink's off phase.
    Root().SetFocus(box.Get());
    box->Draw();
    EXPECT_EQ(m_render.Last("FillRect").color,
              math::Color(0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1.0f));
    // max_size 0, an unreadable value or no attribute all mean no limit, so a seventh byte is
    // accepted.
    for (const char* noLimit : {R"(max_size="0")", R"(max_size="x")", ""})
    {
        const auto open = Make(std::string(noLimit) + R"( text="abcdef")");
        Type(*open, "g");
        EXPECT_EQ(Name(), "abcdefg") << noLimit;
    }
}

// The code page's mark for a letter it had no byte for is no character of the text.
TEST_F(EditBoxTest, ALetterTheCodePageLacksIsRefusedAndSaysSo)
{
    // Not full: two bytes against max_size 3.
    const auto box = Make(R"(max_size="3" text="ab")");
    m_journal.clear();
    Type(*box, "\x1a");
    EXPECT_THAT(m_journal, IsEmpty());
    EXPECT_THAT(m_script.Log(), ElementsAre("Eval unknown"));
    EXPECT_EQ(Name(), "ab");
    // "c" fills the box (2 + 1 = 3), so the following unknown mark runs on_full rather than
    // on_unknown.
    Type(*box, "c\x1a");
    EXPECT_EQ(Name(), "abc");
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval unknown", "Call changed text abc", "Eval full"))
        << "a full box says that first";
}

// Key 8 removes one byte and logs the text before and after, then writes and runs on_change as
// typing does.
TEST_F(EditBoxTest, BackspaceLogsAndRemovesTheLastByte)
{
    const auto box = Make(R"(text="abc")");
    m_journal.clear();
    m_log.Clear();
    Key(*box, 8);
    EXPECT_THAT(TakeLog(), ElementsAre("EditBox::Keydown abc (3)", "EditBox::Keydown ABs ab (2)"));
    EXPECT_THAT(m_journal, ElementsAre("name=ab", "$=ab", "on_change"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed text ab"));

    const auto empty = Make(R"(text="")");
    m_journal.clear();
    m_script.Clear();
    Key(*empty, 8);
    // On an empty box only the first log line appears; nothing is written and no handler runs.
    EXPECT_THAT(TakeLog(), ElementsAre("EditBox::Keydown  (0)"));
    EXPECT_THAT(m_journal, IsEmpty());
    EXPECT_THAT(m_script.Runs(), IsEmpty());
}

TEST_F(EditBoxTest, EnterFiresOnEnterAloneAndOtherKeysNothing)
{
    const auto box = Make(R"(text="abc")");
    m_journal.clear();
    m_script.Clear();
    // Key 13 runs on_enter alone; key 65 and a KeyUp of 8 do nothing, and no key is written.
    Key(*box, 13);
    Key(*box, 65);
    box->OnEvent(gui::Event(gui::Event::KeyUp, 8));
    EXPECT_THAT(m_script.Log(), ElementsAre("Eval entered"));
    EXPECT_THAT(m_journal, IsEmpty());
}

TEST_F(EditBoxTest, APressOfAnyButtonOrFocusedTakesTheFocus)
{
    for (const int32_t button : {0, 1, 2})
    {
        const auto box = Make("");
        box->OnEvent(gui::Event(gui::Event::Enter));
        // A release alone does not take the focus.
        box->OnEvent(gui::Event(gui::Event::ButtonUp, button, math::Vec2()));
        EXPECT_FALSE(Root().HasFocus(box.Get()));
        // A press of any of the buttons 0, 1 or 2 does.
        box->OnEvent(gui::Event(gui::Event::ButtonDown, button, math::Vec2()));
        EXPECT_TRUE(Root().HasFocus(box.Get())) << "button " << button;
    }
    EXPECT_TRUE(Root().HasFocus(Make(R"(focused="yes")").Get()));
    // focused="no" leaves the box without focus.
    EXPECT_FALSE(Root().HasFocus(Make(R"(focused="no")").Get()));
    EXPECT_TRUE(Make("")->IsEnabled());
}

TEST_F(EditBoxTest, AFocusedBoxOnAScreenTakesTypedTextFromTheFirstFrame)
{
    Load("screen.xml",
         R"(<gui><editbox id="e" font="fixed" value_key="name" focused="true"/></gui>)");
    // Typed before the first frame, yet the text arrives in that frame.
    m_keyboard.Type("hi");
    Frame();
    EXPECT_EQ(Name(), "hi");
}

TEST_F(EditBoxTest, AClickThroughTheRootTakesTheFocusAndKeepsIt)
{
    Load("screen.xml", R"(<gui><editbox id="e" font="fixed" value_key="name" x="100" y="100" )"
                       R"(w="200" h="30"/></gui>)");
    m_mouse.MoveTo(150, 110);
    Frame();
    m_mouse.Press(1);
    Frame();
    m_mouse.Release(1);
    // A press far outside the box with another button does not take the focus away.
    m_mouse.MoveTo(600, 500);
    m_mouse.Press(0);
    Frame();
    m_keyboard.Type("x");
    Frame();
    EXPECT_EQ(Name(), "x");
}

TEST_F(EditBoxTest, TheBoxTakesClicksAllOverItsFieldWhateverItsText)
{
    Load("screen.xml", R"(<gui><editbox id="e" font="fixed" value_key="name" x="100" y="100" )"
                       R"(w="200" h="30"/></gui>)");
    // The field runs from (100, 100) to (300, 130).
    gui::Window& box = *Root().FindWindow("e");
    // Drawn with two letters (20 wide), then emptied, as a name added from the box leaves it.
    for (const char* text : {"ab", ""})
    {
        core::Context::Get().Set("name", core::Value(std::string(text)));
        Root().Draw();
        // The rect stays the whole field whether the text is 20 wide or empty.
        EXPECT_EQ(box.GetRect(), math::Rect(100.0f, 100.0f, 300.0f, 130.0f)) << text;
    }
    Root().RemoveFocus(&box);
    // (280, 125) is inside the field but far right of any letters.
    m_mouse.MoveTo(280, 125);
    m_mouse.Press(0);
    Frame();
    EXPECT_TRUE(Root().HasFocus(&box)) << "a click far right of where the letters were";
    // The label still begins at the field's left.
    core::Context::Get().Set("name", core::Value(std::string("ab")));
    m_render.ClearCalls();
    Root().Draw();
    // The label is drawn translated to the field's top-left corner.
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").state.world,
              math::Matrix4::Translation(100.0f, 100.0f, 0.0f));
}

TEST_F(EditBoxTest, TabGivesTheKeyboardToABoxItReachesAndTakesItAway)
{
    // The box is stop 1 and the probe stop 2, so each Tab moves the focus to the other.
    Load("screen.xml", R"(<gui><editbox id="e" font="fixed" value_key="name" focused="true"
                                   tabstop="1" x="0" y="0" w="100" h="20"/>
                          <probe id="ok" tabstop="2" x="0" y="100" w="100" h="20"/></gui>)");
    const gui::Window* box = Root().FindWindow("e").Get();
    EXPECT_TRUE(Root().HasFocus(box)) << "the screen's first stop";
    Tap(9);
    EXPECT_FALSE(Root().HasFocus(box)) << "on OK, Space and Enter press it";
    Tap(9);
    EXPECT_TRUE(Root().HasFocus(box));
    Tap(9);
    EXPECT_FALSE(Root().HasFocus(box));
}

TEST_F(EditBoxTest, TheDestructorLeavesTheFocusList)
{
    auto box = Make(R"(focused="1")");
    const gui::Window* address = box.Get();
    // Destroying the box must remove it from the focus list.
    box.Reset();
    EXPECT_FALSE(Root().HasFocus(address));
    // A stale entry would be used here.
    m_keyboard.Type("x");
    Frame();
    // Typing afterwards reaches no box, so "name" keeps the empty value the binding gave it.
    EXPECT_EQ(Name(), "");
}

TEST_F(EditBoxTest, TheCaretBlinksEvery300MillisecondsOfSystemTime)
{
    const auto box = Make("");
    std::vector<bool> phases;
    // Cumulative times 299, 300, 599, 600 and 1050 ms: off before 300, on from 300 to 599, off
    // from 600, and on again at 1050.
    for (const uint32_t step : {299u, 1u, 299u, 1u, 450u})
    {
        m_clock.Advance(step);
        box->Update();
        phases.push_back(box->IsCaretOn());
    }
    EXPECT_THAT(phases, ElementsAre(false, true, true, false, true));
}

struct CaretCase
{
    const char* attributes;
    // translationX is the world translation for the caret's draw; caretLeft is the caret's left
    // edge in that space.
    float translationX;
    float caretLeft;
};

class EditBoxCaret : public EditBoxTest, public ::testing::WithParamInterface<CaretCase>
{
};

TEST_P(EditBoxCaret, StandsAfterTheLabel)
{
    // size="16" makes the caret 16 high; the caret is 4 wide, and color gives its colour.
    const auto box =
        Make(std::string(R"(x="400" y="50" w="100" h="30" size="16" color="ff0000" )") +
             GetParam().attributes);
    Root().SetFocus(box.Get());
    // Moves into the blink's on phase so the caret is drawn.
    m_clock.Advance(300);
    box->Update();
    m_render.ClearCalls();
    box->Draw();
    const test::RenderCall& caret = m_render.Last("FillRect");
    EXPECT_EQ(caret.state.world, math::Matrix4::Translation(GetParam().translationX, 50.0f, 0.0f));
    EXPECT_EQ(caret.rect,
              math::Rect(GetParam().caretLeft, 0.0f, GetParam().caretLeft + 4.0f, 16.0f));
    EXPECT_EQ(caret.color, math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The world matrix is restored to identity after the draw.
    EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
}

// With the text "abc" (30 wide) the caret stands 2 units after it, clear of the last letter's
// ink, all within the field from 400 to 500: the text starts at its left, ends with the caret at
// its right, or is centred in it; an empty centred box puts the caret at the field's middle.
INSTANTIATE_TEST_SUITE_P(Aligns, EditBoxCaret,
                         ::testing::Values(CaretCase{R"(text="abc")", 400.0f, 32.0f},
                                           CaretCase{R"(text="abc" align="right")", 464.0f, 32.0f},
                                           CaretCase{R"(text="abc" align="center")", 435.0f, 32.0f},
                                           CaretCase{R"(align="center")", 450.0f, 0.0f},
                                           CaretCase{R"(align="right")", 496.0f, 0.0f}));

// Where a box drew its text and its caret on the screen, and the clip each was drawn under.
struct Drawn
{
    // Screen x of the text's start and end and of the caret's two edges.
    float textLeft, textRight, caretLeft, caretRight;
    bool textClipped, caretClipped;
    // The clip rect each one was drawn under.
    math::Rect textClip, caretClip;
};

Drawn DrawnBy(gui::EditBox& box, test::RecordingRender& render)
{
    render.ClearCalls();
    box.Draw();
    const test::RenderCall& text = render.Last("DrawVertexBuffer");
    const test::RenderCall& caret = render.Last("FillRect");
    // The text's start is where its world matrix sends the origin; its end adds the label width.
    const float left = text.state.world.TransformPoint2(math::Vec2()).x;
    return {left,
            left + box.GetLabelWidth(),
            caret.state.world.TransformPoint2(math::Vec2(caret.rect.left, 0.0f)).x,
            caret.state.world.TransformPoint2(math::Vec2(caret.rect.right, 0.0f)).x,
            text.state.clipEnabled,
            caret.state.clipEnabled,
            text.state.clipRect,
            caret.state.clipRect};
}

// Sixteen letters (160 wide) in a field 100 wide, from 100 to 200: whatever the alignment the
// text scrolls left so that its end and the lit caret stay inside, its start cut at the field's
// edge; taking letters back scrolls it back into its place.
TEST_F(EditBoxTest, ANameWiderThanItsFieldScrollsToKeepItsEndAndTheCaretInside)
{
    const struct
    {
        const char* align;
        float shortLeft; // where four letters (40 wide) start
    } cases[] = {{"left", 100.0f}, {"right", 154.0f}, {"center", 130.0f}};
    const math::Rect field(100.0f, 50.0f, 200.0f, 70.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.align);
        // max_size="16" lets sixteen letters fill the box, which keeps the caret lit.
        const auto box = Make(std::string(R"(x="100" y="50" w="100" h="20" max_size="16" )") +
                              "align=\"" + c.align + "\"");
        Root().SetFocus(box.Get());
        Type(*box, std::string(16, 'W'));
        ASSERT_TRUE(box->IsFull()) << "the caret is lit";
        Drawn drawn = DrawnBy(*box, m_render);
        EXPECT_LT(drawn.textLeft, field.left) << "the start is scrolled out";
        EXPECT_TRUE(drawn.textClipped);
        EXPECT_EQ(drawn.textClip, field);
        EXPECT_LE(drawn.textRight, drawn.caretLeft);
        // The caret ends exactly at the field's right edge, 200.
        EXPECT_EQ(drawn.caretRight, field.right);
        EXPECT_TRUE(drawn.caretClipped);
        EXPECT_EQ(drawn.caretClip, field);
        // Twelve backspaces leave four letters, 40 wide.
        for (int i = 0; i < 12; ++i)
            Key(*box, 8);
        // The box is no longer full, so the clock must reach the on phase for the caret to be lit.
        m_clock.Advance(300);
        box->Update();
        ASSERT_TRUE(box->IsCaretOn());
        drawn = DrawnBy(*box, m_render);
        // Left: 100. Right: 200 - 4 - 2 - 40 = 154. Centred: (100 - 40) / 2 = 30, giving 130.
        EXPECT_EQ(drawn.textLeft, c.shortLeft);
        EXPECT_LE(drawn.caretRight, field.right);
    }
}

TEST_F(EditBoxTest, TheCaretIsDrawnOnlyInItsOnPhaseWithTheFocus)
{
    const auto box = Make(R"(text="abc")");
    m_clock.Advance(300);
    box->Update();
    box->Draw();
    // No focus: no caret, even in the on phase.
    EXPECT_EQ(m_render.Count("FillRect"), 0);
    Root().SetFocus(box.Get());
    box->Draw();
    // Calls are not cleared between draws, so counts accumulate.
    EXPECT_EQ(m_render.Count("FillRect"), 1);
    m_clock.Advance(300);
    box->Update();
    box->Draw();
    // At 600 ms the blink is off, so this draw adds no FillRect and the count stays 1.
    EXPECT_EQ(m_render.Count("FillRect"), 1);
}

TEST_F(EditBoxTest, RegisteredAsEditAndEditbox)
{
    // The factory knows the same window under both element names.
    EXPECT_TRUE(gui::WindowFactory::Get().IsRegistered("edit"));
    EXPECT_TRUE(gui::WindowFactory::Get().IsRegistered("editbox"));
}

} // namespace
