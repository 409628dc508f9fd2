#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <string>
#include <vector>

namespace io
{

// The single opener of named data: asks its sources in order and hands out the first stream found.
// It starts with loose files below the working directory (tools and tests use that), which the
// program moves to its data folder; sources added later are asked after it, so a loose file wins
// over a pack entry of the same name.
class Loader : public core::Singleton<Loader>
{
public:
    class Source
    {
    public:
        virtual ~Source() = default;
        // An open stream, or an empty handle when the source does not have the name.
        virtual core::ptr<IStream> Open(const std::string& name) = 0;
    };

    Loader();

    // Names are relative paths with "/" separators, matched exactly as written. An absolute name
    // or one with a ".." part would reach files outside the data: it is refused with a warning.
    core::ptr<IStream> Open(const std::string& name);
    void AddSource(core::ptr<Source> source);

    // Loose files from this folder (ending in "/") only, in place of every source so far.
    void ServeLooseFilesFrom(const std::string& folder);
    // "" while loose files come from the working directory.
    const std::string& LooseFolder() const { return m_looseFolder; }

    // True for a relative name (or none) none of whose parts is "..".
    static bool StaysInside(const std::string& name);

private:
    std::vector<core::ptr<Source>> m_sources;
    std::string m_looseFolder;
};

} // namespace io
