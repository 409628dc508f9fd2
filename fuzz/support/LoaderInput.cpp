/*
 * Serves one in-memory input under a fixed name through a single loader source. The caches are
 * cleared before each input is served and again after, so nothing loaded in one run is reused by
 * the next. Constructing a LoaderInput serves the input, and destroying it withdraws it.
 */
#include "fuzz/support/LoaderInput.h"

#include "vesk/audio/SampleCache.h"
#include "vesk/io/Loader.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/TextureCache.h"

namespace fuzz
{

namespace
{

// The loader keeps its sources for good: one source, handed each run's input in turn.
class InputSource final : public io::Loader::Source
{
public:
    core::ptr<io::IStream> Open(const std::string& name) override
    {
        // Between runs nothing is served, and only the exact name matches.
        if (!m_data || name != m_name)
            return {};
        // The stream reads the caller's bytes, which must outlive the LoaderInput.
        return core::make_ptr<io::MemoryStream>(m_data, static_cast<uint32_t>(m_size), name);
    }

    void Serve(std::string name, const uint8_t* data, size_t size)
    {
        m_name = std::move(name);
        m_data = data;
        m_size = size;
    }

private:
    std::string m_name;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

InputSource& TheSource()
{
    static InputSource* source = []
    {
        auto* created = new InputSource();
        // Registered only once: it is handed to the loader, and the raw pointer is kept for Serve.
        io::Loader::Get().AddSource(core::ptr<io::Loader::Source>(created));
        return created;
    }();
    return *source;
}

void ForgetCachedResources()
{
    io::XmlCache::Get().Clear();
    if (render::TextureCache::Exists())
        render::TextureCache::Get().Clear();
    if (render::FontCache::Exists())
        render::FontCache::Get().Clear();
    if (audio::SampleCache::Exists())
        audio::SampleCache::Get().Clear();
}

} // namespace

LoaderInput::LoaderInput(std::string name, const uint8_t* data, size_t size)
{
    ForgetCachedResources();
    TheSource().Serve(std::move(name), data, size);
}

LoaderInput::~LoaderInput()
{
    // Withdraws the input first, then drops whatever was cached from it.
    TheSource().Serve({}, nullptr, 0);
    ForgetCachedResources();
}

} // namespace fuzz
