// Options in their binary form (as inside a profile); what they read is written back and must
// read back the same.

#include "fuzz/support/ByteSink.h"
#include "fuzz/support/Check.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/settings/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    io::BinaryReader reader(core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size)));
    settings::Options options;
    options.ReadBinary(reader);

    auto sink = core::make_ptr<fuzz::ByteSink>();
    io::BinaryWriter writer(sink);
    options.WriteBinary(writer);
    const std::string written = sink->Bytes();
    io::BinaryReader again(
        core::make_ptr<io::MemoryStream>(written.data(), static_cast<uint32_t>(written.size())));
    settings::Options copy;
    copy.ReadBinary(again);
    fuzz::Check(!again.Failed() && copy.WriteXml() == options.WriteXml(),
                "options written in binary read back the same");
    return 0;
}
