/*
 * Adds a new User, named by the context's "$" text, to Users unless that text is empty.
 */
#include "players/AddUserFunctor.h"

#include "players/Users.h"
#include "vesk/core/Context.h"

namespace players
{

void AddUserFunctor::Call()
{
    const std::string name = core::Context::Get().Get("$").AsString();
    if (!name.empty())
        Users::Get().Add(core::make_ptr<User>(name));
}

} // namespace players
