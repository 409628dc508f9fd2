// A sound file decoded as the sound layer does: whole as a sample (up to 30 s here), and block by
// block as a stream that is rewound once.

#include "compat/bass/Decoder.h"

#include <vector>

namespace
{
constexpr uint32_t kSampleRate = 44100;
constexpr uint32_t kStreamRate = 48000;
constexpr size_t kBlockFrames = 1024;
constexpr int kStreamBlocks = 64;

void Stream(bass::Decoder& decoder)
{
    std::vector<float> block(2 * kBlockFrames);
    for (int i = 0; i < kStreamBlocks; ++i)
        if (decoder.Read(block.data(), kBlockFrames) == 0)
            return;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bass::Decoder::DecodeAll(data, size, kSampleRate, 30 * kSampleRate);
    if (std::unique_ptr<bass::Decoder> decoder = bass::Decoder::Open(data, size, kStreamRate))
    {
        Stream(*decoder);
        if (decoder->Rewind())
            Stream(*decoder);
    }
    return 0;
}
