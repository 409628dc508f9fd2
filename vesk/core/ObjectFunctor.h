#pragma once

#include "vesk/core/Functor.h"

namespace core
{

// Calls one member function of an object it does not own; whoever registers it must withdraw it
// before the object dies (FunctorRegistry::UnregisterInstance).
template <class T> class ObjectFunctor : public Functor
{
public:
    using Method = void (T::*)();

    ObjectFunctor(T* target, Method method) : m_object(target), m_method(method) {}

    void Call() override { (m_object->*m_method)(); }

private:
    T* m_object;
    Method m_method;
};

} // namespace core
