/*
 * Keeps one entry per name, holding a factory, an instance or both, and turns command texts into
 * commands by looking names up there. Create cuts a text into a name and an argument and prefers
 * the factory; CreateChain splits on ";" and feeds each piece to Create. An entry lives while it
 * holds either part.
 */
#include "vesk/core/FunctorRegistry.h"

#include "vesk/core/Convert.h"
#include "vesk/core/FunctorChain.h"

namespace core
{

void FunctorRegistry::RegisterInstance(const std::string& name, const ptr<Functor>& instance)
{
    m_entries[name].instance = instance;
}

void FunctorRegistry::RegisterFactory(const std::string& name, Factory factory)
{
    m_entries[name].factory = std::move(factory);
}

bool FunctorRegistry::UnregisterInstance(const std::string& name, const Functor* instance)
{
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end() || !entry->second.instance ||
        entry->second.instance.Get() != instance)
        return false;
    // Released only after the entry is settled: the object's destructor may register anew.
    const ptr<Functor> withdrawn = entry->second.instance;
    entry->second.instance.Reset();
    // The entry goes only once it holds neither part, so a factory under the same name keeps
    // answering.
    if (!entry->second.factory)
        m_entries.erase(entry);
    return true;
}

ptr<Functor> FunctorRegistry::Create(const std::string& commandText) const
{
    // For "zoom(2)" the first piece "zoom" is the name, and the second, "2)", is cut at ")" to
    // give the argument "2".
    const std::vector<std::string> pieces = Split(commandText, "(");
    const std::string name = pieces.empty() ? std::string() : pieces[0];
    std::string argument;
    if (pieces.size() >= 2)
    {
        const std::vector<std::string> inner = Split(pieces[1], ")");
        argument = inner.empty() ? std::string() : inner[0];
    }

    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        return {};
    if (entry->second.factory)
    {
        const Factory factory = entry->second.factory; // it may re-register its own name
        return factory(argument);
    }
    // With no factory the shared instance is returned, and the argument is dropped.
    return entry->second.instance;
}

ptr<Functor> FunctorRegistry::CreateChain(const std::string& commandText) const
{
    const std::vector<std::string> pieces = Split(commandText, ";");
    // A text without ";" is never wrapped in a chain.
    if (pieces.size() < 2)
        return Create(commandText);
    auto chain = make_ptr<FunctorChain>();
    for (const std::string& piece : pieces)
        chain->Add(Create(piece));
    return chain;
}

} // namespace core
