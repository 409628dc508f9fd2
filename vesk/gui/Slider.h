#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Rect.h"

namespace render
{
class Tile;
}

namespace gui
{

// A horizontal slider ("slider") for a context value from 0 to 1: a back picture across the
// window, a front picture cut (not squeezed) to the value's share from the left, and an optional
// key that travels with the value from the window's left edge to its right edge, never past them.
// A press starts a drag; each move of the drag stores the pointer's share under "value_key" and
// fires "on_change"; a release or a leave ends it. Stores by anyone else move the slider too,
// without a handler. Left and Right, and each notch of the wheel, step the value by a twentieth,
// stored and reported as a drag is.
class Slider : public DrawableWindow, public core::Context::Link, public WindowType<Slider>
{
public:
    static constexpr const char* kTypeNames[] = {"slider"};

    // Reads "front", "back" and "key", each from the window's style where the element lacks it;
    // front and back span the window and are centred in it vertically (only their own heights
    // count), and of the key only the size is read.
    explicit Slider(const TiXmlElement* element);
    // Unbound, enabled, without a key; front and back lie over the window rectangle.
    Slider(const std::string& name, const math::Rect& rect, core::ptr<render::Tile> front,
           core::ptr<render::Tile> back);
    ~Slider() override;

    void Draw() override;
    void OnEvent(const Event& event) override;
    // Lays the front and the key out for the bound value, held to 0 to 1.
    void OnChanged() override;

    const math::Rect& GetFrontRect() const { return m_frontRect; }
    const math::Rect& GetBackRect() const { return m_backRect; }
    const math::Rect& GetFrontCutUv() const { return m_frontCutUv; }
    const math::Rect& GetKeyRect() const { return m_keyRect; }

private:
    void LoadParts(const TiXmlElement* element);
    // Whole width, own height (the window's when 0), centred vertically in the window.
    void Span(math::Rect& rect) const;
    void DragTo(float x);
    void Step(float change);

    static constexpr float kKeyStep = 0.05f;

    core::ptr<render::Tile> m_front;
    core::ptr<render::Tile> m_back;
    bool m_hasKey = false;
    core::ptr<render::Tile> m_key;
    math::Rect m_frontRect;
    math::Rect m_backRect;
    math::Rect m_frontUv;
    math::Rect m_frontCutUv;
    math::Rect m_keyRect;
    bool m_dragging = false;
};

} // namespace gui
