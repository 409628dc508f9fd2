/*
 * Loads and draws a button's look. Load reads pictures, fade times and caption from the element;
 * then a style with a font overrides them, builds one caption label per state and centres each
 * label. OnStateChange records the state left and the time. Draw cross-fades that state's picture
 * into the current one until FadeProgress reaches 1, then settles on the current picture. IsState
 * guards every per-state index, so a state outside 0 to 2 gets no picture and no caption.
 */
#include "vesk/gui/ButtonFace.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/ReadPicture.h"
#include "vesk/gui/Style.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/IFont.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/Tile.h"
#include "vesk/settings/Localization.h"

#include <tinyxml.h>

namespace gui
{

namespace
{
void ReadTime(const TiXmlElement& element, const char* attribute, uint32_t& time)
{
    // An absent attribute keeps the time as it was.
    if (const char* text = element.Attribute(attribute))
        time = core::ParseUInt(text);
}

// The state's own picture of the style, else its plain one; the button's stays when neither.
void TakeStylePicture(core::ptr<render::Tile>& picture, const core::ptr<render::Tile>& own,
                      const core::ptr<render::Tile>& plain)
{
    const core::ptr<render::Tile>& chosen = own ? own : plain;
    if (chosen)
        picture = chosen;
}

bool IsState(int32_t state)
{
    // Normal, Active and Pressed are 0 to 2, the indexes of the three per-state arrays.
    return state >= ClickableWindow::Normal && state <= ClickableWindow::Pressed;
}
} // namespace

ButtonFace::ButtonFace(ZeroFade zeroFade, bool withDisabledLabel, int32_t state)
    : m_zeroFade(zeroFade), m_withDisabledLabel(withDisabledLabel), m_previousState(state)
{
}

ButtonFace::~ButtonFace() = default;

void ButtonFace::Load(const TiXmlElement* element, Window& window)
{
    // Reset on each Load, so only a "text" attribute read by this Load turns the caption on.
    m_hasCaption = false;
    if (element)
        LoadAttributes(*element);
    // A style without a font is not used at all.
    const core::ptr<Style>& style = window.GetStyle();
    // The style runs after the element's attributes, so the style's non-empty values win.
    if (style && style->text_font)
        ApplyStyle(*style, window);
}

void ButtonFace::LoadAttributes(const TiXmlElement& element)
{
    ReadPicture(element, "default", m_pictures[ClickableWindow::Normal]);
    ReadPicture(element, "active", m_pictures[ClickableWindow::Active]);
    ReadPicture(element, "pressed", m_pictures[ClickableWindow::Pressed]);
    ReadPicture(element, "disabled", m_disabledTile);
    ReadPicture(element, "shadow", m_shadowTile);
    ReadTime(element, "switch1", m_switch1);
    ReadTime(element, "switch2", m_switch2);
    if (const char* text = element.Attribute("text"))
    {
        m_caption = settings::Localization::Get().Localize(text);
        m_hasCaption = true;
    }
}

void ButtonFace::ApplyStyle(const Style& style, Window& window)
{
    // Made also without a caption, from the empty text.
    render::IFont& font = *style.text_font;
    m_labels[ClickableWindow::Normal] = font.CreateText(m_caption, 0, style.text_color);
    m_labels[ClickableWindow::Active] = font.CreateText(m_caption, 0, style.text_color_active);
    m_labels[ClickableWindow::Pressed] = font.CreateText(m_caption, 0, style.text_color_pressed);
    if (m_withDisabledLabel)
        m_disabledLabel = font.CreateText(m_caption, 0, style.text_color_disabled);

    // The normal picture takes only style.tile; active, pressed and disabled take their own style
    // tile and fall back to style.tile.
    if (style.tile)
        m_pictures[ClickableWindow::Normal] = style.tile;
    TakeStylePicture(m_pictures[ClickableWindow::Active], style.tile_active, style.tile);
    TakeStylePicture(m_pictures[ClickableWindow::Pressed], style.tile_pressed, style.tile);
    TakeStylePicture(m_disabledTile, style.tile_disabled, style.tile);

    // Any non-zero component resizes the window: a size of (120, 40) gives 16000 > 0, so the rect
    // gets that size.
    if (style.size.x * style.size.x + style.size.y * style.size.y > 0.0f)
    {
        math::Rect rect = window.GetRect();
        rect.SetSize(style.size);
        window.SetRect(rect);
    }
    if (style.shadow)
        m_shadowTile = style.shadow;
    // A zero in the style keeps the element's time.
    if (style.switch_time1 != 0)
        m_switch1 = style.switch_time1;
    if (style.switch_time2 != 0)
        m_switch2 = style.switch_time2;
    // Runs after the resize, so the captions are centred in the final rect.
    PlaceCaption(style, window.GetRect());
}

void ButtonFace::PlaceCaption(const Style& style, const math::Rect& rect)
{
    const std::array<math::Vec2, 3> adjusts{style.text_adjust, style.text_adjust_active,
                                            style.text_adjust_pressed};
    for (size_t state = 0; state < m_offsets.size(); ++state)
    {
        const core::ptr<render::TextLabel>& label = m_labels[state];
        const math::Vec2 size = label ? math::Vec2(label->m_width, label->m_height) : math::Vec2();
        // Centres the label and adds the state's adjust: a 100 by 40 rect, a 60 by 20 label and an
        // adjust of (0, 2) give (20, 12). A missing label counts as size 0, so it starts at the
        // centre.
        m_offsets[state] = math::Vec2(adjusts[state].x + (rect.Width() - size.x) * 0.5f,
                                      adjusts[state].y + (rect.Height() - size.y) * 0.5f);
    }
}

math::Vec2 ButtonFace::GetOffset(int32_t state) const
{
    return IsState(state) ? m_offsets[static_cast<size_t>(state)] : math::Vec2();
}

void ButtonFace::OnStateChange(int32_t leaving)
{
    m_previousState = leaving;
    // FadeProgress measures the elapsed time from here.
    m_changeTime = core::Clock::Get().Now();
}

float ButtonFace::FadeProgress(int32_t state) const
{
    // Pressing never fades.
    uint32_t length = 0;
    if (state == ClickableWindow::Normal)
        length = m_switch1;
    else if (state == ClickableWindow::Active)
        length = m_switch2;
    // Unsigned subtraction, so the elapsed time stays right when the clock wraps past its maximum.
    const uint32_t elapsed = core::Clock::Get().Now() - m_changeTime;
    // Without a length the quotient would be 0/0 in the frame of the change: NaN, which no alpha
    // can hold.
    if (length == 0)
        return m_zeroFade == ZeroFade::OneFrame && elapsed == 0 ? 0.0f : 1.0f;
    // With switch2 at 200 ms, 50 ms after entering Active gives 0.25. Values past 1 end the fade
    // in Draw.
    return static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(length));
}

