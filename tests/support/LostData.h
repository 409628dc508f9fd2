#pragma once

#include <string>
#include <vector>

namespace test
{

// Keeps the names of the files reported as required data lost (io::RequiredData) and as damaged
// data the program goes on without (io::DamagedData) for the lifetime of the record, in order.
class LostData
{
public:
    LostData();
    ~LostData();
    LostData(const LostData&) = delete;
    LostData& operator=(const LostData&) = delete;

    const std::vector<std::string>& Names() const { return m_names; }
    const std::vector<std::string>& Damaged() const { return m_damaged; }

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_damaged;
};

} // namespace test
