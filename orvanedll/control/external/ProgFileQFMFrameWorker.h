#pragma once
// The MIDI time code of one program file: its media position plus the
// file's offset. A new cycle of pieces starts every second frame in normal
// play and at once after a jump. Lives on the sender's thread.
#include "control/external/OvQfmFrameWorker.h"

#include <functional>
#include <optional>

class ProgFileQFMFrameWorker : public OvQfmFrameWorker
{
    Q_OBJECT
public:
    // The file's position in ms, none once the file is gone.
    using Position = std::function<std::optional<qint64>()>;

    void setSource(Position position) { m_position = std::move(position); }
    bool hasSource() const override;
    void clearSource() override { m_position = nullptr; }

protected:
    qint64 sentPosition() const override;
    bool keepsCycle(const TCPacket &code) const override;

private:
    Position m_position;
};
