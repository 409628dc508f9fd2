#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test
{

enum class SoundFormat
{
    Wav16,    // 16-bit PCM WAV
    WavFloat, // 32-bit float WAV
    OggVorbis,
    Flac16,
    Mp3,
};

// The bytes of a sound file made with libsndfile from interleaved frames in -1..1.
std::string SoundFile(SoundFormat format, int rate, int channels, const std::vector<float>& frames);

// channels x frames of a sine wave of the given frequency and amplitude.
std::vector<float> Sine(int rate, int channels, size_t frames, double frequency, double amplitude);

} // namespace test
