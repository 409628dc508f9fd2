#pragma once

#include "vesk/render/Tile.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace game
{

// A flip-book: pictures shown one after another, each for its own number of milliseconds, once
// or in a loop. It holds no clock; the caller passes the time elapsed since it started.
class FrameAnimation
{
public:
    struct Frame
    {
        render::Tile tile;
        uint32_t length = 10; // ms
    };

    FrameAnimation() = default;
    // An "animation" element: the attribute "loop" and its "frame" children.
    explicit FrameAnimation(const TiXmlElement& element);
    // The root "animation" of a frame-animation file. A missing file leaves it empty; a broken
    // one logs "Error loading animation: ..." and leaves it empty.
    explicit FrameAnimation(const std::string& fileName);

    // Replaces the frames and the loop flag with those of the element.
    void Load(const TiXmlElement& element);

    // The frame to show at elapsed ms; null when there are no frames.
    const Frame* FrameAt(uint32_t elapsed) const;

    bool IsLooping() const { return m_loop; }
    // The sum of the frames' lengths (ms).
    uint32_t GetTotal() const { return m_total; }
    const std::vector<Frame>& GetFrames() const { return m_frames; }
    // Kept for the sprite's speed setting; nothing reads it.
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    bool m_loop = false;
    std::vector<Frame> m_frames;
    uint32_t m_total = 0;
    float m_speed = 1.0f;
};

} // namespace game
