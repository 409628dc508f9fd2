#include "vesk/gui/RootWindow.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/gui/EditBox.h"
#include "vesk/input/Keyboard.h"
#include "vesk/input/Mouse.h"
#include "vesk/io/RequiredData.h"
#include "vesk/io/XmlCache.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Render.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace gui
{

namespace
{
// The backward search starts below this; the forward one is bounded higher.
constexpr int32_t kLastTabStop = 999999;
// The ring around the highlighted stop: gold, just outside its rect, fading in with a screen.
const math::Color kRingColor(0xFF / 255.0f, 0xC8 / 255.0f, 0x57 / 255.0f, 0.95f);
constexpr float kRingGap = 2.0f;
constexpr float kRingWidth = 2.0f;
constexpr uint32_t kRingFadeIn = 200;

bool Contains(const Window& tree, const Window* window)
{
    if (&tree == window)
        return true;
    for (const core::ptr<Window>& child : tree.GetChildren().Windows())
        if (Contains(*child, window))
            return true;
    return false;
}
} // namespace

RootWindow::RootWindow() : RootWindow("", math::Rect(0.0f, 0.0f, 800.0f, 600.0f)) {}

RootWindow::RootWindow(const std::string& name, const math::Rect& rect) : Container(name, rect) {}

RootWindow::RootWindow(const TiXmlElement* element) : Container(element) {}

RootWindow::RootWindow(const TiXmlNode* node) : Container(node) {}

RootWindow::~RootWindow()
{
    RootWindow* const outer = s_dying;
    s_dying = this;
    m_savedHandlers.clear();
    m_savedHighlights.clear();
    m_savedLists.clear();
    m_highlighted.Reset();
    m_keyPressed.Reset();
    ClearChildren();
    ForgetHovered();
    m_focus.clear();
    s_dying = outer;
}

RootWindow* RootWindow::Instance()
{
    return s_dying ? s_dying : core::Singleton<RootWindow>::Instance();
}

void RootWindow::Update()
{
    const math::Vec2 pointer(static_cast<float>(input::Mouse::Get().GetX()),
                             static_cast<float>(input::Mouse::Get().GetY()));
    OnEvent(Event(Event::Move, pointer));
    // The pointer arriving where the keys sent it is no move of the player's.
    const bool moved = m_pointerSeen && pointer != m_lastPointer && pointer != m_sentTo;
    if (pointer == m_sentTo)
        m_sentTo = math::Vec2(-1.0f, -1.0f);
    m_lastPointer = pointer;
    m_pointerSeen = true;
    // The window holding the keyboard keeps the highlight while the pointer passes over stops:
    // the keys are its own, and Tab goes on from it.
    if (moved && !HasOpenFocus())
    {
        if (const core::ptr<Window> stop = HoveredStop())
            Highlight(stop);
    }
    PollButtons(pointer);
    PollWheel(pointer);
    PollCharacters();
    PollKeys(pointer);
    Container::Update();
    std::deque<std::string>& pending = PendingLoads();
    if (!pending.empty())
    {
        const std::string name = pending.front();
        pending.pop_front();
        LoadGui(name, true);
    }
    // A stop disabled under the highlight (Undo once nothing is left to undo) hands it on as Tab
    // would: no mark rests on a window that takes no press.
    if (m_highlighted && !m_highlighted->IsEnabled())
        PassHighlightOn();
    m_changed = false;
}

void RootWindow::PassHighlightOn()
{
    core::ptr<Window> next = OpenTabStop(m_tabIndex, &Window::NextTabStop);
    if (!next)
        next = OpenTabStop(-1, &Window::NextTabStop);
    Highlight(next);
}

void RootWindow::PollButtons(const math::Vec2& pointer)
{
    input::Mouse& mouse = input::Mouse::Get();
    for (int32_t button = 0; button < 3; ++button)
    {
        const bool down = mouse.IsButtonDown(button);
        bool& state = m_buttons[static_cast<size_t>(button)];
        if (down == state)
            continue;
        state = down;
        // A click chooses the stop it lands on, also where the pointer came without moving,
        // unless a window holds the keyboard that the stop has no use for: a button acts on the
        // click alone, and the name typed goes on after it.
        if (down)
        {
            const core::ptr<Window> stop = HoveredStop();
            if (stop && (!HasOpenFocus() || TakesKeys(*stop)))
            {
                ReleaseKeyboard(stop.Get());
                Highlight(stop);
            }
        }
        OnEvent(Event(down ? Event::ButtonDown : Event::ButtonUp, button, pointer));
    }
}

void RootWindow::PollWheel(const math::Vec2& pointer)
{
    // To the window under the pointer, as a button goes.
    if (const int32_t notches = input::Mouse::Get().GetWheel())
        OnEvent(Event(Event::Wheel, notches, pointer));
}

void RootWindow::PollCharacters()
{
    const std::string typed = input::Keyboard::Get().GetTypedText();
    for (const char character : typed)
        Dispatch(Event(Event::Char, character));
}

void RootWindow::PollKeys(const math::Vec2& pointer)
{
    input::Keyboard& keyboard = input::Keyboard::Get();
    for (int32_t key = 0; key < 256; ++key)
    {
        const bool down = keyboard.IsKeyDown(key);
        bool& state = m_keys[static_cast<size_t>(key)];
        if (down == state)
            continue;
        OnKey(key, down, pointer);
        state = down;
    }
}

void RootWindow::OnKey(int32_t key, bool down, const math::Vec2& pointer)
{
    // While a window holds the keyboard, Space and Enter are its own: Space is a character to
    // type and Enter its "on_enter", never a press of a button.
    const bool pressesButton =
        (key == platform::VirtualKey::Return || key == platform::VirtualKey::Space) &&
        !HasOpenFocus();
    const math::Vec2 direction = WalkDirection(key);
    const bool walks = direction.x != 0.0f || direction.y != 0.0f;
    if (down)
    {
        if (pressesButton)
            PressKeyDown(key, pointer);
        else if (walks)
            StepPointer(key, direction, pointer);
        else if (key == platform::VirtualKey::Tab)
            m_tabBackward = input::Keyboard::Get().IsKeyDown(platform::VirtualKey::Shift);
        core::Log::Get().Printf("KEYDOWN %i", key);
    }
    else if (key == m_keyPressKey)
        PressKeyUp(key, pointer);
    else if (walks && ArrowWindow(direction))
    {
        // The highlighted window or the one under the pointer moved the pointer within itself on
        // the key's press.
    }
    else if (key == platform::VirtualKey::Tab)
    {
        const bool backward =
            m_tabBackward || input::Keyboard::Get().IsKeyDown(platform::VirtualKey::Shift);
        m_tabBackward = false;
        if (backward)
            FocusPrevious();
        else
            FocusNext();
    }
    else if (key == platform::VirtualKey::Down)
        FocusNext();
    else if (key == platform::VirtualKey::Up)
        FocusPrevious();
    else if (pressesButton)
        OnEvent(Event(Event::ButtonUp, 0, pointer));
    else if (key == platform::VirtualKey::Escape)
        FireHandler("on_esc");
    Dispatch(Event(down ? Event::KeyDown : Event::KeyUp, key));
}

void RootWindow::PressKeyDown(int32_t key, const math::Vec2& pointer)
{
    const core::ptr<Window> stop = OpenHighlight();
    if (!stop)
    {
        // A screen without stops: the key is a click where the pointer is.
        OnEvent(Event(Event::ButtonDown, 0, pointer));
        return;
    }
    const math::Rect screen = stop->GetScreenRect();
    const bool inside = screen.left <= pointer.x && pointer.x <= screen.right &&
                        screen.top <= pointer.y && pointer.y <= screen.bottom;
    const math::Vec2 step = stop->GetArrowStep();
    if (!inside && (step.x != 0.0f || step.y != 0.0f))
    {
        // A board or a list is pressed where the pointer points in it: first the pointer comes.
        MovePointerTo(stop);
        return;
    }
    const math::Vec2 at = inside ? pointer : screen.Center();
    // Straight to the stop, in its parent's space: the hover may lie elsewhere.
    const math::Rect& rect = stop->GetRect();
    m_keyPressed = stop;
    m_keyPressKey = key;
    m_keyPressPoint = math::Vec2(at.x - screen.left + rect.left, at.y - screen.top + rect.top);
    stop->OnEvent(Event(Event::ButtonDown, 0, m_keyPressPoint));
}

void RootWindow::PressKeyUp(int32_t /*key*/, const math::Vec2& pointer)
{
    const core::ptr<Window> pressed = std::move(m_keyPressed);
    m_keyPressed.Reset();
    m_keyPressKey = -1;
    if (!pressed)
    {
        OnEvent(Event(Event::ButtonUp, 0, pointer));
        return;
    }
    // A window that left the screen meanwhile, or went under a dialog, is clicked no more.
    if (!IsOpen(*pressed))
        return;
    pressed->OnEvent(Event(Event::ButtonUp, 0, m_keyPressPoint));
    // Away from the pointer the press leaves no hover light behind: no move would end it.
    if (HoveredStop() != pressed)
        pressed->OnEvent(Event(Event::Leave));
}

math::Vec2 RootWindow::ArrowDirection(int32_t key)
{
    switch (key)
    {
    case platform::VirtualKey::Left:
        return {-1.0f, 0.0f};
    case platform::VirtualKey::Right:
        return {1.0f, 0.0f};
    case platform::VirtualKey::Up:
        return {0.0f, -1.0f};
    case platform::VirtualKey::Down:
        return {0.0f, 1.0f};
    default:
        return {};
    }
}

math::Vec2 RootWindow::WalkDirection(int32_t key)
{
    switch (key)
    {
    case platform::VirtualKey::Prior:
    case platform::VirtualKey::Home:
        return {0.0f, -1.0f};
    case platform::VirtualKey::Next:
    case platform::VirtualKey::End:
        return {0.0f, 1.0f};
    default:
        return ArrowDirection(key);
    }
}

bool RootWindow::TakesKeys(const Window& window)
{
    const math::Vec2 step = window.GetArrowStep();
    return dynamic_cast<const EditBox*>(&window) || step.x != 0.0f || step.y != 0.0f;
}

Window* RootWindow::HoveredLeaf() const
{
    Window* leaf = nullptr;
    for (const Container* container = this; container && container->GetHovered();
         container = dynamic_cast<const Container*>(leaf))
        leaf = container->GetHovered().Get();
    return leaf;
}

Window* RootWindow::ArrowWindow(const math::Vec2& direction) const
{
    const auto takes = [&direction](const Window* window)
    {
        const math::Vec2 step = window ? window->GetArrowStep() : math::Vec2();
        return direction.x * step.x != 0.0f || direction.y * step.y != 0.0f;
    };
    if (m_highlighted && IsOpen(*m_highlighted) && takes(m_highlighted.Get()))
        return m_highlighted.Get();
    Window* leaf = HoveredLeaf();
    return takes(leaf) ? leaf : nullptr;
}

void RootWindow::StepPointer(int32_t key, const math::Vec2& direction, const math::Vec2& pointer)
{
    Window* window = ArrowWindow(direction);
    if (!window)
        return;
    if (const std::optional<math::Vec2> to = window->WalkPointer(key, pointer))
    {
        SendPointer(to->x, to->y);
        return;
    }
    // The steps are the arrows' alone.
    if (ArrowDirection(key) != direction)
        return;
    const math::Rect rect = window->GetScreenRect();
    const math::Vec2 step = window->GetArrowStep();
    // A highlighted window away from the pointer takes the pointer to its centre first.
    const bool inside = rect.left <= pointer.x && pointer.x <= rect.right &&
                        rect.top <= pointer.y && pointer.y <= rect.bottom;
    const math::Vec2 from = inside ? pointer : rect.Center();
    const math::Vec2 move = inside ? direction : math::Vec2();
    // From the centre of the step the pointer is in, so that every step lands on a centre.
    const auto along = [](float at, float origin, float size, float by)
    {
        if (size <= 0.0f)
            return at;
        return origin + (std::floor((at - origin) / size) + by + 0.5f) * size;
    };
    const float x = along(from.x, rect.left, step.x, move.x);
    const float y = along(from.y, rect.top, step.y, move.y);
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom)
        return;
    SendPointer(x, y);
}

