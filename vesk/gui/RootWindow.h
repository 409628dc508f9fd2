#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/gui/Container.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gui
{

// The single root of the window tree and the only way in for input. Once per frame Update polls
// the mouse and keyboard, turns every change into an event for the tree (or, for keys and
// characters, for the windows holding keyboard focus), moves the highlight and the pointer between
// tab stops, fires the screen's "on_esc", updates the tree and loads at most one queued screen. It
// also loads screens and keeps a stack of saved screens.
//
// The highlight is the tab stop that Enter and Space press, drawn with a ring: a new screen's
// first stop, then the stop that Tab reaches or that the pointer moves onto or clicks; a disabled
// window is no stop, and one disabled while highlighted hands the highlight on. It does not hang
// on the pointer, which a display may move late or never. The keyboard focus goes with Tab
// and with clicks on stops that take keys; while a window holds it, the pointer's moves and clicks
// on buttons leave the highlight where it is and the holder's own mark (an edit box's caret)
// stands in for the ring, so one window shows the focus.
class RootWindow : public Container, public core::Singleton<RootWindow>
{
public:
    // The empty name over the logical screen, 800 by 600.
    RootWindow();
    RootWindow(const std::string& name, const math::Rect& rect);
    explicit RootWindow(const TiXmlElement* element);
    explicit RootWindow(const TiXmlNode* node);
    // Releases the saved screens, the children and the hovered child while the focus list still
    // exists, so windows that leave it from their destructors reach this root.
    ~RootWindow() override;

    // While the root is being destroyed, these still give it rather than a new one.
    static RootWindow* Instance();
    static RootWindow& Get() { return *Instance(); }
    static bool Exists() { return s_dying || core::Singleton<RootWindow>::Exists(); }

    // One frame: pointer move, buttons, the wheel's turn (to the window under the pointer), typed
    // characters, keys (to the windows holding the keyboard, else to the highlighted stop, else
    // to the tree; with Enter and Space as button 0 on the highlighted stop, or at the pointer on
    // a screen without stops, unless a window holds the keyboard; the arrows, Page Up and Down,
    // Home and End as walks of the pointer over a window that takes them, else Tab, Down and Up
    // as tab navigation, Shift+Tab backwards; Escape as "on_esc"), the tree's update, a queued
    // load.
    void Update() override;
    // The tree, then the ring around the highlighted stop.
    void Draw() override;

    // Highlights the next (previous) open tab stop (on show, enabled, no dialog over it), wrapping
    // around, and moves the pointer to its centre; nothing when the tree has none. The keyboard
    // focus goes with it: an edit box reached takes it, any other stop takes it from the edit box
    // that had it. The hover follows with the next frame's move.
    void FocusNext();
    void FocusPrevious();
    // The highlighted stop's number; -1 without one.
    int32_t GetTabIndex() const { return m_tabIndex; }
    // Empty when the screen has no open stop.
    const core::ptr<Window>& GetHighlighted() const { return m_highlighted; }

    // Windows in the focus list receive every character and key instead of the tree, in the
    // order they took focus. A window in the list must leave it (RemoveFocus) when destroyed.
    void SetFocus(Window* window);
    bool HasFocus(const Window* window) const;
    // A window of the focus list takes the keyboard: one that no dialog covers.
    bool HasOpenFocus() const;
    // Leaves a gap, so that a dispatch in progress goes on; CompactFocus closes the gaps.
    void RemoveFocus(const Window* window);
    void CompactFocus();

    // True from a completed screen load until the end of the frame's Update: tree walks then
    // stop, so windows of the old screen are not updated any further in that frame.
    bool IsChanged() const { return m_changed; }

    // Loads the screen file's "gui" element into the root: with clear, the focus list and the
    // children go first (also when the file turns out missing). Then its rect (when wider than
    // 0), its windows (each fading in over the element's "fade_in" when it has one), its handlers
    // (replacing the root's), the screen rects, the highlight on the first open stop, "on_load".
    // A file that is missing, broken or without "gui" adds nothing and is required data lost.
    void LoadGui(const std::string& name, bool clear);
    // Saves the children, the handlers and the highlight; PopState brings the last saved ones
    // back and fires "on_load", DropState lets them go and leaves the screen as it is. A pop or a
    // drop of an empty stack does nothing.
    void PushState();
    void PopState();
    void DropState();
    size_t GetStackDepth() const { return m_savedLists.size(); }

    // The window belongs to the saved screen that a dialog loaded over it still shows: it takes
    // neither the pointer nor the keyboard until the dialog is popped.
    bool IsUnderDialog(const Window* window) const;

protected:
    // None of the windows under a dialog.
    core::ptr<Window> ChildAt(const math::Vec2& point) const override;

private:
    void PollButtons(const math::Vec2& pointer);
    void PollWheel(const math::Vec2& pointer);
    void PollCharacters();
    void PollKeys(const math::Vec2& pointer);
    void OnKey(int32_t key, bool down, const math::Vec2& pointer);
    // To the focus list, or to the tree when it is empty.
    void Dispatch(const Event& event);
    void MovePointerTo(const core::ptr<Window>& window);
    // The open windows of the focus list give up the keyboard, but for the stop.
    void ReleaseKeyboard(const Window* stop);
    // A window that types or walks with keys: an edit box, a list, a board.
    static bool TakesKeys(const Window& window);
    void SendPointer(float x, float y);
    // The pointer and the highlight to the tab stop, with the keyboard focus.
    void TabTo(const core::ptr<Window>& window);
    void Highlight(const core::ptr<Window>& window);
    // The highlighted stop while it is on show and open, else the first open stop, which is
    // highlighted then; empty when the screen has none.
    core::ptr<Window> OpenHighlight();
    // The deepest enabled tab stop under the pointer, as the last move found it.
    core::ptr<Window> HoveredStop() const;
    // Enter or Space: button 0 down on the highlighted stop, at the pointer when it is inside,
    // else at the stop's centre; a stop stepped by the arrows takes the pointer first.
    void PressKeyDown(int32_t key, const math::Vec2& pointer);
    void PressKeyUp(int32_t key, const math::Vec2& pointer);
    // On show, enabled, in the tree and under no dialog: a stop that keys and clicks may reach.
    bool IsOpen(const Window& window) const;
    // The next open stop after the highlighted one, wrapping around; none when the screen has no
    // open stop. The pointer stays where it is.
    void PassHighlightOn();
    void DrawHighlight();
    static math::Vec2 ArrowDirection(int32_t key);
    // The arrows', and up for Page Up and Home, down for Page Down and End.
    static math::Vec2 WalkDirection(int32_t key);
    // The deepest window under the pointer, as the last move found it.
    Window* HoveredLeaf() const;
    // The window whose cells or rows the key walks the pointer over: the highlighted stop, else
    // the one under the pointer; null when neither has a step on the key's axis.
    Window* ArrowWindow(const math::Vec2& direction) const;
    // The window's own walk when it has one, else the arrow's step.
    void StepPointer(int32_t key, const math::Vec2& direction, const math::Vec2& pointer);
    // The tab stop that the step finds from the value, passing over those that are not open.
    using TabStep = core::ptr<Window> (Window::*)(int32_t) const;
    core::ptr<Window> OpenTabStop(int32_t from, TabStep step) const;

    static inline RootWindow* s_dying = nullptr;

    std::array<bool, 3> m_buttons{};
    std::array<bool, 256> m_keys{};
    bool m_changed = false;
    std::vector<WindowList> m_savedLists;
    std::vector<HandlerMap> m_savedHandlers;
    std::vector<core::ptr<Window>> m_savedHighlights;
    std::vector<Window*> m_focus;
    int32_t m_tabIndex = -1;
    core::ptr<Window> m_highlighted;
    // When the screen's highlight first showed: its ring fades in with the screen.
    uint32_t m_highlightShown = 0;
    // Only a move of the pointer itself carries the highlight to the stop under it.
    math::Vec2 m_lastPointer;
    bool m_pointerSeen = false;
    // Where the keys last sent the pointer, until it arrives there.
    math::Vec2 m_sentTo{-1.0f, -1.0f};
    bool m_tabBackward = false;
    // The window that a held Enter or Space pressed, and where, in its parent's space.
    core::ptr<Window> m_keyPressed;
    int32_t m_keyPressKey = -1;
    math::Vec2 m_keyPressPoint;
};

} // namespace gui
