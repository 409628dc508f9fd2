/*
 * Turns the program's arguments into one request. Only argv[1] is tested as an option, and any
 * argument beyond the single one allowed makes the request Wrong, keeping that argument for the
 * message.
 */
#include "app/shell/CommandLine.h"

#include "app/shell/OrlApp.h"

#include <cstring>

namespace app
{

CommandLine::CommandLine(int argc, const char* const* argv)
{
    if (argc < 2)
        return;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        m_request = Request::Help;
    else if (std::strcmp(argv[1], "--version") == 0)
        m_request = Request::Version;
    // One option is all the program takes.
    const int wrong = m_request == Request::Play ? 1 : 2;
    // Example: "--help x" gives wrong = 2 with argc 3, so "x" is reported; a lone "foo" leaves
    // Play, so wrong = 1 and "foo" is reported.
    if (wrong < argc)
    {
        m_request = Request::Wrong;
        m_wrong = argv[wrong];
    }
}

std::string CommandLine::Usage()
{
    return "Usage: orlanda-vedor [--help | --version]\n"
           "Orlanda Vedor, a lines puzzle game: move balls to make lines of five.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "\n"
           "Settings are kept in $XDG_CONFIG_HOME/Orlanda Vedor (~/.config), players, scores\n"
           "and the last game in $XDG_DATA_HOME/Orlanda Vedor (~/.local/share), the log in\n"
           "$XDG_STATE_HOME/Orlanda Vedor (~/.local/state).\n";
}

std::string CommandLine::VersionLine()
{
    return std::string("Orlanda Vedor ") + OrlApp::Version;
}

} // namespace app
