#pragma once

#include <string>

namespace app
{

// What the program's arguments ask for. The game takes no argument besides these two options.
class CommandLine
{
public:
    enum class Request
    {
        Play,
        Help,
        Version,
        Wrong, // an unknown option or any other argument
    };

    CommandLine(int argc, const char* const* argv);

    Request GetRequest() const { return m_request; }
    // The first argument not understood, for the message.
    const std::string& GetWrongArgument() const { return m_wrong; }

    // The usage text, ending in a line break.
    static std::string Usage();
    // "Orlanda Vedor <version>".
    static std::string VersionLine();

private:
    Request m_request = Request::Play;
    std::string m_wrong;
};

} // namespace app
