#pragma once

#include "vesk/script/ruby/RubyApi.h"

// The script function over the score tables kept in the user-data folder.
namespace players
{

// The ten rows of the table file "<table>.sc" in the user-data sub-folder, best first, each
// [name, score, date]; a row without a score, and every row of a table that does not load, is
// three empty texts. Both names are made safe as score-file names are, and a sub-folder that is
// empty, "." or ".." (the user-data folder itself or its parent) reads nothing and makes no
// folder: script text never steers a read or a new folder outside the user-data folder.
VALUE ScoresGet(VALUE self, VALUE subfolder, VALUE table);

} // namespace players
