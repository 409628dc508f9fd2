#pragma once

#include "vesk/core/Singleton.h"

#include <functional>
#include <string>
#include <utility>

namespace io
{

// Where the loader's users report a data file that was found but that they could not read or
// parse, when the program can go on without it (a sound, a translation, a list of files to load
// early). They log why and carry on without it, which on damaged data shows only as something
// missing; so the program says such a loss to the player (SetOnDamage). A file that is simply
// absent is no damage and is not reported; one the program cannot run without goes to
// RequiredData instead. Tools and tests set nothing and carry on.
class DamagedData : public core::Singleton<DamagedData>
{
public:
    using OnDamage = std::function<void(const std::string& name)>;

    // An empty function does nothing.
    void SetOnDamage(OnDamage onDamage) { m_onDamage = std::move(onDamage); }
    // The file of that name is there but is not what its reader reads.
    void Report(const std::string& name) const;

private:
    OnDamage m_onDamage;
};

} // namespace io
