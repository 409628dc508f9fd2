#include "vesk/io/ReadAll.h"

#include <algorithm>

namespace io
{

std::string ReadAll(IStream& stream)
{
    constexpr uint32_t kStep = 65536;
    const uint32_t size = stream.Size();
    const uint32_t start = std::min(stream.Tell(), size);
    std::string bytes;
    // Grown in steps, the buffer would be copied and its new pages faulted in at each step.
    bytes.reserve(size - start);
    while (bytes.size() < size - start)
    {
        const size_t done = bytes.size();
        const uint32_t want = std::min<uint32_t>(kStep, size - start - static_cast<uint32_t>(done));
        bytes.resize(done + want);
        const uint32_t got = stream.Read(&bytes[done], want);
        bytes.resize(done + std::min(got, want));
        if (got < want)
            break;
    }
    return bytes;
}

std::string ReadText(IStream& stream)
{
    std::string text = ReadAll(stream);
    const size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

} // namespace io
