/*
 * Copies a damaged file aside and logs one warning that names the copy and how many whole records
 * survived.
 */
#include "players/StoredFile.h"

#include "vesk/core/Log.h"
#include "vesk/io/PlayerFile.h"

namespace players
{

bool KeepDamaged(const std::string& path, const std::string& bytes, size_t keptRecords,
                 const char* records)
{
    // The copy's name is worked out first, since both warnings name it whether or not the copy
    // succeeded.
    const std::string copy = io::PlayerFile::DamagedName(path);
    const bool kept = io::PlayerFile::KeepDamagedCopy(path, bytes);
    if (kept)
        core::Log::Get().Printf(
            "Warning: %s is damaged; whole %s kept: %zu; the file is kept as %s", path.c_str(),
            records, keptRecords, copy.c_str());
    else
        core::Log::Get().Printf("Warning: %s is damaged; whole %s kept: %zu; no copy could be "
                                "kept as %s, so it is left as it is",
                                path.c_str(), records, keptRecords, copy.c_str());
    return kept;
}

} // namespace players
