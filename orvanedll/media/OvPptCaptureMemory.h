#pragma once
// The office runner's capture memory, attached by the name the runner gave,
// with a frame reader over it. The reader writes the state bytes back, so
// the block is attached for reading and writing.
#include "media/OvPptCaptureFrames.h"

#include <QSharedMemory>

#include <memory>

class OvPptCaptureMemory
{
public:
    // Both buffers at full size: 2 x (9 + 3840 x 2160 x 4) bytes.
    static constexpr qint64 blockBytes = 2 * (OvPptFrameReader::headerBytes + OvPptFrameReader::largestFrameBytes);

    explicit OvPptCaptureMemory(const QString &name);
    ~OvPptCaptureMemory();

    // False (with the reason logged) when the block is missing or smaller
    // than its first buffer's header.
    bool attach();
    bool isAttached() const { return m_memory.isAttached(); }
    OvPptFrameReader *reader() const { return m_reader.get(); }
    QString errorText() const { return m_memory.errorString(); }

private:
    QSharedMemory m_memory;
    std::unique_ptr<OvPptFrameReader> m_reader;
};
