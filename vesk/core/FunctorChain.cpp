#include "vesk/core/FunctorChain.h"

#include "vesk/core/Log.h"

namespace core
{

void FunctorChain::Add(const ptr<Functor>& functor)
{
    m_functors.push_back(functor);
}

void FunctorChain::Call()
{
    // By index and through a copy: a command may add to this chain or drop the last other handle
    // to its own object while it runs.
    for (size_t i = 0; i < m_functors.size(); ++i)
    {
        const ptr<Functor> functor = m_functors[i];
        if (functor)
            functor->Call();
        else
            Log::Get().Write("Warning: invalid functor in FunctorChain()");
    }
}

} // namespace core
