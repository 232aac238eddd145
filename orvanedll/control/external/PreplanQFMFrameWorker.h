#pragma once
// The MIDI time code of the pre-plan on the real output: a stopwatch that
// runs while the real stage plays, plus the pre-plan's offset, optionally
// looped with a period. Lives on the sender's thread.
#include "control/external/OvQfmFrameWorker.h"

#include <atomic>

class OvSafeObject;

class PreplanQFMFrameWorker : public OvQfmFrameWorker
{
    Q_OBJECT
public:
    void setSource(const OvSafeObject *source) { m_source = source; }
    bool hasSource() const override;
    void clearSource() override;
    void setLoop(bool loop, qint64 period);
    void startTick();
    void stopTick();
    void resetElapsed() { m_elapsed = 0; }
    bool isTicking() const { return m_running; }
    // The stopwatch follows the real stage: 0 (playing) starts it afresh,
    // 1 (paused) holds it, 2 (stopped) holds it at zero; others change
    // nothing.
    void followStage(int state);

protected:
    qint64 sentPosition() const override;
    bool keepsCycle(const TCPacket &code) const override { return code == lastSent(); }

private:
    const OvSafeObject *m_source = nullptr;
    bool m_loop = false;
    qint64 m_loopPeriod = 600000;
    qint64 m_startTick = 0;
    qint64 m_elapsed = 0;
    bool m_running = false;
};
