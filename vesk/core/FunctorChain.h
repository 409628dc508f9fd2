#pragma once

#include "vesk/core/Functor.h"
#include "vesk/core/ptr.h"

#include <cstddef>
#include <vector>

namespace core
{

// Several commands run in order as one, as made from a command text joined by ";". Entries may be
// empty handles (pieces naming no command): each is reported when the chain runs and skipped.
class FunctorChain : public Functor
{
public:
    void Add(const ptr<Functor>& functor);
    // Every entry is visited, whatever the earlier ones did.
    void Call() override;

    size_t Size() const { return m_functors.size(); }
    const ptr<Functor>& At(size_t index) const { return m_functors.at(index); }

private:
    std::vector<ptr<Functor>> m_functors;
};

} // namespace core