core::ptr<Window> RootWindow::HoveredStop() const
{
    core::ptr<Window> stop;
    for (const Container* container = this; container && container->GetHovered();)
    {
        const core::ptr<Window>& hovered = container->GetHovered();
        if (hovered->GetTabStop() >= 0 && hovered->IsEnabled())
            stop = hovered;
        container = dynamic_cast<const Container*>(hovered.Get());
    }
    return stop;
}

bool RootWindow::IsOpen(const Window& window) const
{
    return window.IsVisible() && window.IsEnabled() && Contains(*this, &window) &&
           !IsUnderDialog(&window);
}

core::ptr<Window> RootWindow::OpenHighlight()
{
    if (!m_highlighted || !IsOpen(*m_highlighted))
        Highlight(OpenTabStop(-1, &Window::NextTabStop));
    return m_highlighted;
}

void RootWindow::Highlight(const core::ptr<Window>& window)
{
    m_highlighted = window;
    m_tabIndex = window ? window->GetTabStop() : -1;
}

void RootWindow::Draw()
{
    Container::Draw();
    DrawHighlight();
}

void RootWindow::DrawHighlight()
{
    // A window holding the keyboard shows that itself (an edit box its caret): one mark.
    if (!m_highlighted || !IsOpen(*m_highlighted) || HasOpenFocus())
        return;
    // An edit box shows its caret, and a grid the pointer on its cell.
    const math::Vec2 step = m_highlighted->GetArrowStep();
    if (dynamic_cast<const EditBox*>(m_highlighted.Get()) || (step.x != 0.0f && step.y != 0.0f))
        return;
    math::Color color = kRingColor;
    const uint32_t shown = core::Clock::Get().Now() - m_highlightShown;
    if (shown < kRingFadeIn)
        color.a *= static_cast<float>(shown) / static_cast<float>(kRingFadeIn);
    const math::Rect r = m_highlighted->GetScreenRect();
    const float left = r.left - kRingGap - kRingWidth, right = r.right + kRingGap + kRingWidth;
    const float top = r.top - kRingGap - kRingWidth, bottom = r.bottom + kRingGap + kRingWidth;
    const float w = kRingWidth;
    render::IRender& renderer = render::Render::Get().GetImplementation();
    renderer.SetBlendMode(render::BlendMode::Alpha);
    // Four bars joined by a step at each corner, which reads as a rounded ring at this size.
    renderer.FillRect(math::Rect(left + 2.0f * w, top, right - 2.0f * w, top + w), color);
    renderer.FillRect(math::Rect(left + 2.0f * w, bottom - w, right - 2.0f * w, bottom), color);
    renderer.FillRect(math::Rect(left, top + 2.0f * w, left + w, bottom - 2.0f * w), color);
    renderer.FillRect(math::Rect(right - w, top + 2.0f * w, right, bottom - 2.0f * w), color);
    for (const float x : {left + w, right - 2.0f * w})
        for (const float y : {top + w, bottom - 2.0f * w})
            renderer.FillRect(math::Rect(x, y, x + w, y + w), color);
}

