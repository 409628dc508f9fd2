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

// Takes a batch's positions to clip space. It serves the batch's place in the previous frame too:
// batches are compared only when their world, view and projection are equal.
Matrix ToClip(const Batch& batch)
{
    const DeviceState& state = batch.State();
    return state.Get(TransformType::World) * state.Get(TransformType::View) *
           state.Get(TransformType::Projection);
}

// Grows an area to cover the pixels near a batch's vertex; false for a vertex no rectangle holds.
bool Cover(const Batch& batch, const Matrix& toClip, uint32_t vertex, uint32_t width,
           uint32_t height, FrameRecord::Area& area)
{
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

// The vertices of a triangle, or of a quad of a batch of quads.
struct Corners
{
    uint32_t vertices[4];
    uint32_t count;
    const uint32_t* begin() const { return vertices; }
    const uint32_t* end() const { return vertices + count; }
};

Corners CornersOf(const Batch& batch, uint32_t shape)
{
    Corners corners{};
    corners.count = batch.QuadsOnly() ? 4 : 3;
    for (uint32_t i = 0; i < corners.count; ++i)
        corners.vertices[i] =
            batch.QuadsOnly() ? shape * 4 + i : batch.Indices()[size_t{shape} * 3 + i];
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

namespace
{

// The pixels near the corners of one quad or triangle of the batch, cut to the picture; false
// for a corner no rectangle holds.
bool ShapeArea(const Batch& batch, const Matrix& toClip, uint32_t shape, uint32_t width,
               uint32_t height, FrameRecord::Area& area)
{
    area = {};
    for (uint32_t v : CornersOf(batch, shape))
        if (!Cover(batch, toClip, v, width, height, area))
            return false;
    area = {std::max(area.left, 0), std::max(area.top, 0),
            std::min(area.right, static_cast<int>(width)),
            std::min(area.bottom, static_cast<int>(height))};
    return true;
}

bool SameVertex(const Batch& a, const Batch& b, uint32_t v)
{
    const size_t at = size_t{v} * a.Stride();
    return std::memcmp(a.Vertices().data() + at, b.Vertices().data() + at, a.Stride()) == 0;
}

} // namespace

bool FrameRecord::ChangedAreas(const FrameRecord& previous, uint32_t width, uint32_t height,
                               size_t maxAreas, std::vector<Area>& areas) const
{
    areas.clear();
    if (m_steps != previous.m_steps || m_clears != previous.m_clears)
        return false;
    // Past this many changed places, merging their areas costs more than drawing the frame whole
    // saves: a scene where everything moves is drawn whole.
    constexpr size_t kMaxPlaces = 256;
    size_t places = 0;
    // A shape's place before and after apart: a quad that moved far (a particle taking another's
    // slot) leaves two small areas, not one across the picture.
    const auto add = [&](const Batch& batch, const Matrix& toClip, uint32_t shape)
    {
        if (++places > kMaxPlaces)
            return false;
        Area area;
        if (!ShapeArea(batch, toClip, shape, width, height, area))
            return false;
        if (!area.Empty())
            areas.push_back(area);
        return true;
    };
    for (size_t i = 0; i < m_batchCount; ++i)
    {
        const Batch& now = m_batches[i];
        const Batch& before = previous.m_batches[i];
        const bool sameShape = now.SameShape(before);
        if (!sameShape && !now.SameShapeButCount(before))
            return false;
        if (sameShape && now.Vertices() == before.Vertices())
            continue;
        const uint32_t nowShapes = now.ShapeCount(), beforeShapes = before.ShapeCount();
        const Matrix toClip = ToClip(now);
        for (uint32_t shape = 0; shape < std::max(nowShapes, beforeShapes); ++shape)
        {
            const bool inNow = shape < nowShapes, inBefore = shape < beforeShapes;
            if (inNow && inBefore)
            {
                const Corners corners = CornersOf(now, shape);
                if (std::all_of(corners.begin(), corners.end(),
                                [&](uint32_t v) { return SameVertex(now, before, v); }))
                    continue;
            }
            if ((inNow && !add(now, toClip, shape)) || (inBefore && !add(before, toClip, shape)))
                return false;
        }
        // Many small changes: merged as they come, so that the list stays short.
        if (areas.size() > 4 * maxAreas)
            Merge(areas, maxAreas);
    }
    Merge(areas, maxAreas);
    return true;
}

FrameRecord::Area FrameRecord::Bounds(const Batch& batch, uint32_t width, uint32_t height)
{
    Area bounds;
    const Matrix toClip = ToClip(batch);
    for (uint32_t shape = 0; shape < batch.ShapeCount(); ++shape)
    {
        Area area;
        if (!ShapeArea(batch, toClip, shape, width, height, area))
            return {0, 0, static_cast<int>(width), static_cast<int>(height)};
        bounds = bounds.Union(area);
    }
    return bounds;
}

} // namespace d3d8
