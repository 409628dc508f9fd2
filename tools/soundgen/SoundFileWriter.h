#pragma once

#include "tools/soundgen/Synth.h"

#include <string>

namespace soundgen
{

// Writes mono sound files through libsndfile: 16-bit WAV or Ogg Vorbis, chosen by the name's
// extension (".wav" or ".ogg").
class SoundFileWriter
{
public:
    explicit SoundFileWriter(std::string folder) : m_folder(std::move(folder)) {}

    // name: the path below the output folder, such as "data/sfx/click.wav".
    bool Write(const std::string& name, const Buffer& samples);

    int Count() const { return m_count; }
    double Seconds() const { return m_seconds; }
    const std::string& Error() const { return m_error; }

private:
    std::string m_folder;
    std::string m_error;
    int m_count = 0;
    double m_seconds = 0.0;
};

} // namespace soundgen
