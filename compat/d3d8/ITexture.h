#pragma once

#include "compat/d3d8/Types.h"

namespace d3d8
{

class ISurface;

// A texture of one level. Its pixels reach the graphics card either written whole at once (Write)
// or through a lock: the first lock makes a system copy of them (zero-filled while nothing was
// written), and an unlock that may have written it (not read-only) hands it to the card.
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
    // Replaces every pixel of level 0 with the caller's rows (top first, pitch bytes apart, in
    // the texture's format), with no lock and no system copy; InvalidCall while locked.
    virtual Result Write(const void* pixels, uint32_t pitch) = 0;
};

} // namespace d3d8
