#include "compat/d3d8/FrameHistory.h"

#include <utility>

namespace d3d8
{

void FrameHistory::SetSkipping(bool on)
{
    Forget();
    m_skipping = on;
}

bool FrameHistory::Comparable(int windowWidth, int windowHeight) const
{
    return m_previousValid && !m_texturesChanged && m_frameComparable && m_sizeSettled &&
           LastShownAt(windowWidth, windowHeight) && m_frame.Done() == 0;
}

bool FrameHistory::Unchanged(int windowWidth, int windowHeight) const
{
    return Comparable(windowWidth, windowHeight) && m_frame == m_previous;
}

bool FrameHistory::FindChangedAreas(uint32_t width, uint32_t height, int windowWidth,
                                    int windowHeight)
{
    // Each area costs every batch that reaches it a draw call more.
    constexpr size_t kMaxAreas = 16;
    if (!Comparable(windowWidth, windowHeight) ||
        !m_frame.ChangedAreas(m_previous, width, height, kMaxAreas, m_areas))
        return false;
    size_t changed = 0;
    for (const FrameRecord::Area& area : m_areas)
        changed += static_cast<size_t>(area.Size());
    // Past half the picture a whole draw costs little more.
    return changed * 2 <= size_t{width} * height;
}

bool FrameHistory::LastShownAt(int windowWidth, int windowHeight) const
{
    return windowWidth == m_shownWidth && windowHeight == m_shownHeight;
}

void FrameHistory::RecordShown(int windowWidth, int windowHeight)
{
    m_sizeSettled = LastShownAt(windowWidth, windowHeight);
    m_shownWidth = windowWidth;
    m_shownHeight = windowHeight;
    m_exposed = false;
}

void FrameHistory::Skipped()
{
    ++m_skipped;
    StartFrame();
}

void FrameHistory::Presented(bool partly, bool recorded)
{
    ++m_presented;
    if (partly)
        ++m_partlyDrawn;
    if (recorded)
    {
        std::swap(m_previous, m_frame);
        m_previousValid = m_frameComparable;
    }
    StartFrame();
}

void FrameHistory::StartFrame()
{
    m_frame.Clear();
    m_texturesChanged = false;
    m_frameComparable = true;
}

} // namespace d3d8
