#pragma once

#include "vesk/core/Functor.h"

namespace players
{

// The command "add_user": adds and selects the profile named by the text of the context key "$"; an
// empty or absent text does nothing. A text in parentheses after the name has no effect.
class AddUserFunctor final : public core::Functor
{
public:
    static constexpr const char* Name = "add_user";

    ~AddUserFunctor() override = default;
    void Call() override;
};

} // namespace players
