/*
 * Records the foreground state and calls the set application's activate or deactivate hook only on
 * a change.
 */
#include "vesk/platform/IPlatform.h"

#include "vesk/platform/Application.h"

namespace platform
{

void IPlatform::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!m_application)
        return;
    if (active)
        m_application->OnActivate();
    else
        m_application->OnDeactivate();
}

} // namespace platform
