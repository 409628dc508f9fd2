/*
 * Binds the profile store and the level set to Ruby: each function checks its String arguments
 * before anything runs, then does its work inside Guarded, mostly through helpers that act on the
 * selected profile.
 */
#include "players/script/PlayerFunctions.h"

#include "players/LevelSet.h"
#include "players/Users.h"
#include "vesk/core/Context.h"
#include "vesk/script/ruby/Binding.h"

namespace players
{

using script::CheckText;
using script::Guarded;
using script::Text;

namespace
{

void SetSelectedOption(const std::string& key, const std::string& text)
{
    Users& users = Users::Get();
    const core::ptr<User> selected = users.GetSelected();
    // No selection: nothing is set and Commit is skipped, so the revision stays unchanged.
    if (!selected)
        return;
    selected->options.Set(key, core::Value(text));
    // Options change in place, so Commit raises the revision and writes the store.
    users.Commit();
}

std::string SelectedOption(const std::string& key)
{
    const core::ptr<User> selected = Users::Get().GetSelected();
    return selected ? selected->options.Get(key).AsString() : std::string();
}

std::optional<std::string> SelectedName()
{
    const core::ptr<User> selected = Users::Get().GetSelected();
    // An empty optional when no profile is selected, rather than an empty name.
    return selected ? std::optional<std::string>(selected->name) : std::nullopt;
}

void LoadLevelSet(const std::string& file)
{
    LevelSet& set = LevelSet::Get();
    set.Load(file);
    // Set after the load, so the key holds the newly loaded set's title.
    core::Context::Get().Set("levelset_title", core::Value(set.Title()));
}

} // namespace

VALUE ChangeLevelset(VALUE /*self*/, VALUE file)
{
    CheckText(file);
    return Guarded([&] { LoadLevelSet(Text(file)); });
}

VALUE UserAdd(VALUE /*self*/, VALUE name)
{
    CheckText(name);
    return Guarded([&] { Users::Get().Add(core::make_ptr<User>(Text(name))); });
}

VALUE UserDelete(VALUE /*self*/, VALUE name)
{
    CheckText(name);
    return Guarded([&] { Users::Get().Delete(Text(name)); });
}

VALUE UserSelect(VALUE /*self*/, VALUE name)
{
    // Nil's class returns before CheckText, which would otherwise reject it as not a String.
    if (name == rb_cNilClass)
        return rb_cNilClass;
    CheckText(name);
    return Guarded([&] { Users::Get().Select(Text(name)); });
}

VALUE UserlistEmpty(VALUE /*self*/)
{
    return Guarded([] { return Users::Get().GetNames().empty(); });
}

VALUE UserlistSelected(VALUE /*self*/)
{
    return Guarded(SelectedName);
}

VALUE SeluserSetOption(VALUE /*self*/, VALUE key, VALUE text)
{
    CheckText(key);
    CheckText(text);
    return Guarded([&] { SetSelectedOption(Text(key), Text(text)); });
}

VALUE SeluserGetOption(VALUE /*self*/, VALUE key)
{
    CheckText(key);
    return Guarded([&] { return SelectedOption(Text(key)); });
}

} // namespace players
