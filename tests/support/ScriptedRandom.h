#pragma once

#include <cstddef>
#include <vector>

namespace test
{

// Makes core::Random::Rand answer the given values in order for the lifetime of the object; past
// the end it answers 0. Counts the draws, so tests can tell whether a draw happened at all.
class ScriptedRandom
{
public:
    explicit ScriptedRandom(std::vector<int> values = {});
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Appends values to be answered after those still waiting.
    void Add(const std::vector<int>& values);
    size_t Draws() const { return m_next; }

private:
    std::vector<int> m_values;
    size_t m_next = 0;
};

} // namespace test
