#include "app/shell/CommandLine.h"
#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "app/shell/Program.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const app::CommandLine commandLine(argc, argv);
    switch (commandLine.GetRequest())
    {
    case app::CommandLine::Request::Help:
        std::fputs(app::CommandLine::Usage().c_str(), stdout);
        return 0;
    case app::CommandLine::Request::Version:
        std::puts(app::CommandLine::VersionLine().c_str());
        return 0;
    case app::CommandLine::Request::Wrong:
        std::fprintf(stderr, "orlanda-vedor: unknown option '%s'\n%s",
                     commandLine.GetWrongArgument().c_str(), app::CommandLine::Usage().c_str());
        return 2;
    case app::CommandLine::Request::Play:
        break;
    }
    const app::Places places = app::Prepare();
    app::InstallSystem(places);
    app::RequireDataPack(places.data);
    // Never destroyed: the platform may still reach its hooks while the exit handlers run; the
    // reference keeps it reachable for the leak check.
    static app::OrlApp& application = *new app::OrlApp();
    return app::Run(application);
}
