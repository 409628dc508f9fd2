#pragma once

#include "compat/d3d8/BufferBase.h"
#include "compat/d3d8/TextureBase.h"
#include "compat/d3d8/fake/FakeSystem.h"

namespace d3d8
{

// Resources of the fake device: the shadow memory is all they have; locks fail on request.
class FakeTexture final : public TextureBase
{
public:
    FakeTexture(FakeSystemPtr system, ResourceLinkPtr link, uint32_t width, uint32_t height,
                Format format, Usage usage, Pool pool);

    Result Write(const void* pixels, uint32_t pitch) override;

    // Writing unlocks and whole writes so far.
    int Uploads() const { return m_uploads; }
    // What the card would hold: the last pixels written or unlocked, rows of Pitch(); zeros
    // before anything was.
    const std::vector<uint8_t>& Card() const { return m_card; }

protected:
    Result LockLevel(LockedRect& locked, const Rect* rect, Lock flags, bool viaSurface) override;
    void OnUnlocked() override;
    void OnWritten(const uint8_t* pixels, uint32_t pitch) override;
    void ReadInto(uint8_t* copy) override;

private:
    FakeSystemPtr m_system;
    int m_uploads = 0;
    std::vector<uint8_t> m_card;
};

class FakeVertexBuffer final : public VertexBufferBase
{
public:
    FakeVertexBuffer(FakeSystemPtr system, ResourceLinkPtr link, uint32_t length, Usage usage,
                     Fvf format, Pool pool);
    Result Lock(uint32_t offset, uint32_t size, uint8_t** data, d3d8::Lock flags) override;

private:
    FakeSystemPtr m_system;
};

class FakeIndexBuffer final : public IndexBufferBase
{
public:
    FakeIndexBuffer(FakeSystemPtr system, ResourceLinkPtr link, uint32_t length, Usage usage,
                    Format format, Pool pool);
    Result Lock(uint32_t offset, uint32_t size, uint8_t** data, d3d8::Lock flags) override;

private:
    FakeSystemPtr m_system;
};

} // namespace d3d8
