/*
 * Records required-data failures and damage reports into two name lists. It does this by
 * installing callbacks on the io singletons for the lifetime of the record.
 */
#include "tests/support/LostData.h"

#include "vesk/io/DamagedData.h"
#include "vesk/io/RequiredData.h"

namespace test
{

LostData::LostData()
{
    io::RequiredData::Get().SetOnFailure([this](const std::string& name)
                                         { m_names.push_back(name); });
    io::DamagedData::Get().SetOnDamage([this](const std::string& name)
                                       { m_damaged.push_back(name); });
}

LostData::~LostData()
{
    // The callbacks capture this, so they are replaced before the record is gone.
    io::RequiredData::Get().SetOnFailure({});
    io::DamagedData::Get().SetOnDamage({});
}

} // namespace test
