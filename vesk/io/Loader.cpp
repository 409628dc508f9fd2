/*
 * Refuses names that could leave the data, then asks the sources in the order they were added and
 * returns the first stream.
 */
#include "vesk/io/Loader.h"

#include "vesk/core/Convert.h"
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
    // Every request is logged, including the refused and missing ones.
    core::Log::Get().Printf("LOAD: %s", name.c_str());
    if (!StaysInside(name))
    {
        core::Log::Get().Printf("Warning: \"%s\" leads outside the data and is not opened",
                                name.c_str());
        return {};
    }
    for (const core::ptr<Source>& source : m_sources)
        if (core::ptr<IStream> stream = source->Open(name))
            return stream;
    return {};
}

bool Loader::StaysInside(const std::string& name)
{
    // Only whole parts count. "a/../b" is refused even though it ends inside, while "a..b" passes.
    if (!name.empty() && name.front() == '/')
        return false;
    for (const std::string& part : core::Split(name, "/"))
        if (part == "..")
            return false;
    return true;
}

void Loader::ServeLooseFilesFrom(const std::string& folder)
{
    m_looseFolder = folder;
    // Every source added before this call is dropped, so a source wanted alongside the folder has
    // to be added again afterwards.
    m_sources.clear();
    AddSource(core::make_ptr<FileSystemSource>(folder));
}

void Loader::AddSource(core::ptr<Source> source)
{
    if (source)
        m_sources.push_back(std::move(source));
}

} // namespace io
