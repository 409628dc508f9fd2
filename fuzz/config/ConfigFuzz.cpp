// A configuration file parsed, saved and parsed again: the second reading takes every line of the
// saved text (nothing saved looks damaged) and must save the same.

#include "fuzz/support/ByteSink.h"
#include "fuzz/support/Check.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/settings/Config.h"

namespace
{
std::string Saved(const settings::Config& config)
{
    auto sink = core::make_ptr<fuzz::ByteSink>();
    config.Save(sink);
    return sink->Bytes();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // A store reads its file when made and writes it when it ends: none of ours.
    settings::Config::SetFileName("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    settings::Config config;
    config.Parse(core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size)));
    const std::string saved = Saved(config);

    settings::Config again;
    fuzz::Check(again.Parse(core::make_ptr<io::MemoryStream>(saved.data(),
                                                             static_cast<uint32_t>(saved.size()))),
                "a saved configuration reads back whole");
    fuzz::Check(Saved(again) == saved, "a saved configuration reads back the same");
    return 0;
}
