#include "vesk/io/XmlCache.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"

#include <algorithm>

namespace io
{

namespace
{
// Reads in steps rather than trusting Size for one allocation: a corrupt size cannot ask for
// gigabytes, and a stream that delivers less leaves no unread bytes in the text.
std::string ReadText(IStream& stream)
{
    constexpr uint32_t kStep = 65536;
    const uint32_t size = stream.Size();
    std::string text;
    while (text.size() < size)
    {
        const size_t done = text.size();
        const uint32_t want = std::min<uint32_t>(kStep, size - static_cast<uint32_t>(done));
        text.resize(done + want);
        const uint32_t got = stream.Read(&text[done], want);
        text.resize(done + got);
        if (got < want)
            break;
    }
    // The text ends at its first zero byte, as a C string would.
    const size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}
} // namespace

core::ptr<TiXmlDocument> XmlCache::Load(const std::string& name)
{
    const core::ptr<IStream> stream = Loader::Get().Open(name);
    if (!stream)
        return {};
    const std::string text = core::RemoveAll(ReadText(*stream), "\r");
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
