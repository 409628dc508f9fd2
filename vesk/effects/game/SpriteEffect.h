#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/Effect.h"

namespace game
{
class Sprite;
}

namespace effects
{

// Plays a sprite with its top-left corner at the effect's position. Lives while running; it
// neither updates nor draws its children. Clones share the sprite, so they show the same phase.
class SpriteEffect : public Effect
{
public:
    // The sprite from the file named by "filename", used as written; none without it.
    explicit SpriteEffect(const TiXmlElement& element);
    ~SpriteEffect() override;

    std::unique_ptr<Effect> Clone() const override;
    void Update() override;
    void UpdateAt(uint32_t now) override;
    void Draw() override;
    bool IsAlive() const override { return IsRunning(); }

    // Empty when the element named no file.
    const core::ptr<game::Sprite>& GetSprite() const { return m_sprite; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

private:
    core::ptr<game::Sprite> m_sprite;
};

} // namespace effects
