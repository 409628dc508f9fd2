#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/gui/Container.h"

namespace gui
{

// The single root of the window tree, covering the logical screen.
class RootWindow : public Container, public core::Singleton<RootWindow>
{
public:
    using core::Singleton<RootWindow>::Get;

    RootWindow();
    ~RootWindow() override;

    // True from a completed screen load until the end of the frame's update: the tree walks then
    // stop, so that windows of the old screen are not updated any further in that frame.
    bool IsChanged() const { return m_changed; }
    void MarkChanged() { m_changed = true; }

private:
    bool m_changed = false;
};

} // namespace gui
