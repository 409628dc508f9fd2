/*
 * Runs the sel_user command by selecting the profile named by the context key "$".
 */
#include "players/SelectUserFunctor.h"

#include "players/Users.h"
#include "vesk/core/Context.h"

namespace players
{

void SelectUserFunctor::Call()
{
    const std::string name = core::Context::Get().Get("$").AsString();
    if (!name.empty())
        Users::Get().Select(name);
}

} // namespace players
