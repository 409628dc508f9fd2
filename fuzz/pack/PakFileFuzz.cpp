// A pack (unscrambled: only files scramble) loaded with and without preloading, every entry read
// whole, and the pack written back.

#include "fuzz/support/ByteSink.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/PakFile.h"
#include "vesk/io/ReadAll.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const bool preload : {false, true})
    {
        io::PakFile pack;
        pack.Load(core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size), "fuzz.pak"),
                  preload);
        for (const io::PakFile::Entry& entry : pack.List())
            if (core::ptr<io::IStream> stream = pack.Open(entry.name))
                io::ReadAll(*stream);
        pack.Save(core::make_ptr<fuzz::ByteSink>());
    }
    return 0;
}
