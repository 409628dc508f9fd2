// Tiles read from the root element of an XML file and from each of its children, with their
// textures asked of the fake renderer.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/Tile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FakeRenderer();
    const fuzz::LoaderInput input("fuzz/tile.xml", data, size);
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetParsed("fuzz/tile.xml", "tile");
    if (!document || !document->RootElement())
        return 0;
    const TiXmlElement* root = document->RootElement();
    const render::Tile tile(root);
    for (const TiXmlElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const render::Tile childTile(child);
    }
    return 0;
}
