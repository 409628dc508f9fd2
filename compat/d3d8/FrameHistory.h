#pragma once

#include "compat/d3d8/FrameRecord.h"

#include <cstdint>
#include <vector>

namespace d3d8
{

// The frame being recorded and the one presented before it, and what a present may leave out. A
// frame whose record equals the previous one's, with no texture written since and the window's
// size settled, need not be drawn nor presented: the back buffer holds it already, and the window
// too unless it was exposed meanwhile. One that differs from the previous one in small areas only
// needs drawing only there. No OpenGL here: the device carries out what is decided.
class FrameHistory
{
public:
    explicit FrameHistory(bool skipping) : m_skipping(skipping) {}

    // Whether frames are compared at all; switched off, every frame is drawn whole.
    bool Skipping() const { return m_skipping; }
    void SetSkipping(bool on);

    // The frame being recorded.
    FrameRecord& Frame() { return m_frame; }
    // After anything that leaves the back buffer or the window other than the last frame made it.
    void Forget() { m_previousValid = false; }
    // The frame drew something its record does not hold.
    void DrewUnrecorded() { m_frameComparable = false; }
    // A texture was written or released: the same steps may draw other pixels.
    void TexturesChanged() { m_texturesChanged = true; }
    // The window lost its picture (uncovered or exposed) until the next present shows it.
    void Expose() { m_exposed = true; }
    bool Exposed() const { return m_exposed; }

    // Whether the frame just recorded may be left out, the window's framebuffer being of that
    // size now.
    bool Unchanged(int windowWidth, int windowHeight) const;
    // Whether the frame just recorded differs from the previous one only in a few areas that
    // together are a small part of the width by height back buffer; they are ChangedAreas() then.
    bool FindChangedAreas(uint32_t width, uint32_t height, int windowWidth, int windowHeight);
    const std::vector<FrameRecord::Area>& ChangedAreas() const { return m_areas; }

    // Whether the last present was made at this size of the window's framebuffer: the driver takes
    // a new size only at the swap after it.
    bool LastShownAt(int windowWidth, int windowHeight) const;
    // The window's framebuffer, of that size, shows the back buffer now.
    void RecordShown(int windowWidth, int windowHeight);
    // The frame was left out.
    void Skipped();
    // The frame was presented, drawn whole or only in its changed areas (partly); recorded: its
    // record holds all it drew, so that the next frame may be compared with it.
    void Presented(bool partly, bool recorded);

    uint64_t PresentedFrames() const { return m_presented; }
    uint64_t SkippedFrames() const { return m_skipped; }
    uint64_t PartlyDrawnFrames() const { return m_partlyDrawn; }

private:
    // Whether the frame just recorded can be told apart from the previous one step by step: both
    // recorded whole, nothing drawn yet, no texture written, the window's size settled.
    bool Comparable(int windowWidth, int windowHeight) const;
    void StartFrame();

    bool m_skipping = true;
    FrameRecord m_frame;
    FrameRecord m_previous;
    bool m_previousValid = false;
    // Cleared when the frame draws something outside its record.
    bool m_frameComparable = true;
    bool m_texturesChanged = false;
    // The window's size at the last present.
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    // The last two presents were made at one size.
    bool m_sizeSettled = false;
    bool m_exposed = false;
    uint64_t m_presented = 0;
    uint64_t m_skipped = 0;
    uint64_t m_partlyDrawn = 0;
    // Kept for its storage.
    std::vector<FrameRecord::Area> m_areas;
};

} // namespace d3d8