void RootWindow::Dispatch(const Event& event)
{
    if (m_focus.empty())
    {
        // Keys are the highlighted stop's; characters, with no box to type in, the tree's.
        const bool key = event.type == Event::KeyDown || event.type == Event::KeyUp;
        if (const core::ptr<Window> stop = m_highlighted; key && stop && IsOpen(*stop))
            stop->OnEvent(event);
        else
            OnEvent(event);
        return;
    }
    // A handler may load or pop a screen: the windows on it live until the dispatch ends. The
    // list may shrink or grow meanwhile, so its length is read again at every step.
    const WindowList screen = GetChildren();
    for (size_t i = 0; i < m_focus.size(); ++i)
    {
        if (Window* window = m_focus[i]; window && !IsUnderDialog(window))
            window->OnEvent(event);
    }
    CompactFocus();
}

bool RootWindow::IsUnderDialog(const Window* window) const
{
    if (m_savedLists.empty())
        return false;
    const WindowList& saved = m_savedLists.back();
    for (const core::ptr<Window>& child : GetChildren().Windows())
    {
        // Only the saved screen's windows still on show: a clearing load took the others away.
        if (saved.Find(child->GetName()) == child && Contains(*child, window))
            return true;
    }
    return false;
}

core::ptr<Window> RootWindow::ChildAt(const math::Vec2& point) const
{
    // The newest window under the pointer; when that one lies under the dialog, the dialog has
    // nothing there and the click goes nowhere.
    core::ptr<Window> under = Container::ChildAt(point);
    if (under && IsUnderDialog(under.Get()))
        under.Reset();
    return under;
}

