#pragma once

#include "vesk/core/Functor.h"
#include "vesk/core/Singleton.h"
#include "vesk/core/ptr.h"

#include <functional>
#include <map>
#include <string>

namespace core
{

// Commands published by name, and the builder of commands from command texts: "name",
// "name(argument)", or several of those joined by ";". Names are exact: no blanks are trimmed
// anywhere.
class FunctorRegistry : public Singleton<FunctorRegistry>
{
public:
    // Makes a new command from the argument text, or an empty handle.
    using Factory = std::function<ptr<Functor>(const std::string& argument)>;

    // One shared object for every command text that names it; replaces an earlier instance of the
    // name.
    void RegisterInstance(const std::string& name, const ptr<Functor>& instance);
    // A new object for every command text that names it; wins over an instance of the same name.
    void RegisterFactory(const std::string& name, Factory factory);
    // Withdraws the name's instance if it is still this object, so an object that registered
    // commands bound to itself can take them back when it dies without disturbing a newer
    // registration of the same name. True when withdrawn.
    bool UnregisterInstance(const std::string& name, const Functor* instance);

    // One command text; empty when the name is not registered. The argument ends at the first
    // ")" or "(", and goes only to a factory.
    ptr<Functor> Create(const std::string& commandText) const;
    // Several command texts joined by ";" give a FunctorChain (never empty, even if no piece names
    // a command); one command text gives Create's result.
    ptr<Functor> CreateChain(const std::string& commandText) const;

private:
    struct Entry
    {
        Factory factory;
        ptr<Functor> instance;
    };

    std::map<std::string, Entry> m_entries;
};

} // namespace core
