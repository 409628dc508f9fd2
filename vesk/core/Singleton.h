#pragma once

#include <cstdlib>

namespace core
{

// One lazily created instance per service type, destroyed by an at-exit handler; handlers run in
// reverse order of registration, so services die in reverse order of first use.
template <class T> class Singleton
{
public:
    static T* Instance()
    {
        if (!s_instance)
        {
            // Asked for again after its destruction (by a destructor at exit): a fresh instance,
            // which is destroyed again by its own handler rather than leaked.
            T* instance = new T();
            s_instance = instance;
            std::atexit(&Singleton::Destroy);
        }
        return s_instance;
    }

    static T& Get() { return *Instance(); }

    // True while an instance lives; lets a destructor at exit avoid raising a dead service.
    static bool Exists() { return s_instance != nullptr; }

    static void Destroy()
    {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* s_instance = nullptr;
};

} // namespace core
