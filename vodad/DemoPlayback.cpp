/*
 * Keeps the rotation of recorded demos for the board window. ReadList builds the names from a list
 * file or from the single path, and Load hands the current one to a board as a silent demo. Step
 * paces the board's demo records. End followed by Rotate advances to the next name, wrapping to
 * the first, once the pause after an ending has passed.
 */
#include "vodad/DemoPlayback.h"

#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"
#include "vesk/io/NameList.h"
#include "vesk/io/ReadAll.h"
#include "vodad/BoardState.h"

#include <utility>

namespace vodad
{
namespace
{
// Demo records are played this far apart, and the next demo starts this long after the end.
constexpr uint32_t kDemoStepTime = 1000;
constexpr uint32_t kDemoPause = 1500;
} // namespace

DemoPlayback::DemoPlayback(std::string listPath) : m_listPath(std::move(listPath)) {}

void DemoPlayback::ReadList()
{
    core::Log::Get().Write("Loading demos...");
    m_names.clear();
    const std::vector<std::string> pieces = core::Split(m_listPath, ".");
    // Only the second "."-piece is checked, so "demo.list" is read as a list, while "demo.log" or
    // a name with no dot is taken as a single demo.
    if (pieces.size() < 2 || pieces[1] != "list")
        m_names.push_back(m_listPath);
    else
    {
        const core::ptr<io::IStream> stream = io::Loader::Get().Open(m_listPath);
        const std::string text = stream && stream->IsOpen() ? io::ReadAll(*stream) : "";
        std::vector<std::string> lines = core::Split(text, "\n");
        // A text that the name-list check rejects yields no names, which leaves the current demo
        // empty.
        if (!io::IsNameList(m_listPath, lines))
            lines.clear();
        for (const std::string& line : lines)
        {
            const std::string name = core::RemoveAll(line, "\r");
            // An empty line (a list ending in a line break) names no demo.
            if (name.empty())
                continue;
            // List entries are relative to the demos folder, while a single path is used as given.
            m_names.push_back("data/demos/" + name);
            core::Log::Get().Write(m_names.back());
        }
    }
    m_index = 0;
    m_currentDemo = m_names.empty() ? std::string() : m_names.front();
}

void DemoPlayback::Load(BoardState& board)
{
    m_ending = false;
    // With no current demo, the board keeps what it has but is still switched into silent demo
    // mode.
    if (!m_currentDemo.empty())
        board.LoadGameLog(m_currentDemo);
    board.SetDemo(true);
    board.SetEffectsSilent(true);
}

void DemoPlayback::Step(BoardState& board, uint32_t now)
{
    // With a step time of 1000 ms, a record plays only once more than a second has passed since
    // the last one.
    if (now - m_stepTime <= kDemoStepTime || core::Context::Get().Get("demo_paused").AsBool())
        return;
    m_stepTime = now;
    board.DemoStep();
}

void DemoPlayback::End(uint32_t now)
{
    // Without this guard, later calls would move the end time and postpone the rotation.
    if (m_ending)
        return;
    m_ending = true;
    m_endTime = now;
}

bool DemoPlayback::Rotate(uint32_t now)
{
    if (!m_ending || now - m_endTime <= kDemoPause || m_names.empty())
        return false;
    // Wraps after the last demo, so with three names the index runs 0, 1, 2, 0. m_ending stays set
    // until Load clears it, so each further call advances again until the next demo is loaded.
    m_index = m_index + 1 < m_names.size() ? m_index + 1 : 0;
    m_currentDemo = m_names[m_index];
    return true;
}

} // namespace vodad
