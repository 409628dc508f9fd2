#pragma once

#include <cstdint>
#include <vector>

// Small synthesis kit: notes of a few wave shapes with an attack and an exponential decay, noise
// bursts and a one-pole filter, mixed into mono buffers of 44100 samples a second.
namespace soundgen
{

constexpr int Rate = 44100;

enum class Wave
{
    Sine,
    Triangle,
    Pulse, // a soft square: rounded edges, fewer harsh overtones
    Bell,  // a sine with inharmonic partials that die away faster
};

struct Note
{
    double start = 0.0;     // seconds
    double frequency = 440; // Hz at the start
    double glide = 1.0;     // frequency ratio reached by the end
    double length = 0.2;    // seconds until the decay has fallen to about -60 dB
    double attack = 0.005;  // seconds
    double volume = 0.5;
    Wave wave = Wave::Sine;
    double vibrato = 0.0; // depth as a frequency ratio, at 5.5 Hz
};

using Buffer = std::vector<float>;

Buffer Silence(double seconds);
// Adds the note; with `wrap` a tail past the end continues from the start (seamless loops).
void Add(Buffer& buffer, const Note& note, bool wrap = false);
// Adds white noise from `start` for `length` seconds, fading out exponentially, low-passed by
// the one-pole filter at `cutoff` Hz (and, if `highPass`, with that filter's output removed).
void AddNoise(Buffer& buffer, double start, double length, double volume, double cutoff,
              bool highPass, uint32_t seed);
// Scales the buffer so that its largest sample is `peak` (0 to 1).
void Normalise(Buffer& buffer, float peak);
float Peak(const Buffer& buffer);
// Frequency of the MIDI note number (69 = A4 = 440 Hz).
double Midi(int note);

} // namespace soundgen
