#include "vesk/io/Loader.h"

#include "vesk/core/Log.h"
#include "vesk/io/FileSystemSource.h"

namespace io
{

Loader::Loader()
{
    AddSource(core::make_ptr<FileSystemSource>());
}

core::ptr<IStream> Loader::Open(const std::string& name)
{
    core::Log::Get().Printf("LOAD: %s", name.c_str());
    for (const core::ptr<Source>& source : m_sources)
        if (core::ptr<IStream> stream = source->Open(name))
            return stream;
    return {};
}

void Loader::AddSource(core::ptr<Source> source)
{
    if (source)
        m_sources.push_back(std::move(source));
}

} // namespace io
