#include "compat/d3d8/fake/FakeResources.h"

namespace d3d8
{

FakeTexture::FakeTexture(FakeSystemPtr system, ResourceLinkPtr link, uint32_t width,
                         uint32_t height, Format format, Usage usage, Pool pool)
    : TextureBase(std::move(link), width, height, format, usage, pool), m_system(std::move(system))
{
}

Result FakeTexture::LockLevel(LockedRect& locked, const Rect* rect, Lock flags, bool viaSurface)
{
    if (m_system->ShouldFail(viaSurface ? FakeFailure::LockSurface : FakeFailure::LockTexture))
        return Result::Fail;
    return TextureBase::LockLevel(locked, rect, flags, viaSurface);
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
