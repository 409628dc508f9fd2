#pragma once

#include "vesk/io/IStream.h"

#include <string>

namespace io
{

// The rest of the stream from its position up to its Size, read in steps so that a false size
// cannot ask for one huge block, and a stream that delivers less keeps only what it delivered.
std::string ReadAll(IStream& stream);

// The same, ended at its first zero byte as the engine's text files are.
std::string ReadText(IStream& stream);

} // namespace io
