#pragma once

namespace math
{
struct Color;
struct Vec2;
struct Vec3;
} // namespace math

namespace render
{

// Vertices built on the processor and drawn as a triangle list. The capacity is fixed at
// creation; the count says how many vertices the drawing uses. Each vertex is x, y, z, the packed
// A8R8G8B8 colour and u, v (24 bytes); u and v are drawn as written, without texture scales.
class IVertexBuffer
{
public:
    virtual ~IVertexBuffer() = default;

    // The owner keeps the count between 0 and the capacity.
    virtual void SetCount(int count) = 0;
    virtual int GetCount() = 0;
    virtual int GetCapacity() = 0;
    // Locking discards the contents: write every vertex in use before unlocking.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Ignored unless locked and the index is within the capacity.
    virtual void SetVertex(int index, const math::Vec3& position, const math::Vec2& uv,
                           const math::Color& color) = 0;
};

} // namespace render
