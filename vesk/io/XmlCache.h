#pragma once

#include "vesk/core/ResourceCache.h"

#include <tinyxml.h>

#include <string>

namespace io
{

// Every XML data file, read whole through the loader, stripped of "\r", parsed once and kept by
// name. A document that failed to parse is kept too, with its error set: its users report it.
class XmlCache final : public core::ResourceCache<XmlCache, TiXmlDocument>
{
public:
    // Empty when the file is missing; otherwise a document, parsed or not.
    core::ptr<TiXmlDocument> Load(const std::string& name);

    // The document when it parsed; for a broken one, logs ErrorLine and gives an empty handle.
    // A missing file gives an empty handle and no line beyond the loader's.
    core::ptr<TiXmlDocument> GetParsed(const std::string& name, const std::string& kind);

    // Whether the program can run without a file.
    enum class Need
    {
        Optional,
        Required,
    };
    // The document when it parsed and has an element of the kind at its top, else an empty
    // handle. A broken document logs ErrorLine. A file that is there but gives no such element is
    // reported: damaged (DamagedData) when optional, lost (RequiredData) when required, as is a
    // missing required file; a missing optional file gives no line beyond the loader's.
    core::ptr<TiXmlDocument> GetChecked(const std::string& name, const std::string& kind,
                                        Need need);

    // "Error loading <kind>: <document name> : <parser's message>".
    static std::string ErrorLine(const std::string& kind, const TiXmlDocument& document);

    // Parses the text into the document, up to its first zero byte. Every XML text of the engine
    // goes through here: TinyXML reads past the end of a text that stops inside a UTF-8
    // character, so the text it gets always ends with more zero bytes than a character has.
    static void Parse(TiXmlDocument& document, std::string text);
};

} // namespace io
