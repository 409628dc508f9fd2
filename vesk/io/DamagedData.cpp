/*
 * Forwards a damage report to the program's callback, if one is set.
 */
#include "vesk/io/DamagedData.h"

namespace io
{

void DamagedData::Report(const std::string& name) const
{
    if (m_onDamage)
        m_onDamage(name);
}

} // namespace io
