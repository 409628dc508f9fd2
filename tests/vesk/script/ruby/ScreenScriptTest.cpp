/*
 * Drives whole screens loaded from XML through the root window, one frame at a time, with a
 * scripted mouse and keyboard. The XML handlers are Ruby code or the names of Ruby functions. The
 * fixture observes the context key "screen" and records each value written to it. Names lists the
 * root's children in order and marks hidden ones, which shows what gui_push, gui_pop, gui_load_nc
 * and gui_clear did.
 */
#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/ruby/RubyTest.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RootWindow.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The key code of Escape; the log shows it as "KEYDOWN 27".
const int kEscape = 27;

// Screens with Ruby handlers, driven through the root window by a scripted mouse and keyboard.
// Every value the scripts write to the context key "screen" is recorded.
class ScreenScripts : public test::RubyTest, private core::Observer
{
protected:
    // The observer is registered here and removed in the destructor, so the context never calls
    // back a destroyed fixture.
    ScreenScripts() { core::Context::Get().AddObserver("screen", this); }
    ~ScreenScripts() override { core::Context::Get().RemoveObserver("screen", this); }

    static gui::RootWindow& Root() { return gui::RootWindow::Get(); }

    void Frame() { Root().Update(); }

    void Click(int x, int y)
    {
        // Each step is followed by a frame, so the root sees the move, the press and the release
        // as separate updates.
        m_mouse.MoveTo(x, y);
        Frame();
        m_mouse.Press(0);
        Frame();
        m_mouse.Release(0);
        Frame();
    }

    void Tap(int key)
    {
        // Press and release get a frame each, so the key-down is seen on its own update.
        m_keyboard.Press(key);
        Frame();
        m_keyboard.Release(key);
        Frame();
    }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const core::ptr<gui::Window>& window : Root().GetChildren().Windows())
            names.push_back(window->GetName() + (window->IsVisible() ? "" : " (hidden)"));
        return names;
    }

    std::vector<std::string> m_screens;
    test::ScriptedMouse m_mouse;
    test::ScriptedKeyboard m_keyboard;

private:
    void OnChanged() override
    {
        // The observer is not handed the new value, so it reads the value back from the context.
        m_screens.push_back(core::Context::Get().Get("screen").AsString());
    }
};

// The menu opens the dialog on top of itself; the dialog closes by its button (a script
// function) or by Escape.
const char* const kMenu = R"xml(<gui>
  <handlers>
    <handler name="on_load" code="context_set('screen', 'menu'); window_show('options')"/>
    <handler name="on_esc" code="log('escape on the menu')"/>
  </handlers>
  <clickable id="options" x="10" y="10" w="100" h="40">
    <handlers>
      <handler name="on_click"
               code="gui_push; window_hide('options'); gui_load_nc('dialog.xml')"/>
    </handlers>
  </clickable>
</gui>)xml";

// Each load of the dialog defines close_dialog anew. The button names that function, which takes
// one argument because handler functions are called with one value.
const char* const kDialog = R"xml(<gui>
  <handlers>
    <handler name="on_load"
             code="context_set('screen', 'dialog'); def close_dialog(v); gui_pop; end"/>
    <handler name="on_esc" code="gui_pop"/>
  </handlers>
  <clickable id="close" x="300" y="300" w="100" h="40">
    <handlers><handler name="on_click" function="close_dialog"/></handlers>
  </clickable>
</gui>)xml";

TEST_F(ScreenScripts, AMenuOpensADialogThatClosesByItsButtonAndByEscape)
{
    m_folder.Write("menu.xml", kMenu);
    m_folder.Write("dialog.xml", kDialog);
    Eval("gui_load('menu.xml')");
    EXPECT_THAT(Names(), ElementsAre("options"));

    // (50, 30) lies inside the options button at 10..110 by 10..50.
    Click(50, 30);
    // The dialog's window is listed before the older, hidden menu button.
    EXPECT_THAT(Names(), ElementsAre("close", "options (hidden)"));
    Tap(kEscape);
    EXPECT_THAT(Names(), ElementsAre("options"));

    Click(50, 30);
    EXPECT_THAT(Names(), ElementsAre("close", "options (hidden)"));
    // (350, 320) lies inside the close button at 300..400 by 300..340.
    Click(350, 320);
    EXPECT_THAT(Names(), ElementsAre("options"));
    // Both pops return to the bottom, so nothing is left on the stack.
    EXPECT_EQ(Root().GetStackDepth(), 0u);

    Tap(kEscape);
    // Each pop records "menu" again, so five values come from two openings and two closings.
    EXPECT_THAT(m_screens, ElementsAre("menu", "dialog", "menu", "dialog", "menu"));
    // The last Escape, with no dialog open, reaches the menu's own on_esc.
    EXPECT_THAT(m_log.Lines(), ElementsAre("LOAD: menu.xml", "LOAD: dialog.xml", "KEYDOWN 27",
                                           "KEYDOWN 27", "escape on the menu"));
}

TEST_F(ScreenScripts, AHandlerCodeSetByAScriptPopsTheScreenOnTheNextClick)
{
    m_folder.Write("first.xml", R"(<gui><container id="first"/></gui>)");
    m_folder.Write("second.xml", R"(<gui><clickable id="ok" x="0" y="0" w="50" h="50"/></gui>)");
    Eval("gui_load('first.xml'); gui_push; gui_load('second.xml')");
    EXPECT_THAT(Names(), ElementsAre("ok"));

    // The window loaded with no handlers gets one from a script, and the next click runs it.
    Eval("window_set_handler_code('ok', 'on_click', 'gui_pop')");
    Click(20, 20);
    EXPECT_THAT(Names(), ElementsAre("first"));
    EXPECT_THAT(m_log.Lines(), ElementsAre("LOAD: first.xml", "LOAD: second.xml"));
}

TEST_F(ScreenScripts, GuiClearKeepsTheScreensEscapeHandler)
{
    m_folder.Write("menu.xml", kMenu);
    Eval("gui_load('menu.xml'); gui_clear");
    EXPECT_THAT(Names(), IsEmpty());
    // With no children left, the cleared screen's on_esc still answers Escape.
    Tap(kEscape);
    EXPECT_THAT(m_log.Lines(), ElementsAre("LOAD: menu.xml", "KEYDOWN 27", "escape on the menu"));
}

TEST_F(ScreenScripts, AScreenThatDoesNotLoadEmptiesTheScreenOnlyWhenClearing)
{
    m_folder.Write("menu.xml", kMenu);
    // A failed gui_load_nc leaves the screen as it was.
    Eval("gui_load('menu.xml'); gui_load_nc('missing.xml')");
    EXPECT_THAT(Names(), ElementsAre("options"));
    // gui_load clears first, so a missing file leaves the screen empty.
    Eval("gui_load('missing.xml')");
    EXPECT_THAT(Names(), IsEmpty());
}

} // namespace
