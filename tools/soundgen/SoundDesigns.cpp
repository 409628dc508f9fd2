/*
 * Designs the game's effects and music as code. Each sound starts as silence of its full length,
 * and tones and noise bursts are added at start times in seconds. Named scales the result to a
 * peak and pairs it with its file name. Music comes from a Track of note numbers on a beat grid,
 * turned into sound by Compose.
 */
#include "tools/soundgen/SoundDesigns.h"

namespace soundgen
{
namespace
{
constexpr float kEffectPeak = 0.7f; // -3 dB: room for the decoder's overshoot
constexpr float kMusicPeak = 0.3f;  // music stays well below the effects

Buffer Click()
{
    Buffer b = Silence(0.035);
    Add(b, {0.0, 1900, 0.7, 0.03, 0.001, 0.6, Wave::Sine});
    AddNoise(b, 0.0, 0.01, 0.15, 6000, true, 1);
    return b;
}

Buffer Hover()
{
    Buffer b = Silence(0.03);
    Add(b, {0.0, 2600, 0.9, 0.025, 0.002, 0.4, Wave::Sine});
    return b;
}

Buffer Select()
{
    // The second note starts at 0.03 s and lasts 0.045 s, ending exactly at the end of the 0.075 s
    // buffer.
    Buffer b = Silence(0.075);
    Add(b, {0.0, Midi(79), 1.0, 0.04, 0.002, 0.5, Wave::Bell});
    Add(b, {0.03, Midi(84), 1.0, 0.045, 0.002, 0.5, Wave::Bell});
    return b;
}

Buffer Move()
{
    Buffer b = Silence(0.3);
    Add(b, {0.0, Midi(64), 1.5, 0.3, 0.03, 0.5, Wave::Sine, 0.004});
    Add(b, {0.0, Midi(76), 1.5, 0.2, 0.03, 0.12, Wave::Triangle});
    return b;
}

Buffer Appear()
{
    Buffer b = Silence(0.14);
    Add(b, {0.0, Midi(72), 1.3, 0.14, 0.004, 0.5, Wave::Sine});
    return b;
}

Buffer Refuse()
{
    Buffer b = Silence(0.22);
    Add(b, {0.0, Midi(50), 0.98, 0.12, 0.004, 0.45, Wave::Pulse});
    // The lower note starts at 0.09 s, before the first one has ended, and ends at 0.22 s.
    Add(b, {0.09, Midi(47), 0.97, 0.13, 0.004, 0.45, Wave::Pulse});
    return b;
}

// A bright major chord, arpeggiated fast, higher for longer lines.
Buffer Remove(int step)
{
    Buffer b = Silence(0.6);
    // Step 1 roots the chord at note 69 and step 6 at 79. The offsets 0, 4, 7 and 12 add the
    // third, fifth and octave.
    const int root = 67 + 2 * step;
    const int chord[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        Add(b, {0.035 * i, Midi(root + chord[i]), 1.0, 0.55 - 0.06 * i, 0.003, 0.35, Wave::Bell});
    AddNoise(b, 0.0, 0.08, 0.05, 9000, true, static_cast<uint32_t>(step + 10));
    return b;
}

Buffer Explosion()
{
    Buffer b = Silence(0.9);
    Add(b, {0.0, 110, 0.35, 0.5, 0.003, 0.9, Wave::Sine});
    AddNoise(b, 0.0, 0.85, 0.7, 900, false, 3);
    AddNoise(b, 0.0, 0.25, 0.25, 3000, true, 4);
    return b;
}

Buffer Freeze()
{
    Buffer b = Silence(0.75);
    const int notes[] = {88, 91, 95, 100, 96, 93};
    // Six notes 0.06 s apart: the last starts at 0.30 s and ends at 0.70 s, inside the 0.75 s
    // buffer.
    for (int i = 0; i < 6; ++i)
        Add(b, {0.06 * i, Midi(notes[i]), 1.0, 0.4, 0.01, 0.22, Wave::Bell, 0.003});
    AddNoise(b, 0.0, 0.6, 0.06, 7000, true, 5);
    return b;
}

Buffer LockBreak()
{
    Buffer b = Silence(0.4);
    Add(b, {0.0, 523, 1.0, 0.3, 0.001, 0.4, Wave::Bell});
    Add(b, {0.0, 1234, 1.0, 0.18, 0.001, 0.25, Wave::Sine});
    Add(b, {0.05, 1871, 0.98, 0.2, 0.001, 0.2, Wave::Sine});
    AddNoise(b, 0.0, 0.05, 0.3, 5000, true, 6);
    return b;
}

Buffer Arpeggio(const std::vector<int>& notes, double step, double last)
{
    // The buffer covers every step plus the tail: five notes at 0.09 s with a 0.6 s tail give 1.05
    // s.
    Buffer b = Silence(step * static_cast<double>(notes.size()) + last);
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const bool final = i + 1 == notes.size();
        // Each note but the last rings for three steps, overlapping the next two. An octave-lower
        // triangle doubles it for two steps, and the last note and its double get the full tail.
        Add(b, {step * static_cast<double>(i), Midi(notes[i]), 1.0, final ? last : step * 3.0,
                0.004, 0.45, Wave::Bell});
        Add(b, {step * static_cast<double>(i), Midi(notes[i] - 12), 1.0, final ? last : step * 2.0,
                0.01, 0.2, Wave::Triangle});
    }
    return b;
}

struct Track
{
    double beat;             // seconds per beat
    int beats;               // length of the loop
    std::vector<int> bass;   // one note per two beats (0: rest)
    std::vector<int> melody; // one note per half beat (0: rest)
    std::vector<int> pad;    // one chord root per bar of four beats
};

// Bass, a soft lead, a pad and light hats, all wrapping round so that the loop is seamless.
Buffer Compose(const Track& track, bool hats)
{
    // In both tracks every part fills the same 32 beats: 16 bass notes of two beats, 64 melody
    // half-beats and 8 bars of pad.
    Buffer b = Silence(track.beat * track.beats);
    for (size_t i = 0; i < track.bass.size(); ++i)
        if (track.bass[i])
            Add(b,
                {track.beat * 2.0 * static_cast<double>(i), Midi(track.bass[i]), 1.0,
                 track.beat * 2.2, 0.01, 0.5, Wave::Triangle},
                true);
    for (size_t i = 0; i < track.melody.size(); ++i)
        if (track.melody[i])
            Add(b,
                {track.beat * 0.5 * static_cast<double>(i), Midi(track.melody[i]), 1.0,
                 track.beat * 1.4, 0.006, 0.22, hats ? Wave::Pulse : Wave::Bell, 0.002},
                true);
    // Each pad root becomes a major triad. The last chord starts at beat 28 and lasts six beats,
    // so it reaches two beats past the end of the buffer.
    for (size_t bar = 0; bar < track.pad.size(); ++bar)
        for (int interval : {0, 4, 7})
            Add(b,
                {track.beat * 4.0 * static_cast<double>(bar), Midi(track.pad[bar] + interval), 1.0,
                 track.beat * 6.0, track.beat, 0.08, Wave::Sine, 0.003},
                true);
    if (hats)
        for (int i = 0; i < track.beats * 2; ++i)
            AddNoise(b, track.beat * 0.5 * i, 0.05, i % 2 ? 0.05 : 0.08, 8000, true,
                     static_cast<uint32_t>(100 + i));
    return b;
}

Track MenuTrack()
{
    // 72 beats a minute, 8 bars in C major: slow, airy, bells over a pad.
    Track t{60.0 / 72.0, 32, {}, {}, {48, 45, 41, 43, 48, 45, 41, 43}};
    t.bass = {36, 0, 33, 0, 29, 0, 31, 0, 36, 0, 33, 0, 29, 0, 31, 0};
    t.melody = {72, 0, 0,  76, 0,  0, 79, 0,  81, 0, 0,  79, 0,  0,  76, 0, 77, 0, 0,  76, 0, 0,
                72, 0, 74, 0,  0,  0, 71, 0,  0,  0, 72, 0,  0,  76, 0,  0, 79, 0, 84, 0,  0, 81,
                0,  0, 79, 0,  77, 0, 0,  81, 0,  0, 79, 0,  74, 0,  76, 0, 74, 0, 0,  0};
    return t;
}

Track GameTrack()
{
    // 100 beats a minute, 8 bars in A minor, a light pulse lead and soft hats.
    Track t{0.6, 32, {}, {}, {45, 41, 48, 43, 45, 41, 43, 40}};
    t.bass = {33, 40, 29, 36, 36, 43, 31, 38, 33, 40, 29, 36, 31, 38, 28, 35};
    t.melody = {69, 0,  72, 0, 76, 0, 74, 72, 65, 0, 69, 0, 72, 0, 71, 69, 72, 0,  76, 0, 79, 0,
                77, 76, 67, 0, 71, 0, 74, 0,  0,  0, 69, 0, 72, 0, 76, 0,  81, 79, 77, 0, 76, 0,
                74, 0,  72, 0, 71, 0, 72, 0,  74, 0, 76, 0, 68, 0, 71, 0,  76, 0,  0,  0};
    return t;
}

std::pair<std::string, Buffer> Named(const std::string& name, Buffer buffer, float peak)
{
    Normalise(buffer, peak);
    return {name, std::move(buffer)};
}
} // namespace

std::vector<std::pair<std::string, Buffer>> SoundEffects()
{
    std::vector<std::pair<std::string, Buffer>> sounds;
    sounds.push_back(Named("click.wav", Click(), kEffectPeak));
    // Hover is normalised to 0.7 x 0.6 = 0.42.
    sounds.push_back(Named("hover.wav", Hover(), kEffectPeak * 0.6f));
    sounds.push_back(Named("select.ogg", Select(), kEffectPeak));
    sounds.push_back(Named("move.ogg", Move(), kEffectPeak * 0.7f));
    sounds.push_back(Named("appear.ogg", Appear(), kEffectPeak * 0.6f));
    sounds.push_back(Named("refuse.ogg", Refuse(), kEffectPeak * 0.8f));
    // Six removal sounds, remove1 to remove6, each a whole tone higher than the last.
    for (int step = 1; step <= 6; ++step)
        sounds.push_back(
            Named("remove" + std::to_string(step) + ".ogg", Remove(step), kEffectPeak));
    sounds.push_back(Named("explosion.ogg", Explosion(), kEffectPeak));
    sounds.push_back(Named("freeze.ogg", Freeze(), kEffectPeak * 0.8f));
    sounds.push_back(Named("lock_break.ogg", LockBreak(), kEffectPeak * 0.8f));
    sounds.push_back(Named("win.ogg", Arpeggio({72, 76, 79, 84, 88}, 0.09, 0.6), kEffectPeak));
    sounds.push_back(Named("lose.ogg", Arpeggio({67, 63, 60, 55}, 0.16, 0.7), kEffectPeak * 0.8f));
    return sounds;
}

std::vector<std::pair<std::string, Buffer>> MusicLoops()
{
    std::vector<std::pair<std::string, Buffer>> loops;
    // The menu and game loops differ in the hats flag, which also switches the lead from bell to
    // pulse.
    loops.push_back(Named("menu.ogg", Compose(MenuTrack(), false), kMusicPeak));
    loops.push_back(Named("game.ogg", Compose(GameTrack(), true), kMusicPeak));
    // The end of a level plays once in place of the game loop: a rising fanfare for a win, a
    // slow falling line for a loss.
    loops.push_back(
        Named("win.ogg", Arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.14, 1.8), kMusicPeak * 1.2f));
    // Seven notes 0.22 s apart plus a 1.8 s tail make 3.34 s.
    loops.push_back(
        Named("lose.ogg", Arpeggio({67, 63, 60, 58, 55, 51, 48}, 0.22, 1.8), kMusicPeak));
    return loops;
}

} // namespace soundgen
