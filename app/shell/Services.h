#pragma once

namespace app
{

// What the application's start-up installs on the machine besides the platform and renderer that
// the program entry installed: the sound device, the mouse and keyboard, the script interpreter.
// The program installs the real ones (SystemServices); tests install fakes or record the calls.
class Services
{
public:
    virtual ~Services() = default;
    // Into audio::Device.
    virtual void InstallAudio() = 0;
    // Into input::Mouse and input::Keyboard.
    virtual void InstallInput() = 0;
    // Into script::Engine; the interpreter starts here.
    virtual void InstallScript() = 0;
};

} // namespace app
