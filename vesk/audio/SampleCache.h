#pragma once

#include "vesk/audio/ISample.h"
#include "vesk/core/ResourceCache.h"
#include "vesk/io/PendingFile.h"

#include <memory>
#include <string>

namespace audio
{

// Sound samples loaded once by name through the installed audio device and shared:
//
//     auto click = audio::SampleCache::Get().Get("click.wav"); // opens <base path>click.wav
//
// Names are kept as asked, without the base path; a sample that failed is remembered too.
class SampleCache final : public core::ResourceCache<SampleCache, ISample>
{
public:
    // Called on a miss. Empty only when no audio device is installed.
    core::ptr<ISample> Load(const std::string& name);
    // Load in halves around io::PendingFile::Decode, which may run on another thread meanwhile:
    // Read opens and reads the file, logging as Load does; Make makes the sample of it (Keep then
    // holds it as Get would).
    std::unique_ptr<io::PendingFile> Read(const std::string& name);
    core::ptr<ISample> Make(std::unique_ptr<io::PendingFile> file);

    // Put in front of every name at load time ("data/sfx/"); later loads only.
    void SetBasePath(const std::string& path) { m_basePath = path; }
    const std::string& GetBasePath() const { return m_basePath; }

private:
    std::string m_basePath;
};

} // namespace audio
