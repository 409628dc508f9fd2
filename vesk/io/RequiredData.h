#pragma once

#include "vesk/core/Singleton.h"

#include <functional>
#include <string>
#include <utility>

namespace io
{

// Where the loader's users report a data file the program cannot run without (a screen, a script,
// a font, a picture) that failed to load. They log why and carry on with an empty result, which on
// damaged data shows as a black window or a dead button; so the program says what such a loss
// means to it (SetOnFailure). Tools and tests set nothing and carry on.
class RequiredData : public core::Singleton<RequiredData>
{
public:
    using OnFailure = std::function<void(const std::string& name)>;

    // An empty function does nothing.
    void SetOnFailure(OnFailure onFailure) { m_onFailure = std::move(onFailure); }
    // The file of that name is missing, or is not what its reader reads.
    void Failed(const std::string& name) const;

private:
    OnFailure m_onFailure;
};

} // namespace io
