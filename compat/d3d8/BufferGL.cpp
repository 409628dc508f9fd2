#include "compat/d3d8/BufferGL.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace d3d8
{

template <class Base> void BufferGL<Base>::Create()
{
    glGenBuffers(1, &m_name);
}

template <class Base> void BufferGL<Base>::Delete()
{
    if (this->Owner())
        glDeleteBuffers(1, &m_name);
}

template <class Base> void BufferGL<Base>::OnUnlocked(uint32_t offset, uint32_t size)
{
    if (size == 0)
        return;
    if (m_dirtyBegin == m_dirtyEnd)
    {
        m_dirtyBegin = offset;
        m_dirtyEnd = offset + size;
        return;
    }
    m_dirtyBegin = std::min(m_dirtyBegin, offset);
    m_dirtyEnd = std::max(m_dirtyEnd, offset + size);
}

template <class Base> unsigned int BufferGL<Base>::Sync()
{
    if (m_dirtyBegin == m_dirtyEnd || !this->Owner())
        return m_name;
    // Uploads go via the copy target so that no vertex-array state changes here.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    const std::vector<uint8_t>& bytes = this->Bytes();
    // A whole-buffer write gets fresh storage, so it never waits for draws still reading the old.
    if (!m_stored || (m_dirtyBegin == 0 && m_dirtyEnd == bytes.size()))
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                     GL_DYNAMIC_DRAW);
    else
        glBufferSubData(GL_COPY_WRITE_BUFFER, m_dirtyBegin, m_dirtyEnd - m_dirtyBegin,
                        bytes.data() + m_dirtyBegin);
    m_stored = true;
    m_dirtyBegin = m_dirtyEnd = 0;
    return m_name;
}

template class BufferGL<VertexBufferBase>;
template class BufferGL<IndexBufferBase>;

} // namespace d3d8
