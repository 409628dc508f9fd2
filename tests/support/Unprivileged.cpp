#include "tests/support/Unprivileged.h"

#include <exception>
#include <stdexcept>
#include <unistd.h>

namespace test
{
namespace
{
// The conventional unprivileged account.
constexpr uid_t kNobody = 65534;
} // namespace

Unprivileged::Unprivileged()
{
    if (geteuid() != 0)
        return;
    // The group first: without root's rights the group could not be changed any more.
    if (setegid(kNobody) != 0 || seteuid(kNobody) != 0)
        throw std::runtime_error("cannot give up the super-user's rights");
    m_dropped = true;
}

Unprivileged::~Unprivileged()
{
    if (!m_dropped)
        return;
    // Back in the order that root's rights allow.
    if (seteuid(0) != 0 || setegid(0) != 0)
        std::terminate();
}

} // namespace test
