#pragma once

#include "vesk/core/SingletonRegistry.h"

#include <cstdlib>
#include <stdexcept>

namespace core
{

// Thrown when a service is asked for after the process destroyed it on its way out: building a
// second one then would repeat its side effects (a settings store re-reading and rewriting its
// file) with nothing left to destroy it in order.
class SingletonGone : public std::logic_error
{
public:
    SingletonGone() : std::logic_error("a service was asked for after its destruction at exit") {}
};

// One lazily created instance per service type, destroyed by an at-exit handler; handlers run in
// reverse order of registration, so services die in reverse order of first use. Destroy() on its
// own only resets (SingletonRegistry::DestroyAll resets every live one: tests start afresh with
// it); once the at-exit handler ran, the service is gone for good and Instance() throws
// SingletonGone. A destructor at exit that may outlive a service asks Exists() first.
template <class T> class Singleton
{
public:
    static T* Instance()
    {
        if (!s_instance)
        {
            if (s_gone)
                throw SingletonGone();
            T* instance = new T();
            s_instance = instance;
            SingletonRegistry::Add(&Singleton::Destroy);
            std::atexit(&Singleton::DestroyAtExit); // the latest creation sets the order
        }
        return s_instance;
    }

    static T& Get() { return *Instance(); }

    // True while an instance lives; lets a destructor at exit avoid raising a dead service.
    static bool Exists() { return s_instance != nullptr; }

    static void Destroy()
    {
        T* instance = s_instance;
        if (!instance)
            return;
        s_instance = nullptr;
        SingletonRegistry::Remove(&Singleton::Destroy);
        delete instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static void DestroyAtExit()
    {
        s_gone = true;
        Destroy();
    }

    static inline T* s_instance = nullptr;
    static inline bool s_gone = false;
};

} // namespace core
