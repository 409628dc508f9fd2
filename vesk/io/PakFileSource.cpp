/*
 * Serves a pack's entries to the loader, reading the pack's directory once when built and
 * answering each name with a window of the pack stream.
 */
#include "vesk/io/PakFileSource.h"

namespace io
{

PakFileSource::PakFileSource(const std::string& packName)
    : PakFileSource(Loader::Get().Open(packName))
{
}

PakFileSource::PakFileSource(core::ptr<IStream> pack) : m_pack(std::make_unique<PakFile>())
{
    m_pack->Load(std::move(pack), false);
}

PakFileSource::~PakFileSource() = default;

core::ptr<IStream> PakFileSource::Open(const std::string& name)
{
    return m_pack->Open(name);
}

} // namespace io