void RootWindow::FocusNext()
{
    core::ptr<Window> next = OpenTabStop(m_tabIndex, &Window::NextTabStop);
    if (!next)
        next = OpenTabStop(-1, &Window::NextTabStop);
    TabTo(next);
}

void RootWindow::FocusPrevious()
{
    core::ptr<Window> previous = OpenTabStop(m_tabIndex, &Window::PrevTabStop);
    if (!previous)
        previous = OpenTabStop(kLastTabStop, &Window::PrevTabStop);
    TabTo(previous);
}

core::ptr<Window> RootWindow::OpenTabStop(int32_t from, TabStep step) const
{
    core::ptr<Window> found = (this->*step)(from);
    while (found && !IsOpen(*found))
        found = (this->*step)(found->GetTabStop());
    return found;
}

void RootWindow::TabTo(const core::ptr<Window>& window)
{
    if (!window)
        return;
    // The keyboard goes with the tab: off the edit box that had it, onto one that is reached.
    for (Window*& focused : m_focus)
        focused = nullptr;
    CompactFocus();
    if (dynamic_cast<EditBox*>(window.Get()))
        SetFocus(window.Get());
    Highlight(window);
    MovePointerTo(window);
}

void RootWindow::MovePointerTo(const core::ptr<Window>& window)
{
    if (!window)
        return;
    const math::Vec2 centre = window->GetScreenRect().Center();
    SendPointer(centre.x, centre.y);
}

