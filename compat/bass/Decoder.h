#pragma once

#include "compat/bass/ISource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bass
{

// A sound file in memory (WAV, OGG/Vorbis, FLAC, MP3, ... whatever libsndfile reads), decoded on
// demand to stereo float at the mixer's rate. The bytes must outlive the decoder.
class Decoder final : public ISource
{
public:
    // Null when the bytes are not a sound file libsndfile reads.
    static std::unique_ptr<Decoder> Open(const void* data, size_t size, uint32_t rate);
    struct Decoded
    {
        std::vector<float> frames; // interleaved stereo at the requested rate
        uint32_t sourceFrequency;
        uint32_t sourceChannels;
    };
    // The whole sound; nullopt when it cannot be read or runs longer than maxFrames.
    static std::optional<Decoded> DecodeAll(const void* data, size_t size, uint32_t rate,
                                            size_t maxFrames);

    struct Impl;
    explicit Decoder(std::unique_ptr<Impl> impl); // use Open
    ~Decoder() override;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    size_t Read(float* out, size_t frames) override;
    bool Rewind() override;
    uint32_t SourceFrequency() const override;
    uint32_t SourceChannels() const override;

private:
    // Decodes one more block into the converter; false at the end of the file.
    bool Feed();

    std::unique_ptr<Impl> m_impl;
};

} // namespace bass
