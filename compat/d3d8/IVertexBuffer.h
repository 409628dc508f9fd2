#pragma once

#include "compat/d3d8/Types.h"

namespace d3d8
{

class IVertexBuffer
{
public:
    virtual ~IVertexBuffer() = default;

    virtual Result GetDesc(VertexBufferDesc& desc) const = 0;
    // size 0: from offset to the end. The contents are kept across locks, also with Lock::Discard.
    virtual Result Lock(uint32_t offset, uint32_t size, uint8_t** data, Lock flags) = 0;
    virtual Result Unlock() = 0;
};

} // namespace d3d8