void ButtonFace::Draw(render::IRender& renderer, const math::Rect& rect, bool enabled,
                      int32_t state)
{
    renderer.SetBlendMode(render::BlendMode::Alpha);
    // The shadow goes under everything, the disabled picture included.
    DrawPicture(renderer, rect, m_shadowTile);
    renderer.PushColorOverride();
    // A disabled button without a disabled picture draws like an enabled one, caption included.
    if (!enabled && m_disabledTile)
    {
        DrawPicture(renderer, rect, m_disabledTile);
        renderer.PopColorOverride();
        return;
    }
    if (m_previousState != state)
    {
        const float progress = FadeProgress(state);
        // Once the fade is over, the previous state catches up, and the settled branch below draws
        // this same frame.
        if (progress >= 1.0f)
            m_previousState = state;
        else
        {
            // The old picture stays opaque under the new one.
            renderer.SetAlphaOverride(1.0f);
            DrawPicture(renderer, rect, Picture(m_previousState));
            renderer.ResetAlphaOverride();
            renderer.SetAlphaOverride(progress);
            // The new picture is drawn over the opaque old one at the progress alpha. With
            // OneFrame and a zero fade, progress is 0 and only the old picture shows.
            DrawPicture(renderer, rect, Picture(state));
            renderer.ResetAlphaOverride();
        }
    }
    if (m_previousState == state)
    {
        renderer.SetAlphaOverride(1.0f);
        DrawPicture(renderer, rect, Picture(state));
    }
    // The caption follows the current state at once; it never fades.
    DrawCaption(renderer, rect, state);
    renderer.PopColorOverride();
}

void ButtonFace::DrawPicture(render::IRender& renderer, const math::Rect& rect,
                             const core::ptr<render::Tile>& picture) const
{
    if (picture)
        renderer.DrawTile(rect, *picture);
}

void ButtonFace::DrawCaption(render::IRender& renderer, const math::Rect& rect, int32_t state) const
{
    if (!m_hasCaption)
        return;
    const math::Vec2 offset = GetOffset(state);
    renderer.PushWorldMatrix();
    // The translation puts the label at the window's top-left corner plus the state's offset.
    renderer.MultiplyWorldMatrix(
        math::Matrix4::Translation(rect.left + offset.x, rect.top + offset.y, 0.0f));
    renderer.SetTextureFilter(render::TextureFilter::Point);
    if (IsState(state))
    {
        if (const core::ptr<render::TextLabel>& label = m_labels[static_cast<size_t>(state)])
            label->Draw(renderer);
    }
    renderer.PopWorldMatrix();
}

const core::ptr<render::Tile>& ButtonFace::Picture(int32_t state) const
{
    // The empty pointer is static so the returned reference outlives the call.
    static const core::ptr<render::Tile> none;
    return IsState(state) ? m_pictures[static_cast<size_t>(state)] : none;
}

} // namespace gui
