#include "tests/support/LostData.h"

#include "vesk/io/RequiredData.h"

namespace test
{

LostData::LostData()
{
    io::RequiredData::Get().SetOnFailure([this](const std::string& name)
                                         { m_names.push_back(name); });
}

LostData::~LostData()
{
    io::RequiredData::Get().SetOnFailure({});
}

} // namespace test
