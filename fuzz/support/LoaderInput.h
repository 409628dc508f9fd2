#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz
{

// Serves one run's input to the loader under a name, for readers that open their files by name.
// Both ends of a run forget every document, texture, font and sample that the caches hold, so
// that no run sees another's.
class LoaderInput
{
public:
    // The bytes are borrowed for the lifetime of the object.
    LoaderInput(std::string name, const uint8_t* data, size_t size);
    ~LoaderInput();
    LoaderInput(const LoaderInput&) = delete;
    LoaderInput& operator=(const LoaderInput&) = delete;
};

} // namespace fuzz
