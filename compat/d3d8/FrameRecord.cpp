#include "compat/d3d8/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace d3d8
{

void FrameRecord::AddClear(const ClearStep& clear)
{
    m_steps.push_back({false, m_clears.size()});
    m_clears.push_back(clear);
}

void FrameRecord::AddBatch(Batch& batch)
{
    if (m_batchCount == m_batches.size())
        m_batches.emplace_back();
    std::swap(m_batches[m_batchCount], batch);
    batch.Clear();
    m_steps.push_back({true, m_batchCount++});
}

void FrameRecord::Clear()
{
    m_steps.clear();
    m_clears.clear();
    for (size_t i = 0; i < m_batchCount; ++i)
        m_batches[i].Clear();
    m_batchCount = 0;
    m_done = 0;
}

bool FrameRecord::PendingUses(const ITexture* texture) const
{
    for (size_t i = m_done; i < m_steps.size(); ++i)
        if (m_steps[i].isBatch && m_batches[m_steps[i].index].Uses(texture))
            return true;
    return false;
}

bool FrameRecord::operator==(const FrameRecord& other) const
{
    if (m_steps != other.m_steps || m_clears != other.m_clears)
        return false;
    for (size_t i = 0; i < m_batchCount; ++i)
        if (!m_batches[i].SameAs(other.m_batches[i]))
            return false;
    return true;
}

namespace
{

// Grows an area to cover the pixels a batch's vertices from first to first + count can reach.
bool Cover(const Batch& batch, uint32_t first, uint32_t count, uint32_t width, uint32_t height,
           FrameRecord::Area& area)
{
    const DeviceState& state = batch.State();
    const Matrix toClip = state.Get(TransformType::World) * state.Get(TransformType::View) *
                          state.Get(TransformType::Projection);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (uint32_t i = first; i < first + count; ++i)
    {
        float p[3];
        std::memcpy(p, batch.Vertices().data() + size_t{i} * batch.Stride(), sizeof p);
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = p[0] * toClip.m[0][c] + p[1] * toClip.m[1][c] + p[2] * toClip.m[2][c] +
                      toClip.m[3][c];
        // Behind the eye or wild: no rectangle holds what it draws.
        if (!(clip[3] > 1e-6f) || !std::isfinite(clip[0]) || !std::isfinite(clip[1]))
            return false;
        const float x = (clip[0] / clip[3] + 1.0f) * 0.5f * w;
        const float y = (1.0f - clip[1] / clip[3]) * 0.5f * h;
        // Two pixels more each way: the half-pixel offset and filtering reach that far.
        const int left = static_cast<int>(std::floor(std::clamp(x, -4.0f, w + 4.0f))) - 2;
        const int top = static_cast<int>(std::floor(std::clamp(y, -4.0f, h + 4.0f))) - 2;
        if (area.Empty())
            area = {left, top, left + 5, top + 5};
        area.left = std::min(area.left, left);
        area.top = std::min(area.top, top);
        area.right = std::max(area.right, left + 5);
        area.bottom = std::max(area.bottom, top + 5);
    }
    return true;
}

} // namespace

bool FrameRecord::ChangedArea(const FrameRecord& previous, uint32_t width, uint32_t height,
                              Area& area) const
{
    area = {};
    if (m_steps != previous.m_steps || m_clears != previous.m_clears)
        return false;
    for (size_t i = 0; i < m_batchCount; ++i)
    {
        const Batch& now = m_batches[i];
        const Batch& before = previous.m_batches[i];
        if (!now.SameShape(before))
            return false;
        if (now.Vertices() == before.Vertices())
            continue;
        // Quads apart, one at a time; other triangles as the whole batch.
        const uint32_t group = now.QuadsOnly() ? 4 : now.VertexCount();
        const size_t bytes = size_t{group} * now.Stride();
        for (uint32_t first = 0; first + group <= now.VertexCount(); first += group)
        {
            const size_t at = size_t{first} * now.Stride();
            if (std::memcmp(now.Vertices().data() + at, before.Vertices().data() + at, bytes) == 0)
                continue;
            if (!Cover(now, first, group, width, height, area) ||
                !Cover(before, first, group, width, height, area))
                return false;
        }
    }
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, static_cast<int>(width));
    area.bottom = std::min(area.bottom, static_cast<int>(height));
    return true;
}

} // namespace d3d8
