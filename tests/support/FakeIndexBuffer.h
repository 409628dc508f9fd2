#pragma once

#include "vesk/render/IIndexBuffer.h"

#include <cstdint>
#include <vector>

namespace test
{

// An index buffer in main memory with the renderer's rules: writes only while locked and within
// the capacity; 16-bit indices (the default) keep the low 16 bits.
class FakeIndexBuffer : public render::IIndexBuffer
{
public:
    explicit FakeIndexBuffer(int capacity, int indexSize = 2);

    void SetCount(int count) override { m_count = count; }
    int GetCount() override { return m_count; }
    int GetCapacity() override { return static_cast<int>(m_indices.size()); }
    void Lock() override;
    void Unlock() override { m_locked = false; }
    void SetIndex(int position, int vertex) override;

    bool IsLocked() const { return m_locked; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    std::vector<uint32_t> InUse() const;

private:
    std::vector<uint32_t> m_indices;
    int m_indexSize;
    int m_count = 0;
    bool m_locked = false;
};

} // namespace test
