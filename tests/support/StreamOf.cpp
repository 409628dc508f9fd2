/*
 * Wraps an io::MemoryStream in a stream that also holds the bytes it reads, so the returned
 * pointer keeps its data alive. Every IStream call passes straight to the inner stream.
 */
#include "tests/support/StreamOf.h"

#include "vesk/io/MemoryStream.h"

namespace test
{
namespace
{
class OwningStream final : public io::IStream
{
public:
    // m_bytes is declared before m_stream, so it is filled first and the inner stream gets the
    // moved-in string's buffer. Reordering the members would hand it an empty one. The size is cut
    // to 32 bits.
    OwningStream(std::string bytes, std::string name)
        : m_bytes(std::move(bytes)),
          m_stream(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()), std::move(name))
    {
    }
    bool IsOpen() override { return m_stream.IsOpen(); }
    bool CanRead() override { return m_stream.CanRead(); }
    bool CanWrite() override { return m_stream.CanWrite(); }
    uint32_t Size() override { return m_stream.Size(); }
    bool Eof() override { return m_stream.Eof(); }
    uint32_t Seek(uint32_t position) override { return m_stream.Seek(position); }
    uint32_t Tell() override { return m_stream.Tell(); }
    uint32_t Read(void* buffer, uint32_t length) override { return m_stream.Read(buffer, length); }
    void Write(const void* data, uint32_t length) override { m_stream.Write(data, length); }
    std::string Name() override { return m_stream.Name(); }

private:
    std::string m_bytes;
    io::MemoryStream m_stream;
};
} // namespace

core::ptr<io::IStream> StreamOf(std::string bytes, std::string name)
{
    return core::make_ptr<OwningStream>(std::move(bytes), std::move(name));
}

} // namespace test
