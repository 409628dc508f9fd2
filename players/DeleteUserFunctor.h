#pragma once

#include "vesk/core/Functor.h"

namespace players
{

// The command "del_user": deletes the profile named by the text of the context key "$"; an empty or
// absent text does nothing. A text in parentheses after the name has no effect.
class DeleteUserFunctor final : public core::Functor
{
public:
    static constexpr const char* Name = "del_user";

    ~DeleteUserFunctor() override = default;
    void Call() override;
};

} // namespace players
