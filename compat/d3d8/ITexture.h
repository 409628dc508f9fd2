#pragma once

#include "compat/d3d8/Types.h"

namespace d3d8
{

class ISurface;

// A texture of one level whose pixels live in a zero-filled shadow copy; an unlock that may have
// written them (not read-only) hands them to the graphics card.
class ITexture
{
public:
    virtual ~ITexture() = default;

    virtual uint32_t GetLevelCount() const = 0;
    virtual Result GetLevelDesc(uint32_t level, SurfaceDesc& desc) const = 0;
    virtual Result LockRect(uint32_t level, LockedRect& locked, const Rect* rect, Lock flags) = 0;
    virtual Result UnlockRect(uint32_t level) = 0;
    // Owned by the texture; null for a level it does not have.
    virtual ISurface* GetSurfaceLevel(uint32_t level) = 0;
};

} // namespace d3d8
