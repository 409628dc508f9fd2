#pragma once

#include "vesk/core/Mutex.h"
#include "vesk/core/Singleton.h"
#include "vesk/platform/MessageBox.h"

#include <atomic>
#include <string>
#include <sys/types.h>
#include <vector>

struct SDL_Window;

namespace platform
{

// The program's message boxes, drawn by a process of their own that the program forks while it
// still has one thread: the game plays on while a notice is on show, never forks once its threads
// run (a child of a threaded process may wait for ever on a lock some other thread held), and
// its boxes close when it ends, as the process ends with it. Until Start nothing is shown: tools
// and tests only log and print.
class BoxProcess : public core::Singleton<BoxProcess>
{
public:
    ~BoxProcess();

    // Forks the process, whose boxes have this title; nothing where none could be seen (a video
    // driver that shows nothing).
    void Start(const std::string& title);
    // Keeps a notice for ShowQueued; from any thread.
    void Queue(const std::string& text);
    // Once the window is on show, shows each notice kept in a warning box of its own over it
    // and returns at once: a box made before the window would open under it.
    void ShowQueued(SDL_Window* window);
    // Shows the last box, over the top-level window on show of the X class given (none: over
    // nothing), and waits for its answer, or until SIGINT, SIGTERM or SIGHUP comes. Every box is
    // closed then: the program is about to end.
    void ShowAndWait(BoxKind kind, const std::string& text, const std::string& ownerClass = "");

private:
    bool Send(BoxKind kind, bool last, unsigned long ownerWindow, const std::string& ownerClass,
              const std::string& text) const;
    // Until the process ends after the last box, or a quit signal comes.
    void WaitForEnd();
    // Closes every box.
    void End();

    pid_t m_process = 0;
    int m_requests = -1;
    core::Mutex m_mutex;
    std::vector<std::string> m_queued;
    std::atomic<bool> m_hasQueued = false;
};

} // namespace platform
