#pragma once

#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"

#include <cstdint>

namespace gui
{

// A drawable window that turns the pointer events its container hands it into a pointer state
// and press, release and click notifications, and fires "on_click" when button 0 comes up over
// the window it went down on. Enabled, so that containers route pointer events to it. The
// element "clickable" makes a bare one: an area that fires "on_click".
class ClickableWindow : public DrawableWindow, public WindowType<ClickableWindow>
{
public:
    enum State : int32_t
    {
        Normal = 0,
        Active = 1,  // the pointer is over it
        Pressed = 2, // button 0 went down on it and has not come up
    };

    ClickableWindow(const std::string& name, const math::Rect& rect);
    explicit ClickableWindow(const TiXmlElement* element);
    explicit ClickableWindow(const TiXmlNode* node);

    static constexpr const char* kTypeNames[] = {"clickable"};

    void OnEvent(const Event& event) override;

    int32_t GetState() const { return m_state; }

protected:
    // Positions are relative to the window's top-left corner.
    virtual void OnClick(const math::Vec2& position);
    // Any button.
    virtual void OnMouseDown(const math::Vec2& position);
    // Button 0 only; may change the state to decide whether a click follows.
    virtual void OnMouseUp(const math::Vec2& position);
    // Called just before the state changes, so it still reads the old state.
    virtual void OnStateChange();

private:
    void SetState(int32_t state);
    math::Vec2 Relative(const Event& event) const;

    int32_t m_state = Normal;
};

} // namespace gui
