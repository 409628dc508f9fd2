#pragma once

#include "compat/d3d8/Batch.h"
#include "compat/d3d8/Types.h"

#include <cstddef>
#include <vector>

namespace d3d8
{

// The clears and batches of one frame in the order they were made, kept so that the next frame
// can be told apart from it; carried out on the back buffer step by step.
class FrameRecord
{
public:
    struct ClearStep
    {
        ClearFlags flags = ClearFlags::None;
        uint32_t color = 0;
        float z = 0.0f;
        uint32_t stencil = 0;

        bool operator==(const ClearStep& o) const
        {
            return flags == o.flags && color == o.color && z == o.z && stencil == o.stencil;
        }
    };

    void AddClear(const ClearStep& clear);
    // Takes the batch's contents; the batch is left empty.
    void AddBatch(Batch& batch);
    void Clear();

    // Clears and batches made so far and how many of them were carried out.
    size_t Size() const { return m_steps.size(); }
    size_t Done() const { return m_done; }
    // Hands each step not yet carried out, in order, to onClear or onBatch.
    template <class OnClear, class OnBatch> void CarryOut(OnClear onClear, OnBatch onBatch)
    {
        for (; m_done < m_steps.size(); ++m_done)
        {
            const Step& step = m_steps[m_done];
            if (step.isBatch)
                onBatch(m_batches[step.index]);
            else
                onClear(m_clears[step.index]);
        }
    }
    // Whether a step not yet carried out samples the texture.
    bool PendingUses(const ITexture* texture) const;

    // Pixels of a width by height back buffer, rows top first, left and top included.
    struct Area
    {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool Empty() const { return right <= left || bottom <= top; }
        int Size() const { return Empty() ? 0 : (right - left) * (bottom - top); }
        bool Overlaps(const Area& o) const
        {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
        Area Union(const Area& o) const;
    };
    // Where this frame, drawn over the previous one's picture, can leave other pixels than it
    // did: around each quad or triangle whose vertices changed, its place before and its place
    // after as separate areas, and around the shapes a batch gained or lost at its end; as at
    // most maxAreas rectangles that do not overlap (so that no pixel is drawn twice). False when
    // the two frames do not match step for step (another clear, other states or indices), when
    // more than 256 places changed or a changed one reaches behind the eye: then the whole frame
    // is drawn.
    bool ChangedAreas(const FrameRecord& previous, uint32_t width, uint32_t height, size_t maxAreas,
                      std::vector<Area>& areas) const;
    // The pixels of a width by height back buffer that the batch may touch; the whole picture
    // for one that reaches behind the eye.
    static Area Bounds(const Batch& batch, uint32_t width, uint32_t height);
    // Hands every step, carried out or not, to onClear or onBatch; then all count as carried out.
    template <class OnClear, class OnBatch> void CarryOutAll(OnClear onClear, OnBatch onBatch)
    {
        m_done = 0;
        CarryOut(onClear, onBatch);
    }

    // The same steps with the same states and vertices.
    bool operator==(const FrameRecord& other) const;

private:
    struct Step
    {
        bool isBatch;
        size_t index;
        bool operator==(const Step& o) const { return isBatch == o.isBatch && index == o.index; }
    };

    std::vector<Step> m_steps;
    std::vector<ClearStep> m_clears;
    // Kept when the record is cleared: their storage serves the next frame.
    std::vector<Batch> m_batches;
    size_t m_batchCount = 0;
    size_t m_done = 0;
};

} // namespace d3d8
