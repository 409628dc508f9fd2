#include "vesk/core/FrameCounter.h"

#include "vesk/core/Clock.h"

#include <cstdint>

namespace core
{

FrameCounter::FrameCounter() : m_previousSample(Clock::SystemTime()), m_sample(m_previousSample) {}

void FrameCounter::Tick()
{
    const uint32_t t = Clock::SystemTime();
    if (m_first == 0)
        m_first = t;
    ++m_frames;
    if (++m_framesSinceSample == kSampleSize)
    {
        m_framesSinceSample = 0;
        m_previousSample = m_sample;
        m_sample = t;
        if (t != m_previousSample)
            m_fps = static_cast<float>(kSampleSize * 1000.0 / (t - m_previousSample));
    }
    if (t != m_first)
        m_averageFps = static_cast<float>(m_frames * 1000.0 / (t - m_first));

    // The next period counts from the end of the sleep: counted from before it, a short frame
    // would find the period already passed every other time and go unpaced.
    const uint32_t elapsed = t - m_lastFrameStart;
    m_lastFrameStart = t;
    if (m_period != 0 && elapsed < m_period)
    {
        Clock::Sleep(m_period - elapsed);
        m_lastFrameStart = t + (m_period - elapsed);
    }
}

void FrameCounter::RestartAverage()
{
    m_first = Clock::SystemTime();
    m_frames = 0;
}

} // namespace core
