/*
 * Deletes from Users the profile named by the context's "$" text, unless that text is empty.
 */
#include "players/DeleteUserFunctor.h"

#include "players/Users.h"
#include "vesk/core/Context.h"

namespace players
{

void DeleteUserFunctor::Call()
{
    const std::string name = core::Context::Get().Get("$").AsString();
    if (!name.empty())
        Users::Get().Delete(name);
}

} // namespace players
