#pragma once

#include "vesk/core/Functor.h"

namespace players
{

// The command "sel_user": selects the profile named by the text of the context key "$"; an empty or
// absent text does nothing. A text in parentheses after the name has no effect.
class SelectUserFunctor final : public core::Functor
{
public:
    static constexpr const char* Name = "sel_user";

    ~SelectUserFunctor() override = default;
    void Call() override;
};

} // namespace players
