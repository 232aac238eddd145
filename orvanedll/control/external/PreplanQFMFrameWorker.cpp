#include "control/external/PreplanQFMFrameWorker.h"

#include "safeobject/OvSafeObjectRegistry.h"

bool PreplanQFMFrameWorker::hasSource() const
{
    return m_source && OvSafeObjectRegistry::instance()->isAlive(m_source);
}

void PreplanQFMFrameWorker::clearSource()
{
    m_source = nullptr;
    m_startTick = 0;
    m_elapsed = 0;
    m_running = false;
}

void PreplanQFMFrameWorker::setLoop(bool loop, qint64 period)
{
    m_loop = loop;
    m_loopPeriod = period;
}

void PreplanQFMFrameWorker::startTick()
{
    m_startTick = now();
    m_running = true;
}

void PreplanQFMFrameWorker::stopTick()
{
    if (m_running)
        m_elapsed += now() - m_startTick;
    m_running = false;
}

void PreplanQFMFrameWorker::followStage(int state)
{
    if (state == 0) {
        startTick();
    } else if (state == 1 || state == 2) {
        stopTick();
        if (state == 2)
            resetElapsed();
    }
}

qint64 PreplanQFMFrameWorker::sentPosition() const
{
    const qint64 position = m_elapsed + (m_running ? now() - m_startTick : 0) + offset();
    return m_loop && m_loopPeriod > 0 ? position % m_loopPeriod : position;
}
