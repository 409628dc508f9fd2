/*
 * Launches the game program as a child through posix_spawn and observes it from the test. The
 * constructor settles HOME and the program path. Start builds a filtered environment and argument
 * list, prefixed by setpriv when RunAsPlayer enabled it, and redirects output into a temporary
 * folder. Wait, WaitForLog and IgnoresSignal poll the child, its log and its /proc status. m_pid
 * stays -1 while no child is known, which makes Wait, Signal and IgnoresSignal do nothing.
 */
#include "tests/support/GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test
{
namespace
{

// A file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Matches the name plus "=", so a variable LANG drops "LANG=C" but not "LANGUAGE=en".
bool Overridden(const std::string& entry, const GameProcess::Variables& variables)
{
    for (const auto& [name, value] : variables)
        if (entry.compare(0, name.size() + 1, name + "=") == 0)
            return true;
    // HOME and every XDG_ entry are always dropped, so the child starts like a new user.
    return entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_", 0) == 0;
}

constexpr const char* kSetpriv = "/usr/bin/setpriv";
// The conventional unprivileged account and its group.
constexpr uid_t kNobody = 65534;

// Gives the folder and everything below it to the unprivileged account; the modes stay.
void GiveToNobody(const std::string& folder)
{
    std::error_code error;
    // The first lchown failure, such as when not running as root, stops the whole walk.
    if (lchown(folder.c_str(), kNobody, kNobody) != 0)
        return;
    // With an error_code, an unreadable folder ends the walk instead of throwing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (lchown(entry.path().c_str(), kNobody, kNobody) != 0)
            return;
}

} // namespace

bool GameProcess::RunAsPlayer()
{
    // A non-root test already lacks the super-user's rights, so it runs the program as itself and
    // reports success.
    if (geteuid() != 0)
        return true;
    m_asNobody = access(kSetpriv, X_OK) == 0;
    return m_asNobody;
}

GameProcess::GameProcess(std::vector<std::string> arguments, const Variables& variables)
    : m_homePath(m_home.Path()), m_arguments(std::move(arguments)), m_variables(variables)
{
    for (const auto& [name, value] : m_variables)
        if (name == "HOME")
            m_homePath = value;
    // Without a HOME variable the fresh folder is added as one, so the child's HOME comes from
    // m_variables like the rest.
    if (m_homePath == m_home.Path())
        m_variables.emplace_back("HOME", m_homePath);
    // Without GAME_PROGRAM or SetProgram, Start does nothing and Wait returns nothing.
    if (const char* program = std::getenv("GAME_PROGRAM"))
        m_program = program;
}

GameProcess::~GameProcess()
{
    // Wait(0) polls once; a child still running is killed and then reaped with a blocking waitpid.
    if (m_pid > 0 && !Wait(std::chrono::milliseconds(0)))
    {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

void GameProcess::Start()
{
    if (m_program.empty())
        return;
    const char* program = m_program.c_str();
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!Overridden(*entry, m_variables))
            environment.emplace_back(*entry);
    // A session has a runtime folder; without one the display libraries complain on stderr.
    environment.push_back("XDG_RUNTIME_DIR=" + m_output.Path());
    // The sanitizer build's summary of suppressed leaks is no line of the program's.
    for (std::string& entry : environment)
        if (entry.rfind("LSAN_OPTIONS=", 0) == 0)
            entry += ":print_suppressions=0";
    // Entries with empty values were already filtered by Overridden and are not re-added, which is
    // how they get unset.
    for (const auto& [name, value] : m_variables)
        if (!value.empty())
            environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words;
    if (m_asNobody)
    {
        // Ownership is handed over at Start, so files added to these folders later stay the
        // test's.
        for (const std::string& folder : {m_homePath, m_working.Path(), m_output.Path()})
            GiveToNobody(folder);
        // The child then runs as "setpriv <options> -- <program> <arguments>".
        words = {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        program = kSetpriv;
    }
    words.push_back(m_program);
    words.insert(words.end(), m_arguments.begin(), m_arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, m_working.Path().c_str());
    const std::string output =
        m_standardOutput.empty() ? m_output.File("stdout") : m_standardOutput;
    // Output files are truncated on every Start.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const std::string errors = m_output.File("stderr");
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // On failure m_pid becomes -1, so later waits, signals and the destructor skip the child.
    if (posix_spawn(&m_pid, program, &actions, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

std::optional<int> GameProcess::Wait(std::chrono::milliseconds time)
{
    if (m_pid <= 0)
        return std::nullopt;
    // Polls every 20 ms with WNOHANG; a time of zero checks once. The raw status is for WIFEXITED
    // and the like. Reaping sets m_pid to -1, so a second Wait returns nothing.
    const auto deadline = std::chrono::steady_clock::now() + time;
    for (;;)
    {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_pid = -1;
            return status;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool GameProcess::WaitForLog(const std::string& line, std::chrono::milliseconds time) const
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Lines must end in CRLF: "ready" matches only "ready\r\n".
        if (ReadFile(StateFolder() + "log.txt").find(line + "\r\n") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void GameProcess::Signal(int number) const
{
    if (m_pid > 0)
        kill(m_pid, number);
}

bool GameProcess::IgnoresSignal(int number) const
{
    if (m_pid <= 0)
        return false;
    // The kernel lists a process's ignored signals as a mask in hexadecimal, bit n-1 for n.
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigIgn:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1)) & 1u;
    return false;
}

std::optional<int> GameProcess::Run(std::chrono::milliseconds time)
{
    Start();
    return Wait(time);
}

std::string GameProcess::StandardOutput() const
{
    // Always the kept stdout file, not the one set by SetStandardOutput.
    return ReadFile(m_output.File("stdout"));
}

std::string GameProcess::StandardError() const
{
    return ReadFile(m_output.File("stderr"));
}

std::vector<std::string> GameProcess::WorkingFiles() const
{
    std::vector<std::string> files;
    // Paths are relative to the working folder, like "a/b.txt".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_working.Path()))
        if (!entry.is_directory())
            files.push_back(std::filesystem::relative(entry.path(), m_working.Path()).string());
    return files;
}

} // namespace test
