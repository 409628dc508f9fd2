#pragma once

#include "compat/d3d8/IIndexBuffer.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "compat/d3d8/ResourceLink.h"

#include <cstring>
#include <vector>

namespace d3d8
{

// The shadow bytes of a vertex or index buffer and their locking; Interface is IVertexBuffer or
// IIndexBuffer. Devices derive and upload in OnUnlocked.
template <class Interface> class BufferBase : public Interface
{
public:
    BufferBase(ResourceLinkPtr link, uint32_t length) : m_link(std::move(link)), m_bytes(length, 0)
    {
    }
    ~BufferBase() override
    {
        if (m_link->owner)
            m_link->owner->OnReleased(static_cast<const Interface*>(this));
    }
    BufferBase(const BufferBase&) = delete;
    BufferBase& operator=(const BufferBase&) = delete;

    Result Lock(uint32_t offset, uint32_t size, uint8_t** data, d3d8::Lock flags) override
    {
        const uint64_t length = m_bytes.size();
        if (m_locked || !data || offset > length || offset + uint64_t{size} > length)
            return Result::InvalidCall;
        m_locked = true;
        m_lockedReadOnly = Has(flags, d3d8::Lock::ReadOnly);
        m_lockOffset = offset;
        m_lockSize = size ? size : static_cast<uint32_t>(length - offset);
        *data = m_bytes.data() + offset;
        return Result::Ok;
    }

    Result Unlock() override
    {
        if (!m_locked)
            return Result::InvalidCall;
        m_locked = false;
        if (!m_lockedReadOnly)
            OnUnlocked(m_lockOffset, m_lockSize);
        return Result::Ok;
    }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    bool IsLocked() const { return m_locked; }

protected:
    virtual void OnUnlocked(uint32_t /*offset*/, uint32_t /*size*/) {}
    ResourceOwner* Owner() const { return m_link->owner; }

private:
    ResourceLinkPtr m_link;
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
    bool m_lockedReadOnly = false;
    uint32_t m_lockOffset = 0;
    uint32_t m_lockSize = 0;
};

class VertexBufferBase : public BufferBase<IVertexBuffer>
{
public:
    VertexBufferBase(ResourceLinkPtr link, uint32_t length, Usage usage, Fvf format, Pool pool)
        : BufferBase(std::move(link), length), m_desc{usage, pool, length, format}
    {
    }
    Result GetDesc(VertexBufferDesc& desc) const override
    {
        desc = m_desc;
        return Result::Ok;
    }

private:
    VertexBufferDesc m_desc;
};

class IndexBufferBase : public BufferBase<IIndexBuffer>
{
public:
    IndexBufferBase(ResourceLinkPtr link, uint32_t length, Usage usage, Format format, Pool pool)
        : BufferBase(std::move(link), length), m_desc{format, usage, pool, length}
    {
    }
    Result GetDesc(IndexBufferDesc& desc) const override
    {
        desc = m_desc;
        return Result::Ok;
    }
    uint32_t IndexSize() const { return m_desc.format == Format::Index32 ? 4 : 2; }
    // The index at a position (counted in indices); the caller keeps it inside the buffer.
    uint32_t IndexAt(size_t position) const
    {
        const uint8_t* at = Bytes().data() + position * IndexSize();
        if (IndexSize() == 4)
        {
            uint32_t index;
            std::memcpy(&index, at, sizeof index);
            return index;
        }
        uint16_t index;
        std::memcpy(&index, at, sizeof index);
        return index;
    }

private:
    IndexBufferDesc m_desc;
};

} // namespace d3d8
