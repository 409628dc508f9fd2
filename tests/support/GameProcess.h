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
// folder of its own, HOME a fresh folder (unless the variables name one) and no XDG variable
// set, standard output and error kept.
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
    // True while the running child has the signal ignored.
    bool IgnoresSignal(int number) const;

    std::string StandardOutput() const;
    std::string StandardError() const;
    // The three XDG folders of the game under HOME, ending in "/".
    std::string ConfigFolder() const { return m_homePath + "/.config/Orlanda Vedor/"; }
    std::string DataFolder() const { return m_homePath + "/.local/share/Orlanda Vedor/"; }
    std::string StateFolder() const { return m_homePath + "/.local/state/Orlanda Vedor/"; }
    // Every file below the working folder.
    std::vector<std::string> WorkingFiles() const;

    const std::string& HomePath() const { return m_homePath; }
    const TempDir& Working() const { return m_working; }
    // Runs this file instead of GAME_PROGRAM: a copy of it with other data beside it.
    void SetProgram(const std::string& program) { m_program = program; }
    // Standard output goes to this file instead ("/dev/full": an output that takes nothing).
    void SetStandardOutput(const std::string& path) { m_standardOutput = path; }
    // Runs the program as a player without the super-user's rights, which pass every file
    // permission: a test with them starts it through setpriv as "nobody", and the home, working
    // and output folders, with all they hold at Start, become that user's. False when that cannot
    // be done (no setpriv); a test without those rights runs it as itself.
    bool RunAsPlayer();
    // Starts the program; the working folder may be filled first.
    void Start();
    // Starts it and waits for its end: the wait status, or nothing after the time.
    std::optional<int> Run(std::chrono::milliseconds time);

private:
    TempDir m_home;
    TempDir m_working;
    TempDir m_output;
    std::string m_homePath;
    std::string m_program;
    std::string m_standardOutput;
    std::vector<std::string> m_arguments;
    Variables m_variables;
    bool m_asNobody = false;
    pid_t m_pid = -1;
};

} // namespace test
