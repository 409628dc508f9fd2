#include "compat/bass/Decoder.h"
#include "compat/bass/Mixer.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Rate = 44100;
constexpr size_t Block = 1024; // the output's callback size

// CPU time per second of mixed audio (0.01 s = 1% of one core).
void ReportCost(benchmark::State& state)
{
    const double seconds = static_cast<double>(state.iterations()) * Block / Rate;
    state.counters["cpu_per_audio_s"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<float> Tone(int rate, size_t frames, double frequency)
{
    std::vector<float> out(2 * frames);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(
            0.3 * std::sin(2.0 * M_PI * frequency * static_cast<double>(i / 2) / rate));
    return out;
}

// The bytes of an OGG/Vorbis file, written through a temporary file.
std::string Ogg(int rate, const std::vector<float>& frames)
{
    char path[] = "/tmp/bass_benchXXXXXX";
    const int fd = mkstemp(path);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / 2));
    sf_close(file);
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::remove(path);
    return bytes.str();
}

// Voices at different positions and volumes of one looping second of sound.
void AddVoices(bass::Mixer& mixer, int count)
{
    std::vector<float> tone = Tone(Rate, Rate, 440.0);
    const bass::Handle sample = mixer.AddSample(tone, Rate, 2, 64, bass::FlagLoop);
    std::vector<float> out(2 * Block);
    for (int i = 0; i < count; ++i)
    {
        const bass::Handle voice = mixer.GetChannel(sample);
        mixer.SetAttributes(voice, 0, 20 + i * 2, -101);
        mixer.Play(voice, false);
        mixer.Render(out.data(), 333); // staggers the voices
    }
}

void MixVoices(benchmark::State& state)
{
    bass::Mixer mixer(Rate);
    AddVoices(mixer, static_cast<int>(state.range(0)));
    std::vector<float> out(2 * Block);
    for (auto _ : state)
    {
        mixer.Render(out.data(), Block);
        benchmark::DoNotOptimize(out.data());
    }
    ReportCost(state);
}
BENCHMARK(MixVoices)->Arg(1)->Arg(32);

// 32 voices and the music: an OGG stream decoded as it plays, at the output's rate or resampled.
void MixVoicesAndMusic(benchmark::State& state)
{
    const int musicRate = static_cast<int>(state.range(0));
    const std::string ogg =
        Ogg(musicRate, Tone(musicRate, 5 * static_cast<size_t>(musicRate), 220.0));
    bass::Mixer mixer(Rate);
    AddVoices(mixer, 32);
    const bass::Handle music =
        mixer.AddStream(bass::Decoder::Open(ogg.data(), ogg.size(), Rate), bass::FlagLoop);
    mixer.Play(music, true);
    std::vector<float> out(2 * Block);
    for (auto _ : state)
    {
        mixer.Render(out.data(), Block);
        benchmark::DoNotOptimize(out.data());
    }
    ReportCost(state);
}
BENCHMARK(MixVoicesAndMusic)->Arg(44100)->Arg(22050);
} // namespace
