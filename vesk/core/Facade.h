#pragma once

#include <memory>

namespace core
{

// The base of every facade over one installed implementation of Interface (the platform, the
// renderer, the audio device, the mouse and keyboard, the script engine). All of them install,
// replace and release the same way, and while none is installed a Null implementation stands in:
// callers always reach an object and never test for one. Null is the one place where a facade's
// "does nothing without an implementation" behaviour lives.
//
// A new facade derives from core::Singleton of itself and from Facade<IThing, NullThing>. Callers
// work on GetImplementation(); the facade declares only what it adds over the implementation, as
// the renderer's view sizes and the sound device's current music.
template <class Interface, class Null> class Facade
{
public:
    // Installs the implementation and owns it; null uninstalls. An owned one installed before is
    // destroyed once the new one is in place.
    void SetImplementation(std::unique_ptr<Interface> implementation)
    {
        WillReplace();
        m_installed = implementation.get();
        m_owned.swap(implementation);
    }

    // Installs an implementation that the caller keeps alive while it is installed; null
    // uninstalls. An owned one installed before is destroyed (unless it is the one given).
    void SetImplementation(Interface* implementation)
    {
        WillReplace();
        m_installed = implementation;
        if (m_owned.get() != implementation)
            m_owned.reset();
    }

    // Uninstalls; gives the implementation back when the facade owned it (else empty).
    std::unique_ptr<Interface> ReleaseImplementation()
    {
        WillReplace();
        m_installed = nullptr;
        return std::move(m_owned);
    }

    // The installed implementation, or the null one.
    Interface& GetImplementation() const { return m_installed ? *m_installed : m_null; }
    bool HasImplementation() const { return m_installed != nullptr; }

protected:
    Facade() = default;
    ~Facade() = default;
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // Called before the implementation changes, while the old one still runs.
    virtual void WillReplace() {}

private:
    Interface* m_installed = nullptr;
    std::unique_ptr<Interface> m_owned;
    mutable Null m_null;
};

} // namespace core
