/*
 * Tests the D3D8 vertex and index buffers that the fixture's renderer makes over a fake D3D8
 * device, which can be told to fail chosen calls. Vertex buffers hold 24-byte vertices in a
 * managed pool and ignore writes made while unlocked or past their capacity. Index buffers ask for
 * 16-bit indices first and fall back to 32-bit ones. The tests read device memory back through a
 * read-only lock, compare exact bytes, and check that a failed creation or lock leaves a buffer
 * that logs one error and accepts calls without writing.
 */
#include "compat/d3d8/IIndexBuffer.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "tests/vesk/render/RenderD3D8Fixture.h"
#include "vesk/render/IndexBufferD3D8.h"
#include "vesk/render/VertexBufferD3D8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

class BufferD3D8 : public test::RenderD3D8Fake
{
protected:
    // Start() brings up the renderer on the fake device before each test.
    void SetUp() override { Start(); }

    // The bytes of a vertex buffer as the device holds them.
    static std::vector<uint8_t> Bytes(d3d8::IVertexBuffer* buffer)
    {
        d3d8::VertexBufferDesc desc;
        buffer->GetDesc(desc);
        uint8_t* data = nullptr;
        std::vector<uint8_t> bytes;
        // Offset 0 and size 0 lock the whole buffer, and desc.size bytes are copied; an empty
        // vector means the lock failed, and Unlock is called either way.
        if (d3d8::Succeeded(buffer->Lock(0, 0, &data, d3d8::Lock::ReadOnly)) && data)
            bytes.assign(data, data + desc.size);
        buffer->Unlock();
        return bytes;
    }
};

TEST_F(BufferD3D8, AVertexIsTwentyFourBytesInTheEngineLayout)
{
    std::unique_ptr<render::IVertexBuffer> buffer(m_render.CreateVertexBuffer(7));
    auto& own = static_cast<render::VertexBufferD3D8&>(*buffer);
    ASSERT_NE(own.GetD3DBuffer(), nullptr);
    d3d8::VertexBufferDesc desc;
    own.GetD3DBuffer()->GetDesc(desc);
    // Seven vertices of 24 bytes each make 168 bytes.
    EXPECT_EQ(desc.size, 7u * 24u);
    EXPECT_EQ(desc.pool, d3d8::Pool::Managed);
    EXPECT_EQ(desc.fvf, d3d8::Fvf::Xyz | d3d8::Fvf::Diffuse | d3d8::Fvf::Tex1);
    EXPECT_EQ(buffer->GetCount(), 0);
    EXPECT_EQ(buffer->GetCapacity(), 7);

    // Writes before Lock, after Unlock and at index 7 of a 7-slot buffer are all dropped, so only
    // vertex 1 holds data.
    buffer->SetVertex(0, {9, 9, 9}, {9, 9}, math::Color(1, 1, 1, 1)); // not locked
    buffer->Lock();
    buffer->Lock(); // the second lock does nothing
    buffer->SetVertex(1, {1.5f, -2.0f, 0.25f}, {0.5f, 0.75f}, math::Color(1, 1, 1, 0.5f));
    buffer->SetVertex(7, {9, 9, 9}, {9, 9}, math::Color(1, 1, 1, 1)); // beyond the capacity
    buffer->Unlock();
    EXPECT_FALSE(own.IsLocked());
    buffer->SetVertex(2, {9, 9, 9}, {9, 9}, math::Color(1, 1, 1, 1)); // unlocked again
    // The count is set apart from the capacity and needs no lock.
    buffer->SetCount(2);
    EXPECT_EQ(buffer->GetCount(), 2);

    const std::vector<uint8_t> bytes = Bytes(own.GetD3DBuffer());
    ASSERT_EQ(bytes.size(), 7u * 24u);
    float position[3];
    uint32_t color;
    float uv[2];
    // Vertex 1 starts at byte 24: its position is at 24 to 35, its colour at 36 to 39 and its
    // texture coordinates at 40 to 47, in the order of the FVF.
    std::memcpy(position, &bytes[24], 12);
    std::memcpy(&color, &bytes[36], 4);
    std::memcpy(uv, &bytes[40], 8);
    EXPECT_EQ(position[0], 1.5f);
    EXPECT_EQ(position[1], -2.0f);
    EXPECT_EQ(position[2], 0.25f);
    // Alpha goes in the top byte: 0.5 becomes 0x7F, and the full red, green and blue channels
    // become 0xFF each.
    EXPECT_EQ(color, 0x7FFFFFFFu);
    EXPECT_EQ(uv[0], 0.5f);
    EXPECT_EQ(uv[1], 0.75f);
    for (size_t i = 0; i < 24; ++i)
        EXPECT_EQ(bytes[i], 0u) << "vertex 0 was written while unlocked";
    // Everything after vertex 1, from byte 48 on, must be untouched.
    for (size_t i = 48; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0u) << "byte " << i;
}

