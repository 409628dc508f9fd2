/*
 * Fake texture, vertex and index buffers that ask the shared FakeSystem before each lock or write,
 * returning Result::Fail when told to and otherwise passing the call to the base class. The
 * texture also counts uploads and keeps a byte copy of what a card would hold, refreshed in
 * OnUnlocked and OnWritten and served back by ReadInto.
 */
#include "compat/d3d8/fake/FakeResources.h"

#include <cstring>

namespace d3d8
{

FakeTexture::FakeTexture(FakeSystemPtr system, ResourceLinkPtr link, uint32_t width,
                         uint32_t height, Format format, Usage usage, Pool pool)
    : TextureBase(std::move(link), width, height, format, usage, pool), m_system(std::move(system))
{
}

Result FakeTexture::LockLevel(LockedRect& locked, const Rect* rect, Lock flags, bool viaSurface)
{
    // A lock through a surface uses up a LockSurface failure and a direct lock a LockTexture one,
    // so tests can fail either path alone.
    if (m_system->ShouldFail(viaSurface ? FakeFailure::LockSurface : FakeFailure::LockTexture))
        return Result::Fail;
    return TextureBase::LockLevel(locked, rect, flags, viaSurface);
}

Result FakeTexture::Write(const void* pixels, uint32_t pitch)
{
    if (m_system->ShouldFail(FakeFailure::WriteTexture))
        return Result::Fail;
    return TextureBase::Write(pixels, pitch);
}

void FakeTexture::OnUnlocked()
{
    ++m_uploads;
    // Takes the shadow pixels whole, so Card equals them after every unlock.
    m_card = Pixels();
}

void FakeTexture::OnWritten(const uint8_t* pixels, uint32_t pitch)
{
    ++m_uploads;
    m_card.resize(ByteSize());
    // Rows are copied one at a time because the caller's pitch may differ from Pitch(): with pitch
    // 300 and Pitch() 256, row 2 is read at byte 600 and stored at byte 512.
    for (uint32_t y = 0; y < Height(); ++y)
        std::memcpy(m_card.data() + static_cast<size_t>(y) * Pitch(),
                    pixels + static_cast<size_t>(y) * pitch, Pitch());
}

void FakeTexture::ReadInto(uint8_t* copy)
{
    // Before any upload the card is empty, so the copy is ByteSize() zeros.
    if (m_card.empty())
        std::memset(copy, 0, ByteSize());
    else
        std::memcpy(copy, m_card.data(), ByteSize());
}

FakeVertexBuffer::FakeVertexBuffer(FakeSystemPtr system, ResourceLinkPtr link, uint32_t length,
                                   Usage usage, Fvf format, Pool pool)
    : VertexBufferBase(std::move(link), length, usage, format, pool), m_system(std::move(system))
{
}

Result FakeVertexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** data, d3d8::Lock flags)
{
    if (m_system->ShouldFail(FakeFailure::LockVertexBuffer))
        return Result::Fail;
    return VertexBufferBase::Lock(offset, size, data, flags);
}

FakeIndexBuffer::FakeIndexBuffer(FakeSystemPtr system, ResourceLinkPtr link, uint32_t length,
                                 Usage usage, Format format, Pool pool)
    : IndexBufferBase(std::move(link), length, usage, format, pool), m_system(std::move(system))
{
}

Result FakeIndexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** data, d3d8::Lock flags)
{
    if (m_system->ShouldFail(FakeFailure::LockIndexBuffer))
        return Result::Fail;
    return IndexBufferBase::Lock(offset, size, data, flags);
}

} // namespace d3d8
