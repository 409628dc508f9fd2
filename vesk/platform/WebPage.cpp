#include "vesk/platform/WebPage.h"

#include "vesk/core/Log.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform
{
namespace
{

// The prefix must already be lower case: only the text is folded before the comparison.
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool IsWebAddress(const std::string& address)
{
    if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://"))
        return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7F) // blanks and control characters
            return false;
    return true;
}

} // namespace

bool OpenWebPage(const std::string& address)
{
    if (!IsWebAddress(address))
    {
        core::Log::Get().Printf("Not a web address: %s", address.c_str());
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = address;
    // posix_spawnp takes non-const strings, so the argument strings are local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    {
        core::Log::Get().Printf("Can't open web page %s", address.c_str());
        return false;
    }
    // Reaped on the side, so that a page opened during the game leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace platform
