#pragma once

#include "vesk/audio/ISample.h"
#include "vesk/core/ResourceCache.h"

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

    // Put in front of every name at load time ("data/sfx/"); later loads only.
    void SetBasePath(const std::string& path) { m_basePath = path; }
    const std::string& GetBasePath() const { return m_basePath; }

private:
    std::string m_basePath;
};

} // namespace audio
