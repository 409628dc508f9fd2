#include "players/StoredFile.h"

#include "vesk/core/Log.h"
#include "vesk/io/AtomicFile.h"
#include "vesk/io/File.h"
#include "vesk/io/ReadAll.h"

namespace players
{

std::optional<std::string> ReadStoredFile(const std::string& path)
{
    io::File file(path, io::File::MODE_READ);
    if (!file.IsOpen())
        return std::nullopt;
    return io::ReadAll(file);
}

void KeepDamaged(const std::string& path, const std::string& bytes, size_t keptRecords,
                 const char* records)
{
    const std::string copy = path + ".damaged";
    if (io::AtomicFile::Replace(copy, bytes))
        core::Log::Get().Printf(
            "Warning: %s is damaged; whole %s kept: %zu; the file is kept as %s", path.c_str(),
            records, keptRecords, copy.c_str());
    else
        core::Log::Get().Printf(
            "Warning: %s is damaged; whole %s kept: %zu; no copy could be kept as %s", path.c_str(),
            records, keptRecords, copy.c_str());
}

} // namespace players
