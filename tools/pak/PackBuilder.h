#pragma once

#include "tools/pak/FileContent.h"
#include "vesk/io/PakFile.h"

#include <ostream>
#include <string>
#include <vector>

namespace pak
{

// Packs every file below a data folder and writes the pack whole or not at all.
class PackBuilder
{
public:
    explicit PackBuilder(std::ostream& errors);

    // Names each file as the loader asks for it, from "data/" on whatever path leads to the
    // folder: "game/data" gives "data/gui/logo.xml", "game/data/gui" gives "data/gui/logo.xml" and
    // a folder with no "data" in its path is taken as the data folder itself. The file `skip` (the
    // pack being written, when it lies inside the folder) is left out.
    bool AddFolder(const std::string& folder, const std::string& skip);
    // Writes to a temporary file beside the output and renames it over the output when complete.
    bool Write(const std::string& output);

    size_t EntryCount() const { return m_contents.size(); }
    uint64_t DataBytes() const { return m_dataBytes; }

private:
    bool WriteTemporary(const std::string& path, const std::string& output);

    std::ostream& m_errors;
    io::PakFile m_pack;
    std::vector<core::ptr<FileContent>> m_contents;
    uint64_t m_directoryBytes = 4;
    uint64_t m_dataBytes = 0;
};

} // namespace pak
