// The little-endian fields read in an order the input chooses: its first byte counts the bytes
// after it that name the fields; the rest is the stream.

#include "vesk/io/BinaryReader.h"
#include "vesk/io/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t fields = std::min<size_t>(data[0], size - 1);
    const uint8_t* order = data + 1;
    const size_t rest = size - 1 - fields;
    io::BinaryReader reader(
        core::make_ptr<io::MemoryStream>(order + fields, static_cast<uint32_t>(rest)));
    for (size_t i = 0; i < fields; ++i)
    {
        switch (order[i] % 5)
        {
        case 0:
            reader.ReadInt();
            break;
        case 1:
            reader.ReadUInt();
            break;
        case 2:
            reader.ReadFloat();
            break;
        case 3:
            reader.ReadChar();
            break;
        default:
            reader.ReadString();
        }
        reader.Remaining();
    }
    return 0;
}
