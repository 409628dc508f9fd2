/*
 * Loads a list of resources in time slices between frames. The constructor reads the name list
 * into a queue. Each Step loads entries while they are ready and time remains. Once the queue is
 * empty or absent, Step loads the board's balls and effects, and m_done makes that happen only
 * once.
 */
#include "app/shell/Prefetch.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/core/WorkerPool.h"
#include "vesk/io/Loader.h"
#include "vesk/io/NameList.h"
#include "vesk/io/ReadAll.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <vector>

namespace app
{

Prefetch::Prefetch(const std::string& listName)
{
    const core::ptr<io::IStream> list = io::Loader::Get().Open(listName);
    if (!list)
        return;
    std::vector<std::string> names = core::Split(io::ReadText(*list), "\r\n");
    if (io::IsNameList(listName, names))
        m_queue =
            std::make_unique<PreloadQueue>(std::move(names), core::WorkerPool::DefaultWorkers());
}

void Prefetch::Step(uint32_t milliseconds)
{
    if (m_done)
        return;
    const uint32_t start = core::Clock::SystemTime();
    // The loop stops at an entry that is not yet ready, so a frame never waits on a worker.
    while (m_queue && !m_queue->Done() && m_queue->NextReady() &&
           core::Clock::SystemTime() - start < milliseconds)
        m_queue->LoadNext();
    if (m_queue && !m_queue->Done())
        return;
    // A missing or rejected list reaches this point on the first step, so the board resources
    // still load.
    m_queue.reset();
    vodad::Game::PreloadBallResources();
    vodad::BoardState::LoadEffects();
    m_done = true;
}

} // namespace app
