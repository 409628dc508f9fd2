#pragma once

#include "vesk/core/Functor.h"

namespace audio
{

// The command "set_volume": sets the master volume from the context key "$", which the screen
// writes before running it. A text in parentheses after the name has no effect.
class SetVolumeFunctor final : public core::Functor
{
public:
    static constexpr const char* Name = "set_volume";

    void Call() override;
};

} // namespace audio
