#include "app/shell/CommandLine.h"
#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "app/shell/Program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace
{

// The usage or the version; a failed write (a full disk, a closed output) is the program's failure.
int Print(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "orlanda-vedor: standard output cannot be written: %s\n",
                 std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const app::CommandLine commandLine(argc, argv);
    switch (commandLine.GetRequest())
    {
    case app::CommandLine::Request::Help:
        return Print(app::CommandLine::Usage());
    case app::CommandLine::Request::Version:
        return Print(app::CommandLine::VersionLine() + "\n");
    case app::CommandLine::Request::Wrong:
        std::fprintf(stderr, "orlanda-vedor: unknown option '%s'\n%s",
                     commandLine.GetWrongArgument().c_str(), app::CommandLine::Usage().c_str());
        return 2;
    case app::CommandLine::Request::Play:
        break;
    }
    // A display server under load may close a connection as it opens it: the write into it is
    // then an error the display code reports, not a SIGPIPE that ends the game without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const app::Places places = app::Prepare();
    app::InstallSystem(places);
    app::RequireDataPack(places.data);
    // Never destroyed: the platform may still reach its hooks while the exit handlers run; the
    // reference keeps it reachable for the leak check.
    static app::OrlApp& application = *new app::OrlApp();
    return app::Run(application);
}
