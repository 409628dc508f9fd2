/*
 * Implements the core script functions. Each checks its String arguments first and then does its
 * work inside Guarded, calling into the log, functor registry, context, configuration,
 * localization and clock singletons. Getters return the stored value converted with AsString, and
 * setters wrap the text in core::Value.
 */
#include "vesk/script/ruby/CoreFunctions.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/core/Log.h"
#include "vesk/script/ruby/Binding.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"

namespace script
{

namespace
{

void RunCommand(const std::string& commandText)
{
    // The whole command text goes to CreateChain. A null result is logged instead of raised, so
    // the calling script carries on.
    const core::ptr<core::Functor> command = core::FunctorRegistry::Get().CreateChain(commandText);
    if (!command)
    {
        core::Log::Get().Printf("Error: no functor '%s'", commandText.c_str());
        return;
    }
    command->Call();
}

} // namespace

VALUE Log(VALUE /*self*/, VALUE text)
{
    // A plain type test is used instead of CheckText, so a non-String gives nil's class rather
    // than a TypeError.
    if (!RB_TYPE_P(text, T_STRING))
        return rb_cNilClass;
    return Guarded([&] { core::Log::Get().Write(Text(text)); });
}

VALUE CallFunctor(VALUE /*self*/, VALUE commandText)
{
    CheckText(commandText);
    return Guarded([&] { RunCommand(Text(commandText)); });
}

VALUE ContextGet(VALUE /*self*/, VALUE key)
{
    CheckText(key);
    return Guarded([&] { return core::Context::Get().Get(Text(key)).AsString(); });
}

VALUE ContextSet(VALUE /*self*/, VALUE key, VALUE text)
{
    CheckText(key);
    CheckText(text);
    return Guarded([&] { core::Context::Get().Set(Text(key), core::Value(Text(text))); });
}

VALUE ConfigGet(VALUE /*self*/, VALUE key)
{
    CheckText(key);
    return Guarded([&] { return settings::Config::Get().Get(Text(key)).AsString(); });
}

VALUE ConfigSet(VALUE /*self*/, VALUE key, VALUE text)
{
    CheckText(key);
    CheckText(text);
    return Guarded([&] { settings::Config::Get().Set(Text(key), core::Value(Text(text))); });
}

VALUE Localize(VALUE /*self*/, VALUE text)
{
    CheckText(text);
    return Guarded([&] { return settings::Localization::Get().Localize(Text(text)); });
}

VALUE ClockNow(VALUE /*self*/)
{
    // There are no arguments to check, so the lambda captures nothing and Guarded runs at once.
    return Guarded([] { return core::Clock::Get().Now(); });
}

} // namespace script
