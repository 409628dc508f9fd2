/*
 * Records each variable's prior value before changing it, and on destruction restores the records
 * in reverse order.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>

namespace test
{

ScopedEnv::~ScopedEnv()
{
    // Reverse order lets the earliest record win: with X unset, Set X=a then Set X=b leaves X
    // unset again.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
    {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

void ScopedEnv::Remember(const std::string& name)
{
    const char* old = std::getenv(name.c_str());
    m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
}

void ScopedEnv::Set(const std::string& name, const std::string& value)
{
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::Unset(const std::string& name)
{
    Remember(name);
    unsetenv(name.c_str());
}

} // namespace test
