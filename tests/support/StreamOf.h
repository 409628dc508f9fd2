#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <string>

namespace test
{

// A read stream that owns a copy of the bytes, for feeding loaders without files.
core::ptr<io::IStream> StreamOf(std::string bytes, std::string name = {});

} // namespace test
