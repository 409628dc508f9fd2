#include "compat/d3d8/FrameRecord.h"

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

} // namespace d3d8
