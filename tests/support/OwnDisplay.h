#pragma once

#include "tests/support/TempDir.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

namespace test
{

// An X server of the test's own (Xvfb, without a window manager), which it can end, and what the
// test sees of the windows on it.
class OwnDisplay
{
public:
    // A viewable top-level window, the window it is made for (WM_TRANSIENT_FOR, 0 for none) and
    // its width.
    struct TopWindow
    {
        unsigned long window = 0;
        unsigned long owner = 0;
        int width = 0;
    };
    using Windows = std::vector<TopWindow>;

    // The screen's width.
    static constexpr int Width = 1024;

    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // ":<number>", or "" when the server did not start.
    const std::string& Name() const { return m_name; }
    // Ends the server as a lost display would end for its clients.
    void End();

    // The top-level windows on show; none once the server ended.
    Windows ViewableWindows();
    // True once the windows on show pass the check, within 30 seconds.
    bool WaitForWindows(const std::function<bool(const Windows&)>& check);

private:
    TempDir m_folder;
    pid_t m_pid = -1;
    std::string m_name;
    Display* m_client = nullptr;
};

} // namespace test
