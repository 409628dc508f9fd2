#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Rect.h"

#include <cstdint>
#include <string>

namespace render
{
class IFont;
struct TextLabel;
} // namespace render

namespace gui
{

// An unsigned number ("number") bound to a context key, shown as decimal text. When the bound
// value changes, the number counts from the value on show to the new one over "roto_time"
// milliseconds of the frame clock, remaking its text every frame of the count; the rectangle is
// fitted to the text and placed left, right or centred at the element's x. With "count" set to
// "up", only a rise is counted: the value of the first frame drawn, and any value lower than the
// one on show, are shown at once (a score shows its total when a level starts and when it is
// played again, and counts the points won).
class Number : public DrawableWindow, public core::Context::Link, public WindowType<Number>
{
public:
    static constexpr const char* kTypeNames[] = {"number"};
    // The value shown after elapsed of duration milliseconds of a count from start to target:
    // start plus the elapsed share of the distance, truncated toward the start, and the target
    // itself once the duration has passed (at once for a duration of 0).
    static uint32_t CountedValue(uint32_t start, uint32_t target, uint32_t elapsed,
                                 uint32_t duration);

    explicit Number(const TiXmlElement* element);
    explicit Number(const TiXmlNode* node);
    // Unbound; the value is held by the link.
    Number(const std::string& name, const math::Rect& rect, uint32_t value,
           core::ptr<render::IFont> font, float size, int32_t align);
    ~Number() override;

    // "size", "roto_time", "value" (written through the link), "align", "font", "count".
    void Load(const TiXmlElement* element);
    void Draw() override;

    void SetFont(core::ptr<render::IFont> font) { m_font = std::move(font); }
    uint32_t GetShownValue() const { return m_shown; }
    uint32_t GetRotoTime() const { return m_rotoTime; }
    bool IsCounting() const { return m_counting; }
    bool CountsUpOnly() const { return m_upOnly; }
    bool HasLabel() const { return static_cast<bool>(m_label); }

private:
    // Starts, restarts, goes on with or ends the count toward the bound value; remakes the
    // label when the shown value moved.
    void Count(uint32_t now);
    void Rebuild();

    math::Rect m_anchor;
    core::ptr<render::IFont> m_font;
    int32_t m_align = 0;
    // The bitmap font ignores it.
    float m_size = 20.0f;
    core::ptr<render::TextLabel> m_label;
    uint32_t m_start = 0;
    uint32_t m_target = 0;
    uint32_t m_shown = 0;
    bool m_counting = false;
    uint32_t m_rotoTime = 1000;
    uint32_t m_startTime = 0;
    bool m_upOnly = false;
    bool m_drawn = false;
};

} // namespace gui
