#pragma once

#include <string>
#include <sys/wait.h>

namespace bench
{

// How a child that waitpid reaped ended: "exit status 1", "signal 11".
inline std::string ExitStatus(int status)
{
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

} // namespace bench
