#include "vesk/gui/StyleLibrary.h"

#include "vesk/core/Log.h"
#include "vesk/io/RequiredData.h"
#include "vesk/io/XmlCache.h"

namespace gui
{

core::ptr<Style> StyleLibrary::Load(const std::string& name)
{
    core::Log::Get().Write("Loading style " + name);
    const core::ptr<TiXmlDocument> document = io::XmlCache::Get().GetParsed(name, "style");
    const TiXmlElement* root = document ? document->FirstChildElement("style") : nullptr;
    if (!root)
    {
        io::RequiredData::Get().Failed(name);
        return {};
    }
    return core::make_ptr<Style>(root);
}

} // namespace gui
