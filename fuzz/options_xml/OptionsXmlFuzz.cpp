// Options in their XML form (as in a level set), read through the XML cache from the root's
// "options" child or the root itself; what they read is written back and must parse again.

#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/io/XmlCache.h"
#include "vesk/settings/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/options.xml", data, size);
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetParsed("fuzz/options.xml", "options");
    if (!document)
        return 0;
    const TiXmlElement* root = document->RootElement();
    const TiXmlElement* element = root ? root->FirstChildElement("options") : nullptr;
    const settings::Options options(element ? element : root);

    TiXmlDocument written;
    written.Parse(options.WriteXml().c_str());
    fuzz::Check(!written.Error(), "written options parse again");
    const settings::Options copy(written.RootElement());
    fuzz::Check(copy.WriteXml() == options.WriteXml(), "written options read back the same");
    return 0;
}
