#pragma once

namespace test
{

// Gives up the super-user's rights for its lifetime, so that file permissions apply to the test
// as they do to a player; does nothing for a process that has no such rights.
class Unprivileged
{
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool m_dropped = false;
};

} // namespace test
