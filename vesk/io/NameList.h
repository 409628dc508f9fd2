#pragma once

#include <string>
#include <vector>

namespace io
{

// Whether the pieces of a list of data names (the names of files to load early, never to keep,
// to play as demos) could each name a data file: none holds a control byte but a line end, a
// character of markup ('<', '>', '"') or a part that leads outside the data. A list whose entry
// a damaged pack points at another file's bytes holds such pieces: it is reported damaged
// (DamagedData) under the list's name and false comes back, so that its reader goes on as
// without the list rather than with its garbage. An empty piece names nothing and passes.
bool IsNameList(const std::string& listName, const std::vector<std::string>& pieces);

} // namespace io
