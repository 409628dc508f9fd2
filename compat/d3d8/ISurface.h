#pragma once

#include "compat/d3d8/Types.h"

namespace d3d8
{

// One level of a texture; it lives as long as its texture.
class ISurface
{
public:
    virtual ~ISurface() = default;

    virtual Result GetDesc(SurfaceDesc& desc) const = 0;
    // rect null: the whole surface. Rows are top first; pitch is the byte distance of two rows.
    virtual Result LockRect(LockedRect& locked, const Rect* rect, Lock flags) = 0;
    virtual Result UnlockRect() = 0;
};

} // namespace d3d8
