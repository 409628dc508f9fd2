#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"

#include <array>
#include <cstdint>
#include <string>

class TiXmlElement;

namespace render
{
class IRender;
class Tile;
struct TextLabel;
} // namespace render

namespace gui
{

class Style;
class Window;

// What the picture buttons ("button", "progress_button") draw: a picture per pointer state, a
// disabled picture, a shadow, a cross-fade from the old state's picture to the new one, and a
// caption laid out once per state colour with the window's style font. The owner feeds it its
// state changes and draws it inside its own BeginDraw and EndDraw.
class ButtonFace
{
public:
    // How a state change with a fade time of 0 shows.
    enum class ZeroFade
    {
        OneFrame, // the old picture stays for the frame of the change
        AtOnce,   // the new picture shows in the frame of the change
    };

    // withDisabledLabel: a caption label is also made in the style's disabled colour (it is
    // never drawn).
    ButtonFace(ZeroFade zeroFade, bool withDisabledLabel, int32_t state);
    ~ButtonFace();
    ButtonFace(const ButtonFace&) = delete;
    ButtonFace& operator=(const ButtonFace&) = delete;

    // The element's pictures, fade times and caption, then the window's style when it has a
    // font: the style wins where it has a value and may resize the window.
    void Load(const TiXmlElement* element, Window& window);
    // The window is about to leave the state: a fade from it starts now.
    void OnStateChange(int32_t leaving);
    // Sets blend mode alpha, and the point texture filter when captioned; leaves the colour
    // and alpha overrides as it found them.
    void Draw(render::IRender& renderer, const math::Rect& rect, bool enabled, int32_t state);
    // Localised; empty without one.
    const std::string& GetCaption() const { return m_caption; }

private:
    // Where the caption of the state starts, from the window's top-left corner.
    math::Vec2 GetOffset(int32_t state) const;
    void LoadAttributes(const TiXmlElement& element);
    void ApplyStyle(const Style& style, Window& window);
    void PlaceCaption(const Style& style, const math::Rect& rect);
    // 0 as the change happens, 1 or more once the fade into the state is over.
    float FadeProgress(int32_t state) const;
    void DrawPicture(render::IRender& renderer, const math::Rect& rect,
                     const core::ptr<render::Tile>& picture) const;
    void DrawCaption(render::IRender& renderer, const math::Rect& rect, int32_t state) const;
    // Empty for a state that is none of the three.
    const core::ptr<render::Tile>& Picture(int32_t state) const;

    ZeroFade m_zeroFade;
    bool m_withDisabledLabel;
    // Normal, active, pressed: indexed by the pointer state.
    std::array<core::ptr<render::Tile>, 3> m_pictures;
    core::ptr<render::Tile> m_disabledTile;
    core::ptr<render::Tile> m_shadowTile;
    bool m_hasCaption = false;
    std::string m_caption;
    std::array<core::ptr<render::TextLabel>, 3> m_labels;
    core::ptr<render::TextLabel> m_disabledLabel;
    std::array<math::Vec2, 3> m_offsets;
    int32_t m_previousState;
    uint32_t m_changeTime = 0;
    // Milliseconds of the fades into the normal and the active state.
    uint32_t m_switch1 = 0;
    uint32_t m_switch2 = 0;
};

} // namespace gui
