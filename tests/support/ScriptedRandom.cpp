/*
 * Installs a lambda as the source of core::Random that answers the scripted values by a running
 * index, and clears that source again on destruction; values added later with Add are reached by
 * the same index.
 */
#include "tests/support/ScriptedRandom.h"

#include "vesk/core/Random.h"

#include <utility>

namespace test
{

ScriptedRandom::ScriptedRandom(std::vector<int> values) : m_values(std::move(values))
{
    core::Random::Get().SetSource(
        [this]
        {
            // m_next grows on every draw, including draws past the end that answer 0, so Draws
            // counts those too.
            const size_t index = m_next++;
            return index < m_values.size() ? m_values[index] : 0;
        });
}

ScriptedRandom::~ScriptedRandom()
{
    core::Random::Get().SetSource({});
}

void ScriptedRandom::Add(const std::vector<int>& values)
{
    m_values.insert(m_values.end(), values.begin(), values.end());
}

} // namespace test
