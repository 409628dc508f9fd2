#include "compat/d3d8/BufferGL.h"

#include <epoxy/gl.h>

namespace d3d8
{

template <class Base> void BufferGL<Base>::Create()
{
    glGenBuffers(1, &m_name);
    // Index buffers are bound through the vertex array at draw time; uploads go via the copy target
    // so that no vertex-array state changes here.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(this->Bytes().size()),
                 this->Bytes().data(), GL_DYNAMIC_DRAW);
}

template <class Base> void BufferGL<Base>::Delete()
{
    if (this->Owner())
        glDeleteBuffers(1, &m_name);
}

template <class Base> void BufferGL<Base>::OnUnlocked(uint32_t offset, uint32_t size)
{
    if (!this->Owner() || size == 0)
        return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    // A whole-buffer write gets fresh storage, so it never waits for draws still reading the old.
    if (offset == 0 && size == this->Bytes().size())
        glBufferData(GL_COPY_WRITE_BUFFER, size, this->Bytes().data(), GL_DYNAMIC_DRAW);
    else
        glBufferSubData(GL_COPY_WRITE_BUFFER, offset, size, this->Bytes().data() + offset);
}

template class BufferGL<VertexBufferBase>;
template class BufferGL<IndexBufferBase>;

} // namespace d3d8
