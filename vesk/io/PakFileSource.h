#pragma once

#include "vesk/io/Loader.h"
#include "vesk/io/PakFile.h"

#include <memory>

namespace io
{

// The entries of one pack. Its entry streams share the pack stream's position: each is read whole
// before the next one is opened.
class PakFileSource final : public Loader::Source
{
public:
    // Opens the pack through the loader, so the sources present now are the ones that find it.
    // A pack that is not found serves nothing.
    explicit PakFileSource(const std::string& packName);
    // A pack already opened by the caller.
    explicit PakFileSource(core::ptr<IStream> pack);
    ~PakFileSource() override;

    core::ptr<IStream> Open(const std::string& name) override;
    const PakFile& Pack() const { return *m_pack; }

private:
    std::unique_ptr<PakFile> m_pack;
};

} // namespace io
