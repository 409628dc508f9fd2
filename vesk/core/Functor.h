#pragma once

namespace core
{

// A command object. Commands travel in core::ptr handles; the registry makes them from command
// texts.
class Functor
{
public:
    virtual ~Functor() = default;
    virtual void Call() {}
};

} // namespace core
