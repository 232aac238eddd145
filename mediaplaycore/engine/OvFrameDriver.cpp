#include "engine/OvFrameDriver.h"

#include "engine/CProgramListRender.h"
#include "engine/OvEngineClock.h"

#include <thread>

OvFrameDriver::OvFrameDriver(CProgramListRender* engine, std::shared_ptr<IVideoRender> renderer)
    : m_engine(engine)
{
    m_attached = m_engine && m_engine->AttachRenderThread(std::move(renderer));
}

OvFrameDriver::~OvFrameDriver()
{
    if (m_attached)
        m_engine->DetachRenderThread();
}

bool OvFrameDriver::Step(int64_t clockMs)
{
    if (!m_attached)
        return false;
    m_clock = clockMs;
    SetEngineClock(clockMs);
    const bool changed = m_engine->RunFrameSteps(clockMs, m_interval);
    // Give threads waiting on this frame's calls a moment to run, as the real
    // loop's pacing does.
    std::this_thread::yield();
    return changed;
}
