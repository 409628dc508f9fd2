/*
 * Turns clicks on a spin box's end squares into bounded integer steps, writes them to the value
 * and to "$", and draws both squares with the value's text centred between them. SetUpAreas fixes
 * the squares once from the rectangle at construction, in coordinates local to the window, and
 * Draw translates to the window's corner before drawing them. StepUp and StepDown are static and
 * use only their arguments, so the bound and 32-bit rules hold apart from any window. The label is
 * remade only when the value's text changes.
 */
#include "vesk/gui/SpinBox.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/Style.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/IFont.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/Tile.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <limits>

namespace gui
{

namespace
{
// The value text's size and colour.
constexpr int kTextSize = 10;
constexpr math::Color kTextColor{0.0f, 0.0f, 0.0f, 1.0f};

void ReadInt(const TiXmlElement* element, const char* name, int32_t& field)
{
    // An absent attribute leaves the field as it was, 0 by default.
    if (const char* text = element->Attribute(name))
        field = core::ParseInt(text);
}

core::ptr<render::Tile> ArrowTile()
{
    // A fresh tile per call, so the two squares do not share one.
    auto tile = core::make_ptr<render::Tile>();
    tile->SetColor(math::Color("ff0000"));
    return tile;
}

// A sum that leaves 32 bits has no int32 value, whatever the bound says.
bool FitsInt32(int64_t value)
{
    // For example, 2147483640 plus a step of 10 gives 2147483650, which has no int32 value, so the
    // value stays.
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}
} // namespace

SpinBox::SpinBox(const TiXmlElement* element)
    : ClickableWindow(element), core::Context::Link(element)
{
    // A null element reads no limits or step; all three stay 0.
    if (element)
    {
        ReadInt(element, "min", m_minimum);
        ReadInt(element, "max", m_maximum);
        ReadInt(element, "step", m_step);
    }
    SetUpAreas();
    // The font comes only from the style. Without one, no label is made until SetFont.
    if (const core::ptr<Style>& style = GetStyle())
        m_font = style->text_font;
}

SpinBox::SpinBox(const std::string& name, const math::Rect& rect) : ClickableWindow(name, rect)
{
    SetUpAreas();
}

SpinBox::~SpinBox() = default;

void SpinBox::SetUpAreas()
{
    m_leftTile = ArrowTile();
    m_rightTile = ArrowTile();
    const float width = GetRect().Width();
    const float height = GetRect().Height();
    // Each square is height by height. A window 100 by 20 gives 0 to 20 and 80 to 100; they
    // overlap when the width is under twice the height.
    m_leftArea = math::Rect(0.0f, 0.0f, height, height);
    m_rightArea = math::Rect(width - height, 0.0f, width, height);
}

int32_t SpinBox::StepUp(int32_t value, int32_t step, int32_t maximum)
{
    // Summed in 64 bits so the result cannot overflow before the check.
    const int64_t next = int64_t{value} + step;
    // The value is not clamped: 8 with a step of 5 and a max of 10 stays 8 rather than becoming
    // 10.
    return FitsInt32(next) && next <= maximum ? static_cast<int32_t>(next) : value;
}

int32_t SpinBox::StepDown(int32_t value, int32_t step, int32_t minimum)
{
    const int64_t next = int64_t{value} - step;
    return FitsInt32(next) && next >= minimum ? static_cast<int32_t>(next) : value;
}

void SpinBox::OnClick(const math::Vec2& position)
{
    // The right square is tested first: it wins where the two overlap.
    if (m_rightArea.Contains(position))
        Write(StepUp(GetValue().AsInt(), m_step, m_maximum));
    else if (m_leftArea.Contains(position))
        Write(StepDown(GetValue().AsInt(), m_step, m_minimum));
}

void SpinBox::Write(int32_t value)
{
    SetValue(core::Value(value));
    // Commands made by the registry read their value from "$".
    core::Context::Get().Set("$", core::Value(value));
    // Fired after both stores, so a handler reads the new value from the key and from "$".
    FireHandler("on_change", value);
}

void SpinBox::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender& renderer = *GetRenderer();
    const math::Rect& rect = GetRect();
    // A default Tile covers the whole window first, behind the squares and the text.
    renderer.DrawTile(rect, render::Tile());
    {
        // Held for this block only, so the squares' local rectangles land at the window's corner
        // and the translation ends before EndDraw.
        const render::WorldMatrixScope inside(
            renderer, math::Matrix4::Translation(rect.left, rect.top, 0.0f));
        renderer.DrawTile(m_leftArea, *m_leftTile);
        renderer.DrawTile(m_rightArea, *m_rightTile);
        RefreshLabel();
        if (m_label)
        {
            // Centred across, not down: a window 100 wide and a label 30 wide start the label at x
            // 35.
            const render::WorldMatrixScope centred(
                renderer, math::Matrix4::Translation(rect.Width() * 0.5f - m_label->m_width * 0.5f,
                                                     0.0f, 0.0f));
            m_label->Draw(renderer);
        }
    }
    EndDraw();
}

void SpinBox::RefreshLabel()
{
    const std::string text = GetValue().AsString();
    // Unchanged text keeps the old label, so steady frames make no new one.
    if (text == m_shownText)
        return;
    m_shownText = text;
    // Dropped first, so empty text or a missing font leaves no label to draw.
    m_label.Reset();
    if (!text.empty() && m_font)
        m_label = m_font->CreateText(text, kTextSize, kTextColor);
}

} // namespace gui
