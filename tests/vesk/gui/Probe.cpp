/*
 * Turns a GUI event into the words that probes log. Each line starts with the type name. Button,
 * key and wheel events add their code, a character event adds its character, and all of these plus
 * Move add the position as "x,y".
 */
#include "tests/vesk/gui/Probe.h"

#include "vesk/core/Convert.h"

namespace test
{

namespace
{
// Formats the position with the engine's float conversion, so whole coordinates come out as in
// "20,20".
std::string At(const gui::Event& event)
{
    return core::FloatToString(event.x) + "," + core::FloatToString(event.y);
}
} // namespace

std::string Describe(const gui::Event& event)
{
    switch (event.type)
    {
    case gui::Event::Enter:
        return "Enter";
    case gui::Event::Leave:
        return "Leave";
    case gui::Event::Move:
        return "Move " + At(event);
    case gui::Event::ButtonDown:
        return "ButtonDown " + core::IntToString(event.code) + " at " + At(event);
    case gui::Event::ButtonUp:
        return "ButtonUp " + core::IntToString(event.code) + " at " + At(event);
    case gui::Event::KeyDown:
        return "KeyDown " + core::IntToString(event.code) + " at " + At(event);
    case gui::Event::KeyUp:
        return "KeyUp " + core::IntToString(event.code) + " at " + At(event);
    case gui::Event::Char:
        return std::string("Char ") + event.ch + " at " + At(event);
    case gui::Event::Wheel:
        return "Wheel " + core::IntToString(event.code) + " at " + At(event);
    // A type not listed is logged by its number, so an unexpected event still leaves a readable
    // line.
    default:
        return "type " + core::IntToString(event.type);
    }
}

} // namespace test
