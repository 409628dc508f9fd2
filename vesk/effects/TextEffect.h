#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/Effect.h"
#include "vesk/math/Color.h"
#include "vesk/render/TextLabel.h"

#include <cstdint>

namespace render
{
class IRender;
}

namespace effects
{

// One line of text laid out once, when the effect is made, and drawn at the effect's position
// with its alignment. Lives while running; neither updates nor draws its children.
class TextEffect : public Effect
{
public:
    enum Alignment : int32_t
    {
        kLeft = 0,
        kRight = 1,
        kCenter = 2,
    };

    // Position and children as every effect, "size" (10), "text" (else the element's text),
    // "align" ("left", "right", "center"), "color" (transparent black) and "font" (through the
    // font cache). Without a font there is no label and nothing to draw.
    explicit TextEffect(const TiXmlElement& element);
    TextEffect(const TextEffect& other) = default;

    // A copy: the children and the label are shared.
    std::unique_ptr<Effect> Clone() const override;
    void Update() override {}
    void UpdateAt(uint32_t) override {}
    void Draw() override;
    bool IsAlive() const override { return IsRunning(); }

    const math::Color& GetColor() const { return m_color; }
    const core::ptr<render::TextLabel>& GetLabel() const { return m_label; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

private:
    int32_t m_alignment = kCenter;
    math::Color m_color{0, 0, 0, 0};
    core::ptr<render::TextLabel> m_label;
};

} // namespace effects
