/*
 * Builds a shared Style from a named file on a cache miss, from the document's first "style"
 * element; a document that cannot be had gives an empty pointer.
 */
#include "vesk/gui/StyleLibrary.h"

#include "vesk/core/Log.h"
#include "vesk/io/XmlCache.h"

namespace gui
{

core::ptr<Style> StyleLibrary::Load(const std::string& name)
{
    core::Log::Get().Write("Loading style " + name);
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetChecked(name, "style", io::XmlCache::Need::Required);
    if (!document)
        return {};
    return core::make_ptr<Style>(document->FirstChildElement("style"));
}

} // namespace gui
