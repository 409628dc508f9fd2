#pragma once

#include "vesk/core/ptr.h"
#include "vesk/game/FrameAnimation.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace effects
{
class AffineAnimation;
class Effect;
} // namespace effects

namespace game
{

// A rectangle on screen drawn with one of its named states: a flip-book, an optional keyframe
// animation about the rectangle's centre and optional effects under and over the picture. Child
// sprites follow its state changes and its position. Clones share the states.
class Sprite : public math::Rect
{
public:
    // One named look of a sprite, shared by the sprite and all its clones.
    class State
    {
    public:
        // An "animation" element: "name", "default", "loop" and "frame" children, and the first
        // "affine", "under_effect" and "over_effect" children. The effects start at once and run
        // whatever state is current.
        explicit State(const TiXmlElement& element);
        ~State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        // The longer of the flip-book and the keyframe animation (ms).
        uint32_t Length() const;
        // The keyframe animation's loop flag when there is one, else the flip-book's.
        bool IsLooping() const;
        void SetSpeed(float speed);
        // Draws the state in the rectangle at elapsed ms since the state started.
        void Draw(const math::Rect& rect, uint32_t elapsed) const;

        const std::string& GetName() const { return m_name; }
        bool IsDefault() const { return m_default; }
        const FrameAnimation& GetFrames() const { return m_frames; }
        // Empty handles when the element had no such child.
        const core::ptr<effects::Effect>& GetUnderEffect() const { return m_under; }
        const core::ptr<effects::Effect>& GetOverEffect() const { return m_over; }

    private:
        std::string m_name;
        FrameAnimation m_frames;
        core::ptr<effects::AffineAnimation> m_affine;
        bool m_default = false;
        core::ptr<effects::Effect> m_under;
        core::ptr<effects::Effect> m_over;
    };

    using StatePtr = core::ptr<State>;

    Sprite() = default;
    // The root "sprite" of a sprite file (the name as given, no folder added). A missing file
    // gives an empty sprite; a broken one logs "Error loading sprite: ..." too; either, or a file
    // without "sprite", is required data lost. A file that a sprite effect inside it names again,
    // directly or through other files, is empty there, with a warning.
    explicit Sprite(const std::string& fileName);
    // TiXmlElement converts from a C string too: this keeps a literal file name unambiguous.
    explicit Sprite(const char* fileName) : Sprite(std::string(fileName)) {}
    // A nested "sprite" element: its rectangle attributes, then Load.
    explicit Sprite(const TiXmlElement& element);
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Draws the current state at the frame-clock time plus the time shift, then the children.
    virtual void Draw();
    // The same at time t; the time shift is not added.
    virtual void DrawAt(uint32_t t);
    // Returns a finished state to the default state, then updates the children at t.
    virtual void UpdateAt(uint32_t t);
    virtual void Update();

    // Reads the "animation" states and the nested "sprite" children, restarts the clock and draws
    // the time shift when "max_shift" is given.
    void Load(const TiXmlElement& element);
    // Replaces a state of the same name.
    void AddState(const StatePtr& state);
    // Makes the named state current and restarts it, here and in the children. A name the sprite
    // does not have changes nothing, not even in the children.
    void SetState(const std::string& name);
    // The top-left corner of this sprite and of every child goes to the point; sizes are kept.
    void SetPosition(float x, float y);
    void SetPosition(const math::Vec2& point) { SetPosition(point.x, point.y); }
    // True without a current state; never for a looping one; otherwise once more than its
    // length has passed on the frame clock since it started.
    bool IsStateFinished() const;
    // Shares the states, copies the rectangle and the time shift, clones the children; the clone
    // starts its state now.
    std::unique_ptr<Sprite> Clone() const;
    // Stored in the sprite, its states' flip-books and the children; nothing reads it.
    void SetSpeed(float speed);

    const std::map<std::string, StatePtr>& GetStates() const { return m_states; }
    const StatePtr& GetCurrentState() const { return m_current; }
    const StatePtr& GetDefaultState() const { return m_default; }
    // The current state's name; empty without one.
    std::string GetStateName() const;
    const std::vector<core::ptr<Sprite>>& GetChildren() const { return m_children; }
    uint32_t GetStartTime() const { return m_start; }
    int32_t GetTimeShift() const { return m_timeShift; }
    float GetSpeed() const { return m_speed; }
    bool IsEmpty() const { return m_states.empty() && m_children.empty(); }

private:
    std::map<std::string, StatePtr> m_states;
    StatePtr m_current;
    StatePtr m_default;
    uint32_t m_start = 0;
    int32_t m_timeShift = 0;
    float m_speed = 1.0f;
    std::vector<core::ptr<Sprite>> m_children;
};

} // namespace game
