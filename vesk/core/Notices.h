#pragma once

#include "vesk/core/Mutex.h"
#include "vesk/core/Singleton.h"

#include <functional>
#include <set>
#include <string>

namespace core
{

// What the player must hear of beside the log: a file of theirs the game leaves alone, a folder
// it cannot save in. The program shows them (SetShow); until then they are only logged.
class Notices : public Singleton<Notices>
{
public:
    using Show = std::function<void(const std::string& text)>;

    // How the program shows a notice; an empty function shows none.
    void SetShow(Show show);
    // Logs "Warning: <text>" and shows the text, once a run for each text.
    void Tell(const std::string& text);

private:
    Mutex m_mutex;
    std::set<std::string> m_told;
    Show m_show;
};

} // namespace core
