/*
 * Reads the whole stream into memory and hands the bytes to the sound library as a looping module;
 * the destructor frees any handle that loaded.
 */
#include "vesk/audio/MusicBASS.h"

#include "compat/bass/Bass.h"
#include "vesk/audio/SoundBytes.h"

namespace audio
{

MusicBASS::MusicBASS(const core::ptr<io::IStream>& stream)
{
    const std::vector<uint8_t> bytes = ReadSoundBytes(stream);
    if (!bytes.empty())
        m_handle =
            bass::MusicLoad(bytes.data(), static_cast<uint32_t>(bytes.size()), bass::FlagLoop);
}

MusicBASS::~MusicBASS()
{
    if (m_handle)
        bass::MusicFree(m_handle);
}

} // namespace audio
