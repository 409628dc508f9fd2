/*
 * Loads a frame animation from an element or from a cached XML file, storing each frame's tile,
 * length and rectangle and keeping a running total of the lengths. FrameAt maps elapsed
 * milliseconds to a frame by walking the cumulative lengths. Past the total, a looping animation
 * wraps with a modulo and a one-shot stays at its end.
 */
#include "vesk/game/FrameAnimation.h"

#include "vesk/core/Convert.h"
#include "vesk/io/XmlCache.h"
#include "vesk/math/Rect.h"

#include <tinyxml.h>

#include <limits>

namespace game
{

namespace
{
FrameAnimation::Frame ReadFrame(const TiXmlElement& element)
{
    FrameAnimation::Frame frame{render::Tile(&element)};
    if (const char* length = element.Attribute("length"))
        frame.length = core::ParseUInt(length);
    // The frame's own rectangle attributes override a "rect" child, and their absence means the
    // empty rectangle, not the whole picture.
    frame.tile.m_uv = math::Rect(&element);
    return frame;
}
} // namespace

FrameAnimation::FrameAnimation(const TiXmlElement& element)
{
    Load(element);
}

FrameAnimation::FrameAnimation(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetChecked(fileName, "animation", io::XmlCache::Need::Optional);
    // A missing or unloadable document leaves the defaults: no frames and no loop.
    if (document)
        Load(*document->FirstChildElement("animation"));
}

void FrameAnimation::Load(const TiXmlElement& element)
{
    // Resetting first lets Load replace an earlier load instead of appending to it.
    m_loop = false;
    m_frames.clear();
    m_total = 0;
    if (const char* loop = element.Attribute("loop"))
        m_loop = core::ParseBool(loop);
    for (const TiXmlElement* node = element.FirstChildElement("frame"); node;
         node = node->NextSiblingElement("frame"))
    {
        m_frames.push_back(ReadFrame(*node));
        // Held at the largest time rather than wrapping to a short total.
        const uint32_t room = std::numeric_limits<uint32_t>::max() - m_total;
        // With lengths 4000000000 and 500000000, the second adds only the remaining room, so the
        // total stops at the uint32 maximum.
        m_total += m_frames.back().length < room ? m_frames.back().length : room;
    }
}

const FrameAnimation::Frame* FrameAnimation::FrameAt(uint32_t elapsed) const
{
    if (m_frames.empty())
        return nullptr;
    // A zero total, where every frame has zero length, is treated as 1 so the modulo never divides
    // by zero.
    const uint32_t total = m_total == 0 ? 1 : m_total;
    uint32_t t = elapsed;
    // With frames of 100 and 50 ms, the total is 150: elapsed 170 wraps to 20, the first frame, or
    // stays at 150 without a loop.
    if (t > total)
        t = m_loop ? t % total : total;
    uint64_t sum = 0;
    for (const Frame& frame : m_frames)
    {
        sum += frame.length;
        if (sum > t)
            return &frame;
    }
    // This is reached when t equals the whole sum, for example elapsed exactly 150: a loop shows
    // the first frame and a one-shot the last.
    return m_loop ? &m_frames.front() : &m_frames.back();
}

} // namespace game
