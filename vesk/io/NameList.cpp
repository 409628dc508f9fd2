/*
 * Checks every piece of a name list and rejects the whole list when any one fails. A rejected list
 * is logged and reported damaged under the list's name.
 */
#include "vesk/io/NameList.h"

#include "vesk/core/Log.h"
#include "vesk/io/DamagedData.h"
#include "vesk/io/Loader.h"

#include <algorithm>

namespace io
{
namespace
{
bool CouldNameAFile(const std::string& piece)
{
    const auto unfit = [](char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Carriage return and line feed pass. Every other byte below 0x20, tab included, fails, as
        // does DEL.
        return (byte < 0x20 && c != '\r' && c != '\n') || byte == 0x7F || c == '<' || c == '>' ||
               c == '"';
    };
    return Loader::StaysInside(piece) && std::none_of(piece.begin(), piece.end(), unfit);
}
} // namespace

bool IsNameList(const std::string& listName, const std::vector<std::string>& pieces)
{
    // An empty list passes, since all_of over no pieces is true.
    if (std::all_of(pieces.begin(), pieces.end(), CouldNameAFile))
        return true;
    core::Log::Get().Printf("Error: %s holds what names no file; it is not used", listName.c_str());
    DamagedData::Get().Report(listName);
    return false;
}

} // namespace io
