/*
 * Holds indices in a vector sized to the capacity (negative counts as zero). Lock zeroes them,
 * SetIndex writes only while locked, and InUse copies the first GetCount entries.
 */
#include "tests/support/FakeIndexBuffer.h"

#include <algorithm>

namespace test
{

FakeIndexBuffer::FakeIndexBuffer(int capacity, int indexSize)
    : m_indices(static_cast<size_t>(std::max(capacity, 0)), 0u), m_indexSize(indexSize)
{
}

void FakeIndexBuffer::Lock()
{
    // A second Lock while locked keeps the contents; only the first one zeroes them.
    if (m_locked)
        return;
    m_locked = true;
    std::fill(m_indices.begin(), m_indices.end(), 0u);
}

void FakeIndexBuffer::SetIndex(int position, int vertex)
{
    if (!m_locked || position < 0 || position >= GetCapacity())
        return;
    uint32_t value = static_cast<uint32_t>(vertex);
    // With 2-byte indices, vertex 70000 (0x11170) is stored as 0x1170, that is 4464.
    m_indices[static_cast<size_t>(position)] = m_indexSize == 2 ? (value & 0xFFFFu) : value;
}

std::vector<uint32_t> FakeIndexBuffer::InUse() const
{
    // A count below zero or above the capacity is clamped, so InUse never reads past the vector.
    size_t count = static_cast<size_t>(std::clamp(m_count, 0, static_cast<int>(m_indices.size())));
    return {m_indices.begin(), m_indices.begin() + static_cast<std::ptrdiff_t>(count)};
}

} // namespace test
