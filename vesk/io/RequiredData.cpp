/*
 * Passes the failed name to the program's handler; with none set, nothing happens.
 */
#include "vesk/io/RequiredData.h"

namespace io
{

void RequiredData::Failed(const std::string& name) const
{
    if (m_onFailure)
        m_onFailure(name);
}

} // namespace io
