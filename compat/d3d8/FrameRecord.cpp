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

// Grows an area to cover the pixels near a batch's vertex; false for a vertex no rectangle holds.
bool Cover(const Batch& batch, uint32_t vertex, uint32_t width, uint32_t height,
           FrameRecord::Area& area)
{
    const DeviceState& state = batch.State();
    const Matrix toClip = state.Get(TransformType::World) * state.Get(TransformType::View) *
                          state.Get(TransformType::Projection);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float p[3];
    std::memcpy(p, batch.Vertices().data() + size_t{vertex} * batch.Stride(), sizeof p);
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] =
            p[0] * toClip.m[0][c] + p[1] * toClip.m[1][c] + p[2] * toClip.m[2][c] + toClip.m[3][c];
    // Behind the eye or wild: no rectangle holds what it draws.
    if (!(clip[3] > 1e-6f) || !std::isfinite(clip[0]) || !std::isfinite(clip[1]))
        return false;
    const float x = (clip[0] / clip[3] + 1.0f) * 0.5f * w;
    const float y = (1.0f - clip[1] / clip[3]) * 0.5f * h;
    // Two pixels more each way: the half-pixel offset and filtering reach that far.
    const int left = static_cast<int>(std::floor(std::clamp(x, -4.0f, w + 4.0f))) - 2;
    const int top = static_cast<int>(std::floor(std::clamp(y, -4.0f, h + 4.0f))) - 2;
    area = area.Union({left, top, left + 5, top + 5});
    return true;
}

// The vertices of each triangle, or of each quad of a batch of quads.
std::vector<uint32_t> Corners(const Batch& batch, uint32_t shape)
{
    const uint32_t count = batch.QuadsOnly() ? 4 : 3;
    std::vector<uint32_t> corners(count);
    for (uint32_t i = 0; i < count; ++i)
        corners[i] = batch.QuadsOnly() ? shape * 4 + i : batch.Indices()[size_t{shape} * 3 + i];
    return corners;
}

} // namespace

FrameRecord::Area FrameRecord::Area::Union(const Area& o) const
{
    if (Empty())
        return o;
    if (o.Empty())
        return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

namespace
{

// Joins overlapping areas, then the pair that grows least, until they are few and apart.
void Merge(std::vector<FrameRecord::Area>& areas, size_t maxAreas)
{
    for (bool joined = true; joined;)
    {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i)
            for (size_t j = i + 1; j < areas.size() && !joined; ++j)
                if (areas[i].Overlaps(areas[j]))
                {
                    areas[i] = areas[i].Union(areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
        if (joined || areas.size() <= maxAreas)
            continue;
        size_t best = 0, other = 1;
        long growth = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
            {
                const long grown = static_cast<long>(areas[i].Union(areas[j]).Size()) -
                                   areas[i].Size() - areas[j].Size();
                if (growth < 0 || grown < growth)
                    growth = grown, best = i, other = j;
            }
        areas[best] = areas[best].Union(areas[other]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(other));
        joined = true;
    }
}

} // namespace

bool FrameRecord::ChangedAreas(const FrameRecord& previous, uint32_t width, uint32_t height,
                               size_t maxAreas, std::vector<Area>& areas) const
{
    areas.clear();
    if (m_steps != previous.m_steps || m_clears != previous.m_clears)
        return false;
    const Area whole{0, 0, static_cast<int>(width), static_cast<int>(height)};
    for (size_t i = 0; i < m_batchCount; ++i)
    {
        const Batch& now = m_batches[i];
        const Batch& before = previous.m_batches[i];
        if (!now.SameShape(before))
            return false;
        if (now.Vertices() == before.Vertices())
            continue;
        // Each quad, or each triangle, apart.
        const uint32_t shapes = now.QuadsOnly() ? now.VertexCount() / 4 : now.TriangleCount();
        for (uint32_t shape = 0; shape < shapes; ++shape)
        {
            const std::vector<uint32_t> corners = Corners(now, shape);
            const bool moved = std::any_of(corners.begin(), corners.end(),
                                           [&](uint32_t v)
                                           {
                                               const size_t at = size_t{v} * now.Stride();
                                               return std::memcmp(now.Vertices().data() + at,
                                                                  before.Vertices().data() + at,
                                                                  now.Stride()) != 0;
                                           });
            if (!moved)
                continue;
            Area area;
            for (uint32_t v : corners)
                if (!Cover(now, v, width, height, area) || !Cover(before, v, width, height, area))
                    return false;
            area = {std::max(area.left, 0), std::max(area.top, 0),
                    std::min(area.right, whole.right), std::min(area.bottom, whole.bottom)};
            if (!area.Empty())
                areas.push_back(area);
        }
        // Many small changes: merged as they come, so that the list stays short.
        if (areas.size() > 4 * maxAreas)
            Merge(areas, maxAreas);
    }
    Merge(areas, maxAreas);
    return true;
}

} // namespace d3d8
