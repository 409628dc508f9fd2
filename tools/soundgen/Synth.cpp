/*
 * Sounds are added into a buffer made by Silence, so notes and noise mix by summing; Normalise
 * then rescales the sum by its Peak. Seconds become sample indices by truncating seconds times
 * Rate.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

double Shape(Wave wave, double phase)
{
    const double s = std::sin(kTwoPi * phase);
    switch (wave)
    {
    case Wave::Triangle:
        // asin of a sine is a triangle spanning ±π/2; the 2/π factor brings it to ±1.
        return 2.0 / 3.14159265358979 * std::asin(s);
    case Wave::Pulse:
        // tanh(3s) squares the sine off softly; dividing by tanh(3) keeps the peak at 1.
        return std::tanh(3.0 * s) / std::tanh(3.0);
    case Wave::Bell:
    case Wave::Sine:
        return s;
    }
    // Reached only for a value outside the enumerators; it plays as a sine.
    return s;
}
} // namespace

Buffer Silence(double seconds)
{
    return Buffer(static_cast<size_t>(seconds * Rate), 0.0f);
}

void Add(Buffer& buffer, const Note& note, bool wrap)
{
    const auto first = static_cast<int64_t>(note.start * Rate);
    const auto count = static_cast<int64_t>(note.length * Rate);
    const auto size = static_cast<int64_t>(buffer.size());
    // Chosen so the envelope at t = length is e^-6.9; a 0.2 s note decays at 34.5 per second.
    const double decay = 6.9 / note.length; // e^-6.9 is about -60 dB
    double phase = 0.0;
    double bellPhase[3] = {0.0, 0.0, 0.0};
    const double bellRatio[3] = {2.76, 5.4, 8.93};
    for (int64_t i = 0; i < count; ++i)
    {
        int64_t at = first + i;
        if (at >= size)
        {
            if (!wrap)
                break;
            // A tail past the end wraps: with size 1000 and first 990, i = 15 lands at 5.
            at %= size;
        }
        const double t = static_cast<double>(i) / Rate;
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        // progress runs 0 to 1, so glide 2 doubles the pitch by the note's end.
        double frequency = note.frequency * std::pow(note.glide, progress);
        frequency *= 1.0 + note.vibrato * std::sin(kTwoPi * 5.5 * t);
        // Phase is summed step by step, so glides and vibrato change pitch without jumps in the
        // wave.
        phase += frequency / Rate;
        double sample = Shape(note.wave, phase);
        if (note.wave == Wave::Bell)
            for (int k = 0; k < 3; ++k)
            {
                bellPhase[k] += frequency * bellRatio[k] / Rate;
                // Partials at 2.76, 5.4 and 8.93 times the pitch, at 0.35/(k+1), decaying k+2
                // times as fast as the note.
                sample += std::sin(kTwoPi * bellPhase[k]) * 0.35 / (k + 1) *
                          std::exp(-t * decay * (k + 2));
            }
        const double envelope = std::min(1.0, t / note.attack) * std::exp(-t * decay);
        buffer[static_cast<size_t>(at)] += static_cast<float>(sample * envelope * note.volume);
    }
}

void AddNoise(Buffer& buffer, double start, double length, double volume, double cutoff,
              bool highPass, uint32_t seed)
{
    const auto first = static_cast<size_t>(start * Rate);
    const auto count = static_cast<size_t>(length * Rate);
    // One-pole low-pass coefficient for the cutoff.
    const double alpha = 1.0 - std::exp(-kTwoPi * cutoff / Rate);
    const double decay = 6.9 / length;
    double low = 0.0;
    // The +1 keeps seed 0 from giving the zero state, which xorshift never leaves.
    uint32_t state = seed * 2654435761u + 1u;
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto about -1 to 1.
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        low += alpha * (white - low);
        const double sample = highPass ? white - low : low;
        const double t = static_cast<double>(i) / Rate;
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t * decay);
        buffer[first + i] += static_cast<float>(sample * envelope * volume);
    }
}

float Peak(const Buffer& buffer)
{
    float peak = 0.0f;
    for (float sample : buffer)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

void Normalise(Buffer& buffer, float peak)
{
    const float current = Peak(buffer);
    // An empty or silent buffer stays as it is rather than dividing by zero.
    if (current <= 0.0f)
        return;
    for (float& sample : buffer)
        sample *= peak / current;
}

double Midi(int note)
{
    // Twelve equal steps an octave: note 60 gives 440 · 2^(-9/12) ≈ 261.6 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace soundgen
