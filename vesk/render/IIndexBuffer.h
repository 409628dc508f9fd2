#pragma once

namespace render
{

// Vertex numbers for an indexed triangle list; 16-bit where the device allows, else 32-bit.
class IIndexBuffer
{
public:
    virtual ~IIndexBuffer() = default;

    virtual void SetCount(int count) = 0;
    virtual int GetCount() = 0;
    virtual int GetCapacity() = 0;
    // Locking discards the contents: write every index in use before unlocking.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Ignored unless locked and the position is within the capacity; a 16-bit buffer keeps the
    // low 16 bits of the vertex number.
    virtual void SetIndex(int position, int vertex) = 0;
};

} // namespace render