void RootWindow::SendPointer(float x, float y)
{
    const int atX = core::TruncateToInt(x), atY = core::TruncateToInt(y);
    m_sentTo = math::Vec2(static_cast<float>(atX), static_cast<float>(atY));
    input::Mouse::Get().SetPosition(atX, atY);
}

void RootWindow::SetFocus(Window* window)
{
    RemoveFocus(window);
    m_focus.push_back(window);
}

bool RootWindow::HasFocus(const Window* window) const
{
    return std::find(m_focus.begin(), m_focus.end(), window) != m_focus.end();
}

bool RootWindow::HasOpenFocus() const
{
    return std::any_of(m_focus.begin(), m_focus.end(),
                       [this](const Window* window) { return window && !IsUnderDialog(window); });
}

void RootWindow::ReleaseKeyboard(const Window* stop)
{
    // A saved screen's windows under a dialog keep it for when the dialog goes.
    for (Window*& focused : m_focus)
        if (focused != stop && !IsUnderDialog(focused))
            focused = nullptr;
    CompactFocus();
}

void RootWindow::RemoveFocus(const Window* window)
{
    const auto found = std::find(m_focus.begin(), m_focus.end(), window);
    if (found != m_focus.end())
        *found = nullptr;
}

void RootWindow::CompactFocus()
{
    m_focus.erase(std::remove(m_focus.begin(), m_focus.end(), nullptr), m_focus.end());
}

void RootWindow::LoadGui(const std::string& name, bool clear)
{
    if (clear)
    {
        m_focus.clear();
        ClearChildren();
        Highlight({});
    }
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetChecked(name, "gui", io::XmlCache::Need::Required);
    if (!document)
        return;
    const TiXmlElement* gui = document->FirstChildElement("gui");
    const math::Rect rect(gui);
    if (rect.Width() > 0.0f)
        SetRect(rect);
    const size_t before = GetChildren().Windows().size();
    LoadChildren(gui);
    // The screen's "fade_in" brings in what it loaded (the newest children, first in the list)
    // over the screen it may open over.
    if (const char* fadeIn = gui->Attribute("fade_in"))
    {
        const auto& windows = GetChildren().Windows();
        const auto added = static_cast<std::ptrdiff_t>(windows.size() - before);
        for (auto window = windows.begin(); window != std::next(windows.begin(), added); ++window)
            (*window)->SetFadeIn(core::ParseUInt(fadeIn));
    }
    Handlers().clear();
    if (const TiXmlElement* handlers = gui->FirstChildElement("handlers"))
        LoadHandlers(handlers);
    UpdateScreenRect(0.0f, 0.0f);
    // The keys start from the new screen's first stop.
    Highlight(OpenTabStop(-1, &Window::NextTabStop));
    m_highlightShown = core::Clock::Get().Now();
    FireHandler("on_load");
    m_changed = true;
}

void RootWindow::PushState()
{
    m_savedLists.push_back(GetChildren());
    m_savedHandlers.push_back(GetHandlers());
    m_savedHighlights.push_back(m_highlighted);
}

void RootWindow::PopState()
{
    if (m_savedLists.empty())
        return;
    {
        // The screen being left dies here, once the restored one is in place.
        WindowList leaving = std::move(m_savedLists.back());
        m_savedLists.pop_back();
        std::swap(Children(), leaving);
        Handlers() = std::move(m_savedHandlers.back());
        m_savedHandlers.pop_back();
    }
    ForgetHovered();
    // The screen's stop that had the highlight has it again, as before the dialog.
    const core::ptr<Window> highlighted = std::move(m_savedHighlights.back());
    m_savedHighlights.pop_back();
    Highlight(highlighted && IsOpen(*highlighted) ? highlighted
                                                  : OpenTabStop(-1, &Window::NextTabStop));
    m_highlightShown = core::Clock::Get().Now();
    FireHandler("on_load");
}

void RootWindow::DropState()
{
    if (m_savedLists.empty())
        return;
    // The saved windows die here, once the stacks no longer hold them.
    const WindowList dropped = std::move(m_savedLists.back());
    const core::ptr<Window> highlighted = std::move(m_savedHighlights.back());
    m_savedLists.pop_back();
    m_savedHandlers.pop_back();
    m_savedHighlights.pop_back();
}

} // namespace gui
