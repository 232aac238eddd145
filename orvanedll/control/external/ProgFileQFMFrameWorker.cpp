#include "control/external/ProgFileQFMFrameWorker.h"

bool ProgFileQFMFrameWorker::hasSource() const
{
    return m_position && m_position().has_value();
}

qint64 ProgFileQFMFrameWorker::sentPosition() const
{
    const std::optional<qint64> position = m_position ? m_position() : std::nullopt;
    return (position && *position > 0 ? *position : 0) + offset();
}

bool ProgFileQFMFrameWorker::keepsCycle(const TCPacket &code) const
{
    const qint64 frame = code.frameNumber();
    const qint64 last = lastSent().frameNumber();
    return frame == last || frame == last + 1;
}
