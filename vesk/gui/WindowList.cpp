/*
 * Holds a window's children twice: a list ordered newest first, which drives hit tests, updates,
 * drawing and tab-stop searches, and a name index that keeps sibling names unique and backs Find,
 * Remove and the membership check. Add and Remove keep both containers in step. Update and Clear
 * guard against handlers that change the list while it is in use. The tab-stop searches reach
 * descendants through each child's own NextTabStop and PrevTabStop.
 */
#include "vesk/gui/WindowList.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/Window.h"

#include <vector>

namespace gui
{

namespace
{
// No tab stop reaches this value: it bounds the forward search.
constexpr int32_t kNoTabStopAbove = 9999999;
} // namespace

void WindowList::Add(const core::ptr<Window>& child)
{
    m_windows.push_front(child);
    // Suffixes pile up: with "ok" and "ok_1" taken and the counter at 1, "ok" becomes "ok_1",
    // still taken, then "ok_1_2", and the counter ends at 3.
    const std::string name = UniqueName(child->GetName());
    if (name != child->GetName())
        child->m_name = name;
    m_index[name] = child;
}

std::string WindowList::UniqueName(const std::string& name)
{
    std::string candidate = name;
    while (m_index.count(candidate) != 0)
        candidate += "_" + core::IntToString(m_counter++);
    return candidate;
}

void WindowList::Remove(const std::string& name)
{
    const auto found = m_index.find(name);
    if (found == m_index.end())
        return;
    // Held until both containers let go, so the window dies outside them.
    const core::ptr<Window> removed = found->second;
    m_index.erase(found);
    // Only the first list entry carrying the name is erased.
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it)
    {
        if ((*it)->GetName() == name)
        {
            m_windows.erase(it);
            break;
        }
    }
}

void WindowList::Clear()
{
    // Moved out first: a window dying here may look at this list again.
    std::list<core::ptr<Window>> windows;
    std::map<std::string, core::ptr<Window>> index;
    // The locals die at the closing brace, when the members are already empty, so a dying window
    // sees an empty list.
    windows.swap(m_windows);
    index.swap(m_index);
}

core::ptr<Window> WindowList::Find(const std::string& name) const
{
    const auto found = m_index.find(name);
    return found != m_index.end() ? found->second : core::ptr<Window>();
}

core::ptr<Window> WindowList::ChildAt(const math::Vec2& point) const
{
    for (const core::ptr<Window>& window : m_windows)
    {
        if (window->HitTest(point.x, point.y) && window->IsVisible() && window->IsEnabled())
            return window;
    }
    return {};
}

void WindowList::Update()
{
    // A handler run by a child may clear, replace or refill this list, or release any window:
    // the walk holds its own handles and skips whatever has left the list meanwhile.
    const std::vector<core::ptr<Window>> walk(m_windows.begin(), m_windows.end());
    for (const core::ptr<Window>& window : walk)
    {
        if (!window->IsVisible() || !Holds(*window))
            continue;
        window->Update();
        // Once the root reports a change, the walk ends and the remaining children are not updated
        // in this call.
        if (RootWindow::Get().IsChanged())
            return;
    }
}

void WindowList::Draw()
{
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
    {
        if ((*it)->IsVisible())
            (*it)->Draw();
    }
}

core::ptr<Window> WindowList::NextTabStop(int32_t after) const
{
    core::ptr<Window> best;
    int32_t bound = kNoTabStopAbove;
    for (const core::ptr<Window>& window : m_windows)
    {
        const int32_t tabStop = window->GetTabStop();
        // A child whose own stop qualifies is taken and its descendants are not searched.
        // Otherwise its descendants are searched, also when its stop is above after but not below
        // the bound. E.g. after 2 with stops 5, 3, 7 gives 3.
        if (tabStop >= 0 && tabStop < bound && tabStop > after)
        {
            best = window;
            bound = tabStop;
            continue;
        }
        const core::ptr<Window> below = window->NextTabStop(after);
        // A descendant must also lie above after and below the current bound, so the smallest
        // qualifying stop wins.
        if (below && after < below->GetTabStop() && below->GetTabStop() < bound)
        {
            best = below;
            bound = below->GetTabStop();
        }
    }
    return best;
}

core::ptr<Window> WindowList::PrevTabStop(int32_t before) const
{
    core::ptr<Window> best;
    // Starting at -1 lets any stop from 0 up win. E.g. before 6 with stops 2, 5, 8 gives 5.
    int32_t bound = -1;
    for (const core::ptr<Window>& window : m_windows)
    {
        const int32_t tabStop = window->GetTabStop();
        if (tabStop < 0)
        {
            const core::ptr<Window> below = window->PrevTabStop(before);
            if (below && bound < below->GetTabStop() && below->GetTabStop() < before)
            {
                best = below;
                bound = below->GetTabStop();
            }
        }
        else if (bound < tabStop && tabStop < before)
        {
            best = window;
            bound = tabStop;
        }
    }
    return best;
}

bool WindowList::Holds(const Window& window) const
{
    const auto found = m_index.find(window.GetName());
    // Compares addresses, so a different window added under the same name does not count.
    return found != m_index.end() && found->second.Get() == &window;
}

} // namespace gui
