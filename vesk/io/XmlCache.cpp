#include "vesk/io/XmlCache.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"
#include "vesk/io/ReadAll.h"

#include <algorithm>

namespace io
{

namespace
{
} // namespace

core::ptr<TiXmlDocument> XmlCache::Load(const std::string& name)
{
    const core::ptr<IStream> stream = Loader::Get().Open(name);
    if (!stream)
        return {};
    const std::string text = core::RemoveAll(io::ReadText(*stream), "\r");
    auto document = core::make_ptr<TiXmlDocument>(name);
    document->Parse(text.c_str());
    return document;
}

core::ptr<TiXmlDocument> XmlCache::GetParsed(const std::string& name, const std::string& kind)
{
    core::ptr<TiXmlDocument> document = Get(name);
    if (document && document->Error())
    {
        core::Log::Get().Write(ErrorLine(kind, *document));
        return {};
    }
    return document;
}

std::string XmlCache::ErrorLine(const std::string& kind, const TiXmlDocument& document)
{
    return "Error loading " + kind + ": " + document.ValueStr() + " : " + document.ErrorDesc();
}

} // namespace io
