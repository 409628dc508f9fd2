#include "vesk/render/FontCache.h"

#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"
#include "vesk/io/RequiredData.h"
#include "vesk/render/FontBMF.h"
#include "vesk/settings/Localization.h"

namespace render
{

core::ptr<IFont> FontCache::Load(const std::string& name)
{
    const std::string localized = settings::Localization::Get().FontName(name);
    core::Log::Get().Write("Loading font " + localized);
    const core::ptr<io::IStream> stream = io::Loader::Get().Open(m_basePath + localized);
    const std::string kDefinition = ".xml";
    if (localized.size() < kDefinition.size() ||
        localized.compare(localized.size() - kDefinition.size(), kDefinition.size(), kDefinition))
        return {};
    // Built even from an empty stream: the font reports its own failure. A font without its page
    // draws no text at all.
    auto font = core::make_ptr<FontBMF>(stream);
    if (!font->GetTexture())
        io::RequiredData::Get().Failed(m_basePath + localized);
    return font;
}

} // namespace render
