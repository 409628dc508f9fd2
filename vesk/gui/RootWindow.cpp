#include "vesk/gui/RootWindow.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/gui/EditBox.h"
#include "vesk/input/Keyboard.h"
#include "vesk/input/Mouse.h"
#include "vesk/io/XmlCache.h"
#include "vesk/platform/VirtualKey.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace gui
{

namespace
{
// The backward search starts below this; the forward one is bounded higher.
constexpr int32_t kLastTabStop = 999999;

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
    m_savedLists.clear();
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
    PollButtons(pointer);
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
    m_changed = false;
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
        OnEvent(Event(down ? Event::ButtonDown : Event::ButtonUp, button, pointer));
    }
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
    // type and Enter its "on_enter", never a press of the button under the pointer.
    const bool pressesButton =
        (key == platform::VirtualKey::Return || key == platform::VirtualKey::Space) &&
        !HasOpenFocus();
    const math::Vec2 direction = ArrowDirection(key);
    const bool arrow = direction.x != 0.0f || direction.y != 0.0f;
    if (down)
    {
        if (pressesButton)
            OnEvent(Event(Event::ButtonDown, 0, PressPoint(pointer)));
        else if (arrow)
            StepPointer(direction, pointer);
        core::Log::Get().Printf("KEYDOWN %i", key);
    }
    else if (arrow && TakesArrow(direction))
    {
        // The window under the pointer moved the pointer within itself on the key's press.
    }
    else if (key == platform::VirtualKey::Tab || key == platform::VirtualKey::Down)
        FocusNext();
    else if (key == platform::VirtualKey::Up)
        FocusPrevious();
    else if (pressesButton)
        OnEvent(Event(Event::ButtonUp, 0, pointer));
    else if (key == platform::VirtualKey::Escape)
        FireHandler("on_esc");
    Dispatch(Event(down ? Event::KeyDown : Event::KeyUp, key));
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

Window* RootWindow::HoveredLeaf() const
{
    Window* leaf = nullptr;
    for (const Container* container = this; container && container->GetHovered();
         container = dynamic_cast<const Container*>(leaf))
        leaf = container->GetHovered().Get();
    return leaf;
}

bool RootWindow::TakesArrow(const math::Vec2& direction) const
{
    const Window* leaf = HoveredLeaf();
    if (!leaf)
        return false;
    const math::Vec2 step = leaf->GetArrowStep();
    return direction.x * step.x != 0.0f || direction.y * step.y != 0.0f;
}

void RootWindow::StepPointer(const math::Vec2& direction, const math::Vec2& pointer)
{
    if (!TakesArrow(direction))
        return;
    const Window& leaf = *HoveredLeaf();
    const math::Rect rect = leaf.GetScreenRect();
    const math::Vec2 step = leaf.GetArrowStep();
    // From the centre of the step the pointer is in, so that every step lands on a centre.
    const auto along = [](float at, float origin, float size, float move)
    {
        if (size <= 0.0f)
            return at;
        return origin + (std::floor((at - origin) / size) + move + 0.5f) * size;
    };
    const float x = along(pointer.x, rect.left, step.x, direction.x);
    const float y = along(pointer.y, rect.top, step.y, direction.y);
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom)
        return;
    input::Mouse::Get().SetPosition(core::TruncateToInt(x), core::TruncateToInt(y));
}

math::Vec2 RootWindow::PressPoint(const math::Vec2& pointer)
{
    // A window holding the keyboard (an edit box) takes Space as typing: the pointer stays.
    if (HasOpenFocus())
        return pointer;
    for (const Window* window = this; window;)
    {
        if (window->GetTabStop() >= 0)
            return pointer;
        const auto* container = dynamic_cast<const Container*>(window);
        window = container ? container->GetHovered().Get() : nullptr;
    }
    // Nothing the keyboard can reach is under the pointer: the key presses the screen's first
    // tab stop, so that Enter alone goes on.
    const core::ptr<Window> first = OpenTabStop(-1, &Window::NextTabStop);
    if (!first)
        return pointer;
    MovePointerTo(first);
    const math::Vec2 centre = first->GetScreenRect().Center();
    OnEvent(Event(Event::Move, centre));
    return centre;
}

void RootWindow::Dispatch(const Event& event)
{
    if (m_focus.empty())
    {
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
    while (found && IsUnderDialog(found.Get()))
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
    MovePointerTo(window);
}

void RootWindow::MovePointerTo(const core::ptr<Window>& window)
{
    if (!window)
        return;
    const math::Vec2 centre = window->GetScreenRect().Center();
    input::Mouse::Get().SetPosition(core::TruncateToInt(centre.x), core::TruncateToInt(centre.y));
    m_tabIndex = window->GetTabStop();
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
    }
    const core::ptr<TiXmlDocument> document = io::XmlCache::Get().GetParsed(name, "gui");
    if (!document)
        return;
    const TiXmlElement* gui = document->FirstChildElement("gui");
    if (!gui)
        return;
    const math::Rect rect(gui);
    if (rect.Width() > 0.0f)
        SetRect(rect);
    LoadChildren(gui);
    Handlers().clear();
    if (const TiXmlElement* handlers = gui->FirstChildElement("handlers"))
        LoadHandlers(handlers);
    UpdateScreenRect(0.0f, 0.0f);
    // Tab starts again from the new screen's first stop.
    m_tabIndex = -1;
    FireHandler("on_load");
    m_changed = true;
}

void RootWindow::PushState()
{
    m_savedLists.push_back(GetChildren());
    m_savedHandlers.push_back(GetHandlers());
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
    m_tabIndex = -1;
    FireHandler("on_load");
}

} // namespace gui
