/*
 * Loads XML files through the loader and parses them, then gives the cached documents to callers
 * checked at one of two strengths: parsed, or parsed with a top element of the expected kind.
 */
#include "vesk/io/XmlCache.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/DamagedData.h"
#include "vesk/io/Loader.h"
#include "vesk/io/ReadAll.h"
#include "vesk/io/RequiredData.h"

#include <algorithm>

namespace io
{

namespace
{
constexpr size_t kZeroPadding = 4; // the longest UTF-8 character
} // namespace

core::ptr<TiXmlDocument> XmlCache::Load(const std::string& name)
{
    const core::ptr<IStream> stream = Loader::Get().Open(name);
    if (!stream)
        return {};
    // The file's name becomes the document's value, which ErrorLine prints.
    auto document = core::make_ptr<TiXmlDocument>(name);
    Parse(*document, core::RemoveAll(io::ReadText(*stream), "\r"));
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

core::ptr<TiXmlDocument> XmlCache::GetChecked(const std::string& name, const std::string& kind,
                                              Need need)
{
    const core::ptr<TiXmlDocument> document = Get(name);
    // A broken document is logged, then falls through to be reported like a document that lacks
    // the element.
    if (document && document->Error())
        core::Log::Get().Write(ErrorLine(kind, *document));
    else if (document && document->FirstChildElement(kind))
        return document;
    // A required file is reported lost whether it is missing, broken or lacks the element; only an
    // optional file that is there counts as damaged.
    if (need == Need::Required)
        RequiredData::Get().Failed(name);
    else if (document)
        DamagedData::Get().Report(name);
    return {};
}

void XmlCache::Parse(TiXmlDocument& document, std::string text)
{
    text.append(kZeroPadding, '\0');
    document.Parse(text.c_str());
}

std::string XmlCache::ErrorLine(const std::string& kind, const TiXmlDocument& document)
{
    return "Error loading " + kind + ": " + document.ValueStr() + " : " + document.ErrorDesc();
}

} // namespace io
