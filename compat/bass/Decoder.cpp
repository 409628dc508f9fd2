/*
 * Decodes a sound file held in memory through libsndfile's virtual I/O, turns each frame into
 * interleaved stereo float and, when the file's rate differs from the requested one, resamples it
 * through an SDL audio stream. Open builds the Impl and decides whether a converter is needed.
 * Read either copies frames straight from the file or drains the converter, calling Feed to push
 * one more block whenever the converter is empty. At the end of the file Feed pads with silence,
 * flushes and fixes lastFrame, so Read stops at the true end. Rewind resets the file and all
 * counters, and DecodeAll drives Read in chunks to collect a whole sound.
 */
#include "compat/bass/Decoder.h"

#include "compat/bass/Types.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace bass
{

namespace
{
// Frames read from the file per Feed; also the size of the stereo buffer used with the converter.
constexpr sf_count_t BlockFrames = 1024;
// Silence pushed through the resampler at the end, in output frames: many times its filter's
// length at any ratio of the accepted rates.
constexpr uint64_t PaddingFrames = 4 * BlockFrames;
// Bytes in one interleaved stereo float frame (8); SDL's stream calls count bytes, so every frame
// count passes through this.
constexpr int FrameBytes = 2 * static_cast<int>(sizeof(float));

// libsndfile reads the bytes in place through its virtual I/O.
struct MemoryFile
{
    const unsigned char* data;
    sf_count_t size;
    sf_count_t position = 0;
};

sf_count_t FileLength(void* user)
{
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t FileSeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // SEEK_SET and any other whence value count from 0; the result is clamped to [0, size], so a
    // seek past either end lands on that end instead of failing.
    const sf_count_t base = whence == SEEK_CUR   ? file->position
                            : whence == SEEK_END ? file->size
                                                 : 0;
    file->position = std::clamp<sf_count_t>(base + offset, 0, file->size);
    return file->position;
}

sf_count_t FileRead(void* out, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // Clamped to the bytes left: at the end this gives 0, which libsndfile reads as end of data,
    // and a negative count copies nothing.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, file->size - file->position);
    std::memcpy(out, file->data + file->position, static_cast<size_t>(n));
    file->position += n;
    return n;
}

// The file is opened read-only, so writes are refused with 0 bytes.
sf_count_t FileWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t FileTell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

// In the order SF_VIRTUAL_IO declares its callbacks: length, seek, read, write, tell.
SF_VIRTUAL_IO g_memoryIo = {FileLength, FileSeek, FileRead, FileWrite, FileTell};

// Mono plays on both sides; of more channels the first two (front left and right) are kept.
void ToStereo(const float* in, int channels, sf_count_t frames, float* out)
{
    for (sf_count_t i = 0; i < frames; ++i)
    {
        // Source frames are channels floats wide; for mono, index 0 is used for both sides.
        const float* frame = in + i * channels;
        out[2 * i] = frame[0];
        out[2 * i + 1] = frame[channels > 1 ? 1 : 0];
    }
}
} // namespace

struct Decoder::Impl
{
    MemoryFile file;
    SNDFILE* sound = nullptr;
    SF_INFO info{};
    SDL_AudioStream* converter = nullptr; // null when the source already has the mixer's rate
    uint32_t rate = 0;
    // Set by Feed once the end padding is in and the converter is flushed; only Rewind clears it.
    bool flushed = false;
    uint64_t framesIn = 0;  // into the converter since the start
    uint64_t framesOut = 0; // out of it
    // Output frames the real input maps to, rounded up, so the padding silence after it is never
    // returned.
    uint64_t lastFrame = 0; // how many frames the whole input gives, once flushed
    std::vector<float> block;
    std::vector<float> stereo;

    ~Impl()
    {
        if (converter)
            SDL_FreeAudioStream(converter);
        if (sound)
            sf_close(sound);
    }

    // Up to frames stereo frames straight from the file; 0 at its end.
    size_t ReadStereo(float* out, sf_count_t frames)
    {
        // The block buffer grows to the largest request and is reused; sf_readf_float counts
        // frames, so it needs frames times channels floats.
        if (block.size() < static_cast<size_t>(frames * info.channels))
            block.resize(static_cast<size_t>(frames * info.channels));
        const sf_count_t n = sf_readf_float(sound, block.data(), frames);
        if (n <= 0)
            return 0;
        ToStereo(block.data(), info.channels, n, out);
        return static_cast<size_t>(n);
    }
};

std::unique_ptr<Decoder> Decoder::Open(const void* data, size_t size, uint32_t rate)
{
    if (!data || size == 0)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file = {static_cast<const unsigned char*>(data), static_cast<sf_count_t>(size)};
    impl->sound = sf_open_virtual(&g_memoryIo, SFM_READ, &impl->info, &impl->file);
    // A rate outside the accepted range would make the resampler's padding and output huge.
    const int64_t sourceRate = impl->info.samplerate;
    // Also refuses a file libsndfile could not open or one reporting no channels; the Impl's
    // destructor closes whatever was opened.
    if (!impl->sound || impl->info.channels <= 0 || sourceRate < MinFrequency ||
        sourceRate > MaxFrequency)
        return nullptr;
    // At the mixer's rate no converter is made: Read then copies file frames directly, and Feed,
    // stereo and rate stay unused.
    if (static_cast<uint32_t>(impl->info.samplerate) != rate)
    {
        impl->converter = SDL_NewAudioStream(AUDIO_F32SYS, 2, impl->info.samplerate, AUDIO_F32SYS,
                                             2, static_cast<int>(rate));
        if (!impl->converter)
            return nullptr;
        // Feed reads each block into this buffer and zero-fills it for the end padding.
        impl->stereo.resize(2 * BlockFrames);
        impl->rate = rate;
    }
    return std::make_unique<Decoder>(std::move(impl));
}

std::optional<Decoder::Decoded> Decoder::DecodeAll(const void* data, size_t size, uint32_t rate,
                                                   size_t maxFrames)
{
    std::unique_ptr<Decoder> decoder = Open(data, size, rate);
    if (!decoder)
        return std::nullopt;
    Decoded decoded{{}, decoder->SourceFrequency(), decoder->SourceChannels()};
    constexpr size_t Chunk = 4096;
    size_t frames = 0;
    for (;;)
    {
        // Grows by one Chunk per pass so Read can write past the frames so far; after three full
        // chunks frames is 12288 and the buffer holds 2 * 16384 floats.
        decoded.frames.resize(2 * (frames + Chunk));
        const size_t n = decoder->Read(decoded.frames.data() + 2 * frames, Chunk);
        frames += n;
        // Checked after each chunk, so at most one Chunk is decoded beyond maxFrames before giving
        // up.
        if (frames > maxFrames)
            return std::nullopt;
        // A short read means the end, as ISource promises.
        if (n < Chunk)
            break;
    }
    // Drops the unused tail of the last chunk.
    decoded.frames.resize(2 * frames);
    decoded.frames.shrink_to_fit();
    return decoded;
}

Decoder::Decoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

Decoder::~Decoder() = default;

bool Decoder::Feed()
{
    Impl& d = *m_impl;
    const size_t n = d.ReadStereo(d.stereo.data(), BlockFrames);
    if (n == 0)
    {
        if (!d.flushed)
        {
            // The resampler holds back the frames of its filter, and SDL's flush loses them when
            // the input came in whole packets: push silence through and cut at the true end.
            const uint64_t from = static_cast<uint64_t>(d.info.samplerate);
            std::fill(d.stereo.begin(), d.stereo.end(), 0.0f);
            // Padding in input frames, rounded up: from 22050 to 44100, (4096 * 22050 + 44099) /
            // 44100 = 2048, pushed as two blocks of 1024.
            for (uint64_t left = (PaddingFrames * from + d.rate - 1) / d.rate; left > 0;)
            {
                const uint64_t frames = std::min<uint64_t>(left, BlockFrames);
                SDL_AudioStreamPut(d.converter, d.stereo.data(),
                                   static_cast<int>(frames) * FrameBytes);
                left -= frames;
            }
            SDL_AudioStreamFlush(d.converter);
            // Ceiling of framesIn * rate / from: 1000 frames from 22050 to 44100 give (44100000 +
            // 22049) / 22050 = 2000.
            d.lastFrame = (d.framesIn * d.rate + from - 1) / from;
            d.flushed = true;
        }
        // False again on every later call at the end, without pushing more.
        return false;
    }
    SDL_AudioStreamPut(d.converter, d.stereo.data(), static_cast<int>(n) * FrameBytes);
    d.framesIn += n;
    return true;
}

size_t Decoder::Read(float* out, size_t frames)
{
    Impl& d = *m_impl;
    size_t done = 0;
    while (done < frames)
    {
        if (!d.converter)
        {
            const size_t n = d.ReadStereo(out + 2 * done, static_cast<sf_count_t>(frames - done));
            if (n == 0)
                break;
            done += n;
            continue;
        }
        // Once flushed, everything past lastFrame is padding silence and is held back.
        if (d.flushed && d.framesOut >= d.lastFrame)
            break;
        const int available = SDL_AudioStreamAvailable(d.converter) / FrameBytes;
        if (available > 0)
        {
            size_t want = std::min(frames - done, static_cast<size_t>(available));
            // After the flush the request is also capped by the true frames still owed.
            if (d.flushed)
                want = static_cast<size_t>(std::min<uint64_t>(want, d.lastFrame - d.framesOut));
            const int got = SDL_AudioStreamGet(d.converter, out + 2 * done,
                                               static_cast<int>(want) * FrameBytes);
            if (got <= 0)
                break;
            done += static_cast<size_t>(got / FrameBytes);
            d.framesOut += static_cast<uint64_t>(got / FrameBytes);
        }
        else if (!Feed() && SDL_AudioStreamAvailable(d.converter) < FrameBytes)
            break;
    }
    return done;
}

bool Decoder::Rewind()
{
    Impl& d = *m_impl;
    // On a failed seek nothing is reset and the decoder goes on from where it was.
    if (sf_seek(d.sound, 0, SEEK_SET) < 0)
        return false;
    if (d.converter)
        SDL_AudioStreamClear(d.converter);
    d.flushed = false;
    d.framesIn = d.framesOut = d.lastFrame = 0;
    return true;
}

uint32_t Decoder::SourceFrequency() const
{
    return static_cast<uint32_t>(m_impl->info.samplerate);
}

uint32_t Decoder::SourceChannels() const
{
    return static_cast<uint32_t>(m_impl->info.channels);
}

} // namespace bass
