#include "vesk/gui/RootWindow.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/input/Keyboard.h"
#include "vesk/input/Mouse.h"
#include "vesk/io/XmlCache.h"
#include "vesk/platform/VirtualKey.h"

#include <tinyxml.h>

#include <algorithm>

namespace gui
{

namespace
{
// The backward search starts below this; the forward one is bounded higher.
constexpr int32_t kLastTabStop = 999999;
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
    const bool pressesButton =
        key == platform::VirtualKey::Return || key == platform::VirtualKey::Space;
    if (down)
    {
        if (pressesButton)
            OnEvent(Event(Event::ButtonDown, 0, pointer));
        core::Log::Get().Printf("KEYDOWN %i", key);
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
        if (Window* window = m_focus[i])
            window->OnEvent(event);
    }
    CompactFocus();
}

void RootWindow::FocusNext()
{
    core::ptr<Window> next = NextTabStop(m_tabIndex);
    if (!next)
        next = NextTabStop(-1);
    MovePointerTo(next);
}

void RootWindow::FocusPrevious()
{
    core::ptr<Window> previous = PrevTabStop(m_tabIndex);
    if (!previous)
        previous = PrevTabStop(kLastTabStop);
    MovePointerTo(previous);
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
    FireHandler("on_load");
}

} // namespace gui
