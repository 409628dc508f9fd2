#pragma once

#include "compat/d3d8/BufferBase.h"

namespace d3d8
{

// A vertex or index buffer with one OpenGL buffer name; Base is VertexBufferBase or
// IndexBufferBase. The locked range goes to the card on every writing unlock.
template <class Base> class BufferGL final : public Base
{
public:
    template <class... Args>
    BufferGL(ResourceLinkPtr link, uint32_t length, Args... args)
        : Base(std::move(link), length, args...)
    {
        Create();
    }
    ~BufferGL() override { Delete(); }

    unsigned int Name() const { return m_name; }

protected:
    void OnUnlocked(uint32_t offset, uint32_t size) override;

private:
    void Create();
    void Delete();

    unsigned int m_name = 0;
};

using VertexBufferGL = BufferGL<VertexBufferBase>;
using IndexBufferGL = BufferGL<IndexBufferBase>;

extern template class BufferGL<VertexBufferBase>;
extern template class BufferGL<IndexBufferBase>;

} // namespace d3d8
