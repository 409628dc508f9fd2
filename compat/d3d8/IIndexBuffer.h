#pragma once

#include "compat/d3d8/Types.h"

namespace d3d8
{

class IIndexBuffer
{
public:
    virtual ~IIndexBuffer() = default;

    virtual Result GetDesc(IndexBufferDesc& desc) const = 0;
    // size 0: from offset to the end.
    virtual Result Lock(uint32_t offset, uint32_t size, uint8_t** data, Lock flags) = 0;
    virtual Result Unlock() = 0;
};

} // namespace d3d8
