#pragma once
// Seeks programs to a position (ms) at an execution time. Keys: 0 the
// programs' GUIDs (each one that names no program is skipped), 1 the
// position, 2 the execution time.
#include "commands/OvContentCommand.h"

#include <QStringList>

namespace CmdImpl::Program {

class Seek : public OvContentCommand
{
public:
    static constexpr int typeId = 411;
    static constexpr int mostPrograms = 10000;
    // No show runs for a thousand days.
    static constexpr qint64 longestPositionMs = 1000LL * 24 * 3600 * 1000;

    Seek(const QString &programGuid, qint64 position, qint64 time);
    Seek(const QStringList &programGuids, qint64 position, qint64 time);
    explicit Seek(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QStringList m_programs;
    qint64 m_position = 0;
    qint64 m_time = 0;
};

} // namespace CmdImpl::Program
