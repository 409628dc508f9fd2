/*
 * Registers the player, level-set and score functions with the script layer, each with the number
 * of arguments it takes.
 */
#include "players/script/GameFunctions.h"

#include "players/script/PlayerFunctions.h"
#include "players/script/ScoreFunctions.h"
#include "vesk/script/ruby/ScriptFunctions.h"

namespace players
{

void AddGameFunctions()
{
    // Each count is the number of arguments after self in the bound function, e.g.
    // seluser_set_option takes key and text, so 2.
    script::AddScriptFunctions("call_functor",
                               {
                                   {"change_levelset", RUBY_METHOD_FUNC(ChangeLevelset), 1},
                                   {"user_add", RUBY_METHOD_FUNC(UserAdd), 1},
                                   {"user_delete", RUBY_METHOD_FUNC(UserDelete), 1},
                                   {"user_select", RUBY_METHOD_FUNC(UserSelect), 1},
                                   {"userlist_empty", RUBY_METHOD_FUNC(UserlistEmpty), 0},
                                   {"userlist_selected", RUBY_METHOD_FUNC(UserlistSelected), 0},
                                   {"seluser_set_option", RUBY_METHOD_FUNC(SeluserSetOption), 2},
                                   {"seluser_get_option", RUBY_METHOD_FUNC(SeluserGetOption), 1},
                               });
    // scores_get takes two texts, the user-data sub-folder and the table name.
    script::AddScriptFunctions("config_set", {{"scores_get", RUBY_METHOD_FUNC(ScoresGet), 2}});
}

} // namespace players
