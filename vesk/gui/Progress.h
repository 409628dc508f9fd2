#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Rect.h"

#include <cstdint>

namespace render
{
class Tile;
}

namespace gui
{

// A progress bar ("progress") for a context value from 0 to 1: a back picture over the window, a
// front picture revealed (through a stencil mask, never stretched) only over the filled share,
// and an optional shadow stretched over that share. A bar taller than wide fills from the bottom,
// any other from the left. With an "animation_time" above 2 ms the fill moves linearly to a new
// value over that time. It takes no input and fires no handler.
class Progress : public DrawableWindow, public core::Context::Link, public WindowType<Progress>
{
public:
    static constexpr const char* kTypeNames[] = {"progress"};

    explicit Progress(const TiXmlElement* element);
    explicit Progress(const TiXmlNode* node);
    // Unbound and without parts; changes show at once.
    Progress(const std::string& name, const math::Rect& rect);
    ~Progress() override;

    // The orientation, "back", "front", "shadow" and "animation_time", then the bound value.
    void Load(const TiXmlElement* element);

    void Draw() override;
    // Advances a running animation; no children and no "on_update".
    void Update() override;
    // Moves the fill towards the bound value, held to 0 to 1.
    void OnChanged() override;

    const math::Rect& GetFillRect() const { return m_fillRect; }
    float GetCurrentValue() const { return m_current; }
    bool IsAnimating() const { return m_animating; }

private:
    // Only the moving edge follows the value: the right one, or the top one of a vertical bar.
    void PlaceFill(float value);
    void DrawFront(render::IRender& renderer) const;

    bool m_vertical = false;
    core::ptr<render::Tile> m_back;
    core::ptr<render::Tile> m_front;
    core::ptr<render::Tile> m_shadow;
    math::Rect m_fillRect;
    // Milliseconds; changes are animated only above 2.
    float m_animationTime = 1.0f;
    bool m_animating = false;
    float m_current = 0.0f;
    float m_start = 0.0f;
    float m_target = 0.0f;
    uint32_t m_startTime = 0;
};

} // namespace gui
