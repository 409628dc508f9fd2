#include "vesk/core/Notices.h"

#include "vesk/core/Log.h"

namespace core
{

void Notices::SetShow(Show show)
{
    MutexLock lock(m_mutex);
    m_show = std::move(show);
}

void Notices::Tell(const std::string& text)
{
    Show show;
    {
        MutexLock lock(m_mutex);
        if (!m_told.insert(text).second)
            return;
        show = m_show;
    }
    Log::Get().Printf("Warning: %s", text.c_str());
    // Outside the lock: a message box waits for the player.
    if (show)
        show(text);
}

} // namespace core
