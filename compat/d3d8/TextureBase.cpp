/*
 * Implements the device-independent locking and writing of a one-level texture. The system copy
 * m_pixels is made only at the first lock, filled by the derived class's ReadInto; from then on
 * locks hand out pointers into it, and every writing unlock or whole write calls OnUnlocked so the
 * derived class can upload it. A whole write made before any lock skips the copy and passes the
 * caller's rows to OnWritten instead. The destructor tells the owning device through the shared
 * link, if the device still holds it.
 */
#include "compat/d3d8/TextureBase.h"

#include "compat/d3d8/Formats.h"

#include <cstring>

namespace d3d8
{

TextureBase::TextureBase(ResourceLinkPtr link, uint32_t width, uint32_t height, Format format,
                         Usage usage, Pool pool)
    : m_link(std::move(link)), m_width(width), m_height(height), m_format(format), m_usage(usage),
      m_pool(pool), m_level(*this)
{
}

TextureBase::~TextureBase()
{
    // The device clears the link's owner when it dies, so a texture that outlives its device calls
    // nothing here.
    if (m_link->owner)
        m_link->owner->OnReleased(static_cast<const ITexture*>(this));
}

uint32_t TextureBase::Pitch() const
{
    // Rows are packed with no padding: if BytesPerPixel gives 4, a width of 100 gives a pitch of
    // 400 bytes.
    return m_width * BytesPerPixel(m_format);
}

size_t TextureBase::ByteSize() const
{
    // Widened to size_t before multiplying, so width times height cannot wrap in 32 bits.
    return static_cast<size_t>(Pitch()) * m_height;
}

Result TextureBase::GetLevelDesc(uint32_t level, SurfaceDesc& desc) const
{
    if (level != 0)
        return Result::InvalidCall;
    desc.format = m_format;
    desc.type = ResourceType::Surface;
    desc.usage = m_usage;
    desc.pool = m_pool;
    desc.size = static_cast<uint32_t>(ByteSize());
    desc.width = m_width;
    desc.height = m_height;
    return Result::Ok;
}

Result TextureBase::LockRect(uint32_t level, LockedRect& locked, const Rect* rect, Lock flags)
{
    if (level != 0)
        return Result::InvalidCall;
    // The base ignores viaSurface; texture and surface locks share one lock state.
    return LockLevel(locked, rect, flags, false);
}

Result TextureBase::UnlockRect(uint32_t level)
{
    if (level != 0)
        return Result::InvalidCall;
    return UnlockLevel();
}

ISurface* TextureBase::GetSurfaceLevel(uint32_t level)
{
    return level == 0 ? &m_level : nullptr;
}

Result TextureBase::LockLevel(LockedRect& locked, const Rect* rect, Lock flags, bool /*viaSurface*/)
{
    // Only one lock at a time, whether through the texture or its surface.
    if (m_locked)
        return Result::InvalidCall;
    Rect area{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
    if (rect)
    {
        // The rectangle must be non-empty and inside the texture, right and bottom exclusive: on
        // 64 by 64, {0,0,64,64} passes and {0,0,65,64} fails.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || rect->right > area.right || rect->bottom > area.bottom)
            return Result::InvalidCall;
        area = *rect;
    }
    if (m_pixels.empty())
    {
        m_pixels.resize(ByteSize());
        ReadInto(m_pixels.data());
    }
    m_locked = true;
    m_lockedReadOnly = Has(flags, Lock::ReadOnly);
    locked.pitch = static_cast<int32_t>(Pitch());
    // bits points at the area's top-left texel while pitch stays the full row, so the caller steps
    // from row to row by the texture's pitch.
    locked.bits = m_pixels.data() + static_cast<size_t>(area.top) * Pitch() +
                  static_cast<size_t>(area.left) * BytesPerPixel(m_format);
    return Result::Ok;
}

Result TextureBase::UnlockLevel()
{
    if (!m_locked)
        return Result::InvalidCall;
    m_locked = false;
    // A read-only lock skips OnUnlocked, so nothing is uploaded.
    if (!m_lockedReadOnly)
        OnUnlocked();
    return Result::Ok;
}

Result TextureBase::Write(const void* pixels, uint32_t pitch)
{
    // The caller's rows may be padded, but each must hold at least a full row.
    if (m_locked || !pixels || pitch < Pitch())
        return Result::InvalidCall;
    const auto* rows = static_cast<const uint8_t*>(pixels);
    if (m_pixels.empty())
    {
        OnWritten(rows, pitch);
        return Result::Ok;
    }
    // A texture once locked keeps its system copy up to date.
    for (uint32_t y = 0; y < m_height; ++y)
        std::memcpy(m_pixels.data() + static_cast<size_t>(y) * Pitch(),
                    rows + static_cast<size_t>(y) * pitch, Pitch());
    // The rows were copied into the system copy first, so the upload reads from that and the copy
    // stays current.
    OnUnlocked();
    return Result::Ok;
}

} // namespace d3d8
