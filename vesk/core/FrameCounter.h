#pragma once

#include <cstdint>

namespace core
{

// Frame statistics and the frame limiter of the application's tick.
class FrameCounter
{
public:
    FrameCounter();

    // Once per frame after Clock::Update: counts the frame, refreshes the rates (the sample rate
    // every 100 frames) and, with a period set, sleeps (Clock::Sleep) for what is left of
    // it since the previous tick. The next period starts where the sleep ends.
    void Tick();
    float GetFps() const { return m_fps; }
    float GetAverageFps() const { return m_averageFps; }
    // Restarts the average from now.
    void RestartAverage();

    // The frame period in milliseconds; 0 for no limit.
    uint32_t GetPeriod() const { return m_period; }
    void SetPeriod(uint32_t period) { m_period = period; }
    uint32_t GetFrames() const { return m_frames; }

private:
    static constexpr uint32_t kSampleSize = 100;

    uint32_t m_first = 0;
    uint32_t m_previousSample;
    uint32_t m_sample;
    uint32_t m_frames = 0;
    uint32_t m_framesSinceSample = 0;
    float m_fps = 0.0f;
    float m_averageFps = 0.0f;
    uint32_t m_lastFrameStart = 0;
    uint32_t m_period = 0;
};

} // namespace core
