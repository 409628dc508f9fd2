#pragma once

#include "compat/d3d8/BufferBase.h"

namespace d3d8
{

// A vertex or index buffer with one OpenGL buffer name; Base is VertexBufferBase or
// IndexBufferBase. Written bytes go to the card only when a draw reads the buffer there: batched
// draws copy from the shadow and never need them, and a buffer rewritten many times between two
// draws is sent once.
template <class Base> class BufferGL final : public Base
{
public:
    template <class... Args>
    BufferGL(ResourceLinkPtr link, uint32_t length, Args... args)
        : Base(std::move(link), length, args...), m_dirtyEnd(length)
    {
        Create();
    }
    ~BufferGL() override { Delete(); }

    // The buffer's name, with the card's copy brought up to date.
    unsigned int Sync();

protected:
    void OnUnlocked(uint32_t offset, uint32_t size) override;

private:
    void Create();
    void Delete();

    unsigned int m_name = 0;
    bool m_stored = false;
    // Bytes written since the last Sync: [m_dirtyBegin, m_dirtyEnd).
    uint32_t m_dirtyBegin = 0;
    uint32_t m_dirtyEnd = 0;
};

using VertexBufferGL = BufferGL<VertexBufferBase>;
using IndexBufferGL = BufferGL<IndexBufferBase>;

extern template class BufferGL<VertexBufferBase>;
extern template class BufferGL<IndexBufferBase>;

} // namespace d3d8
