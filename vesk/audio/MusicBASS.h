#pragma once

#include "compat/bass/Types.h"
#include "vesk/audio/IMusic.h"
#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

namespace audio
{

// A tracker module held by the sound library; handle 0 when it did not load.
class MusicBASS final : public IMusic
{
public:
    explicit MusicBASS(const core::ptr<io::IStream>& stream);
    ~MusicBASS() override;
    MusicBASS(const MusicBASS&) = delete;
    MusicBASS& operator=(const MusicBASS&) = delete;

    bass::Handle Handle() const { return m_handle; }

private:
    bass::Handle m_handle = 0;
};

} // namespace audio
