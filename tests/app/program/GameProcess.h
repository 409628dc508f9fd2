#pragma once

#include "tests/support/TempDir.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace test
{

// The built program (GAME_PROGRAM) in a child process as a new user starts it: working in a
// folder of its own, HOME a fresh folder and no XDG variable set, standard error kept.
class GameProcess
{
public:
    using Variables = std::vector<std::pair<std::string, std::string>>;

    // The variables are set over the inherited environment; an empty value unsets one.
    explicit GameProcess(std::vector<std::string> arguments = {}, const Variables& variables = {});
    // Ends a child still running.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The wait status, or nothing while it runs on after the time.
    std::optional<int> Wait(std::chrono::milliseconds time);
    // True once the log in the state folder holds the line, within the time.
    bool WaitForLog(const std::string& line, std::chrono::milliseconds time) const;
    void Signal(int number) const;

    std::string StandardError() const;
    // The three XDG folders of the game under the fresh HOME, ending in "/".
    std::string ConfigFolder() const { return m_home.Path() + "/.config/Orlanda Vedor/"; }
    std::string DataFolder() const { return m_home.Path() + "/.local/share/Orlanda Vedor/"; }
    std::string StateFolder() const { return m_home.Path() + "/.local/state/Orlanda Vedor/"; }
    // Every file below the working folder.
    std::vector<std::string> WorkingFiles() const;

    const TempDir& Home() const { return m_home; }
    const TempDir& Working() const { return m_working; }
    // Starts the program; the working folder may be filled first.
    void Start();

private:
    TempDir m_home;
    TempDir m_working;
    TempDir m_output;
    std::vector<std::string> m_arguments;
    Variables m_variables;
    pid_t m_pid = -1;
};

} // namespace test
