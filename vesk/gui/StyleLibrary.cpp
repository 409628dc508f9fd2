#include "vesk/gui/StyleLibrary.h"

#include "vesk/core/Log.h"
#include "vesk/io/XmlCache.h"

namespace gui
{

core::ptr<Style> StyleLibrary::Load(const std::string& name)
{
    core::Log::Get().Write("Loading style " + name);
    const core::ptr<TiXmlDocument> document = io::XmlCache::Get().GetParsed(name, "style");
    if (!document)
        return {};
    const TiXmlElement* root = document->FirstChildElement("style");
    return root ? core::make_ptr<Style>(root) : core::ptr<Style>();
}

} // namespace gui
