/*
 * Encodes interleaved float frames into an in-memory sound file by giving libsndfile virtual-I/O
 * callbacks over a growable string, and makes sine test signals. The callbacks share one Buffer:
 * Seek, Read, Write and Tell each move or report its position. SoundFile opens the virtual file
 * for writing, writes all frames and closes it, then returns the bytes.
 */
#include "tests/support/SoundFile.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace test
{

namespace
{
struct Buffer
{
    std::string bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user)
{
    return static_cast<sf_count_t>(static_cast<Buffer*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* b = static_cast<Buffer*>(user);
    const sf_count_t base = whence == SEEK_CUR   ? b->position
                            : whence == SEEK_END ? static_cast<sf_count_t>(b->bytes.size())
                                                 : 0;
    // A negative target clamps to 0. A position past the end is kept, and a later Write fills the
    // gap with zero bytes through resize.
    b->position = base + offset < 0 ? 0 : base + offset;
    return b->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user)
{
    auto* b = static_cast<Buffer*>(user);
    const sf_count_t size = static_cast<sf_count_t>(b->bytes.size());
    // Returns 0 at or past the end, otherwise at most the bytes left: with 10 bytes, position 7
    // and count 5 it copies 3.
    const sf_count_t n = b->position >= size ? 0 : std::min(count, size - b->position);
    std::memcpy(out, b->bytes.data() + b->position, static_cast<size_t>(n));
    b->position += n;
    return n;
}

sf_count_t Write(const void* data, sf_count_t count, void* user)
{
    auto* b = static_cast<Buffer*>(user);
    // The string grows to cover the write, so a write can extend the data or overwrite it.
    const size_t end = static_cast<size_t>(b->position + count);
    if (b->bytes.size() < end)
        b->bytes.resize(end);
    std::memcpy(&b->bytes[static_cast<size_t>(b->position)], data, static_cast<size_t>(count));
    b->position += count;
    return count;
}

sf_count_t Tell(void* user)
{
    return static_cast<Buffer*>(user)->position;
}

int FormatOf(SoundFormat format)
{
    switch (format)
    {
    case SoundFormat::Wav16:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFormat::WavFloat:
        return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case SoundFormat::OggVorbis:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SoundFormat::Flac16:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFormat::Mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    // Reached only for a value outside the enum.
    return 0;
}
} // namespace

std::string SoundFile(SoundFormat format, int rate, int channels, const std::vector<float>& frames)
{
    SF_VIRTUAL_IO io = {Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = FormatOf(format);
    Buffer buffer;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &buffer);
    if (!file)
        throw std::runtime_error(std::string("libsndfile cannot write: ") + sf_strerror(nullptr));
    // frames.size() counts samples, and dividing by channels gives frames: 200 samples in stereo
    // write 100 frames.
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size()) / channels);
    // Closing before returning lets the encoder write its last data and header into the buffer.
    sf_close(file);
    return buffer.bytes;
}

std::vector<float> Sine(int rate, int channels, size_t frames, double frequency, double amplitude)
{
    // Every channel of a frame gets the same value, and frame i sits at i/rate seconds.
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<float>(
                amplitude * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate));
    return out;
}

} // namespace test
