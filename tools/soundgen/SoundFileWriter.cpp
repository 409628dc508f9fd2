/*
 * Writes one mono buffer per call as a 16-bit WAV or Ogg Vorbis file below the folder given at
 * construction, creating missing directories first. A successful write adds to the file count and
 * the total seconds; a failure stores a message in the error string and returns false, leaving
 * both totals unchanged.
 */
#include "tools/soundgen/SoundFileWriter.h"

#include <sndfile.h>

#include <filesystem>

namespace soundgen
{

bool SoundFileWriter::Write(const std::string& name, const Buffer& samples)
{
    const std::string path = m_folder + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The name must be longer than its extension, so a bare ".ogg" is written as WAV.
    const bool ogg = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = 1;
    info.format = ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        m_error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (ogg)
    {
        double quality = 0.45; // Vorbis quality 0 to 1: small files, clean for soft sounds
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    const auto frames = static_cast<sf_count_t>(samples.size());
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    if (!written)
    {
        m_error = "cannot write " + path;
        return false;
    }
    ++m_count;
    // Frames over Rate: 22050 samples add 0.5 s.
    m_seconds += static_cast<double>(samples.size()) / Rate;
    return true;
}

} // namespace soundgen
