#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "app/shell/Program.h"

#include <memory>

namespace
{

// Lives until the process ends: the platform may still reach its hooks while the exit handlers
// run, and a global keeps it reachable for the leak check.
OrlApp* g_application = nullptr;

} // namespace

int main()
{
    app::InstallSystem(app::Places::ForProgram());
    g_application = std::make_unique<OrlApp>().release();
    return app::Run(*g_application);
}
