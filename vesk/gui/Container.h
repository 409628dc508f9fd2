#pragma once

#include "vesk/gui/Window.h"
#include "vesk/gui/WindowType.h"

namespace gui
{

// A window that routes events to the child under the pointer and clips itself and its children
// to its rect. The child under the pointer at the last Move is the hovered one: it gets Enter and
// Leave as the pointer comes and goes, and every button, key and character event.
class Container : public Window, public WindowType<Container>
{
public:
    // Enabled, visible and clipping.
    Container(const std::string& name, const math::Rect& rect);
    // The common attributes, "clip" (default true), then the children from the child elements
    // or the file named by "filename".
    explicit Container(const TiXmlElement* element);
    // As above, but visible and clipping whatever the element says.
    explicit Container(const TiXmlNode* node);
    ~Container() override;

    static constexpr const char* kTypeNames[] = {"container"};

    // Only while visible.
    void Draw() override;
    // Only while enabled.
    void Update() override;
    void OnEvent(const Event& event) override;

    const core::ptr<Window>& GetHovered() const { return m_hovered; }

protected:
    // The next Move finds the window under the pointer anew.
    void ForgetHovered() { m_hovered.Reset(); }
    // The child that the pointer reaches at the point, in the children's space.
    virtual core::ptr<Window> ChildAt(const math::Vec2& point) const;

private:
    void OnMove(const Event& event, const math::Vec2& point);

    core::ptr<Window> m_hovered;
};

} // namespace gui
