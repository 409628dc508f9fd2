#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Rect.h"

#include <cstdint>
#include <string>

namespace render
{
class IFont;
class Tile;
struct TextLabel;
} // namespace render

namespace gui
{

// A strip ("spinbox") showing a whole number bound to "value_key", with a square at each end:
// a click on the right one adds "step", on the left one subtracts it, unless that would pass
// "max" or "min", when the value stays. Every click on a square writes the value to the key and
// to "$" and fires "on_change" with it.
class SpinBox : public ClickableWindow, public core::Context::Link, public WindowType<SpinBox>
{
public:
    static constexpr const char* kTypeNames[] = {"spinbox"};
    using WindowType<SpinBox>::Register;
    using WindowType<SpinBox>::Create;

    // "min", "max" and "step", each when present; the squares are fixed from the rectangle read
    // here; the font is the style's text font.
    explicit SpinBox(const TiXmlElement* element);
    // Unbound, without a font, limits or step.
    SpinBox(const std::string& name, const math::Rect& rect);
    ~SpinBox() override;

    void Draw() override;

    // The value after a step up or down from it: the step when the result stays within the
    // bound and within 32 bits, else the value unchanged.
    static int32_t StepUp(int32_t value, int32_t step, int32_t maximum);
    static int32_t StepDown(int32_t value, int32_t step, int32_t minimum);

    void SetFont(core::ptr<render::IFont> font) { m_font = std::move(font); }
    const math::Rect& GetLeftArea() const { return m_leftArea; }
    const math::Rect& GetRightArea() const { return m_rightArea; }

protected:
    void OnClick(const math::Vec2& position) override;

private:
    void SetUpAreas();
    void Write(int32_t value);
    // Remakes the label when the value's text changed since the last one.
    void RefreshLabel();

    math::Rect m_leftArea;
    math::Rect m_rightArea;
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    int32_t m_step = 0;
    core::ptr<render::IFont> m_font;
    std::string m_shownText;
    core::ptr<render::Tile> m_leftTile;
    core::ptr<render::Tile> m_rightTile;
    core::ptr<render::TextLabel> m_label;
};

} // namespace gui
