#pragma once
// Ends a batch replacement. With a fade (real mode, no batch replacement
// running, a cut allowed) every old rectangle fades out (cut role 2) and
// its file goes when its cut ends, every new one fades in (cut role 1) from
// the start time, and the new rectangles show once the cuts have started;
// otherwise the old files go at once and the new ones show. Ends with 1294
// and 1018 (the new files' program, else the current canvas's). Keys: 0 the
// old items' GUIDs, 1 the new items' GUIDs, 2 the start time (-1: none
// given), 3 no cut.
#include "commands/OvContentCommand.h"

#include <QStringList>

namespace CmdImpl::ProgramFile {

class BatchReplaceEnd : public OvContentCommand
{
public:
    static constexpr int typeId = 508;
    static constexpr int showDelayMs = 50;

    BatchReplaceEnd(const QStringList &oldGuids, const QStringList &newGuids, qint64 start, bool noCut);
    explicit BatchReplaceEnd(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    void cutOver();
    void switchAtOnce();

    QStringList m_old;
    QStringList m_new;
    qint64 m_start = -1;
    bool m_noCut = false;
};

} // namespace CmdImpl::ProgramFile