TEST_F(BufferD3D8, IndexBuffersPreferSixteenBitsAndKeepTheLowBits)
{
    std::unique_ptr<render::IIndexBuffer> buffer(m_render.CreateIndexBuffer(3));
    auto& own = static_cast<render::IndexBufferD3D8&>(*buffer);
    EXPECT_EQ(own.GetIndexSize(), 2);
    d3d8::IndexBufferDesc desc;
    own.GetD3DBuffer()->GetDesc(desc);
    EXPECT_EQ(desc.format, d3d8::Format::Index16);
    // Three indices of two bytes each make 6 bytes.
    EXPECT_EQ(desc.size, 6u);
    EXPECT_EQ(desc.usage, d3d8::Usage::WriteOnly);
    buffer->Lock();
    // Only the low 16 bits are kept: 65536 stores 0, 65535 stays as it is and 65537 stores 1; slot
    // 3 is past the capacity and is dropped.
    buffer->SetIndex(0, 65536);
    buffer->SetIndex(1, 65535);
    buffer->SetIndex(2, 65537);
    buffer->SetIndex(3, 1); // beyond the capacity
    buffer->Unlock();
    uint8_t* data = nullptr;
    own.GetD3DBuffer()->Lock(0, 0, &data, d3d8::Lock::ReadOnly);
    uint16_t indices[3];
    std::memcpy(indices, data, sizeof indices);
    own.GetD3DBuffer()->Unlock();
    EXPECT_EQ(indices[0], 0u);
    EXPECT_EQ(indices[1], 65535u);
    EXPECT_EQ(indices[2], 1u);
}

TEST_F(BufferD3D8, WithoutSixteenBitIndicesThirtyTwoBitsAreUsed)
{
    // Makes 16-bit creation fail, so the buffer falls back to four-byte indices without logging
    // anything.
    m_system->Fail(d3d8::FakeFailure::CreateIndexBuffer16);
    std::unique_ptr<render::IIndexBuffer> buffer(m_render.CreateIndexBuffer(2));
    auto& own = static_cast<render::IndexBufferD3D8&>(*buffer);
    EXPECT_EQ(own.GetIndexSize(), 4);
    buffer->Lock();
    buffer->SetIndex(1, 70000);
    buffer->Unlock();
    uint8_t* data = nullptr;
    own.GetD3DBuffer()->Lock(0, 0, &data, d3d8::Lock::ReadOnly);
    uint32_t indices[2];
    std::memcpy(indices, data, sizeof indices);
    own.GetD3DBuffer()->Unlock();
    // 70000 does not fit in 16 bits and survives intact in the 32-bit buffer.
    EXPECT_EQ(indices[1], 70000u);
    EXPECT_TRUE(m_log.Lines().empty());

    // With 32-bit creation failing too, no device buffer is made and exactly one error is logged.
    m_system->Fail(d3d8::FakeFailure::CreateIndexBuffer32);
    std::unique_ptr<render::IIndexBuffer> none(m_render.CreateIndexBuffer(2));
    EXPECT_EQ(static_cast<render::IndexBufferD3D8&>(*none).GetD3DBuffer(), nullptr);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"Error: failed to create index buffer"});
    // Lock, SetIndex and Unlock on a buffer without device memory do nothing, and the asked
    // capacity is still reported.
    none->Lock();
    none->SetIndex(0, 1);
    none->Unlock();
    EXPECT_EQ(none->GetCapacity(), 2);
}

TEST_F(BufferD3D8, FailuresLeaveBuffersWithoutDeviceMemory)
{
    // When vertex buffer creation fails, the buffer object still exists without device memory and
    // keeps its asked capacity of 6.
    m_system->Fail(d3d8::FakeFailure::CreateVertexBuffer, 1);
    std::unique_ptr<render::IVertexBuffer> none(m_render.CreateVertexBuffer(6));
    EXPECT_EQ(static_cast<render::VertexBufferD3D8&>(*none).GetD3DBuffer(), nullptr);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"Error: failed to create vertex buffer"});
    none->Lock();
    none->SetVertex(0, {1, 1, 1}, {1, 1}, math::Color(1, 1, 1, 1));
    none->Unlock();
    EXPECT_EQ(none->GetCapacity(), 6);

    // A failed lock leaves the buffer unlocked and writes nothing; counts that do not fit are
    // refused without asking the device.
    std::unique_ptr<render::IVertexBuffer> buffer(m_render.CreateVertexBuffer(1));
    m_system->Fail(d3d8::FakeFailure::LockVertexBuffer, 1);
    buffer->Lock();
    EXPECT_FALSE(static_cast<render::VertexBufferD3D8&>(*buffer).IsLocked());
    m_log.Clear();
    // 2^30 vertices at 24 bytes each would be 25,769,803,776 bytes, and -1 is no count at all.
    // After the Clear above each logs one line, and the negative one reports capacity 0.
    std::unique_ptr<render::IVertexBuffer> huge(m_render.CreateVertexBuffer(1 << 30));
    std::unique_ptr<render::IVertexBuffer> negative(m_render.CreateVertexBuffer(-1));
    EXPECT_EQ(negative->GetCapacity(), 0);
    EXPECT_EQ(m_log.Lines().size(), 2u);
}

} // namespace
