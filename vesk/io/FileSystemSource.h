#pragma once

#include "vesk/io/Loader.h"

namespace io
{

// Loose files: the root is put in front of the name as it is, no separator added.
class FileSystemSource final : public Loader::Source
{
public:
    FileSystemSource() = default;
    explicit FileSystemSource(std::string root);

    core::ptr<IStream> Open(const std::string& name) override;

private:
    std::string m_root;
};

} // namespace io
