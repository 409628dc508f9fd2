#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Vec2.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace gui
{

class Window;

// The children of a window, newest first, each indexed under a name unique among its siblings.
// Updated and hit-tested newest first, drawn oldest first so the newest lies on top. A copy
// shares the children (the screen stack keeps copies).
class WindowList
{
public:
    WindowList() = default;

    // Puts the child at the front, renamed when a sibling already has its name. The handle must
    // hold a window.
    void Add(const core::ptr<Window>& child);
    // The name itself when free, else the name with "_" and the counter appended, tried again.
    std::string UniqueName(const std::string& name);
    void Remove(const std::string& name);
    // Empties the list and the index; the counter goes on.
    void Clear();

    core::ptr<Window> Find(const std::string& name) const;
    // The newest visible and enabled child whose rect holds the point (edges included).
    core::ptr<Window> ChildAt(const math::Vec2& point) const;

    // Updates the visible children, newest first, until the root reports a loaded screen. Every
    // child is held while it updates; children that its update removed are not visited.
    void Update();
    void Draw();

    // The window with the smallest tab stop above the value, searching the descendants of
    // children that are not taken themselves; empty when there is none.
    core::ptr<Window> NextTabStop(int32_t after) const;
    // The window with the largest tab stop below the value, searching only below children
    // without a tab stop.
    core::ptr<Window> PrevTabStop(int32_t before) const;

    bool IsEmpty() const { return m_windows.empty(); }
    size_t Size() const { return m_windows.size(); }
    int32_t GetCounter() const { return m_counter; }
    const std::list<core::ptr<Window>>& Windows() const { return m_windows; }

private:
    bool Holds(const Window& window) const;

    int32_t m_counter = 1;
    std::list<core::ptr<Window>> m_windows;
    // Declared last so that it is released first, as the list's owner expects.
    std::map<std::string, core::ptr<Window>> m_index;
};

} // namespace gui
