/*
 * Selects the player whose name the script context holds under "$"; an empty name selects nobody.
 */
#include "app/players/SelectUserFunctor.h"

#include "app/players/Users.h"
#include "vesk/core/Context.h"

namespace game
{

void SelectUserFunctor::Call()
{
    const std::string name = core::Context::Get().Get("$").AsString();
    if (!name.empty())
        Users::Get().Select(name);
}

} // namespace game
