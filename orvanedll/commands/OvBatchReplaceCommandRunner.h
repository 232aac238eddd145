#pragma once
// The program manager's batch replacement once the content commands are
// built: the new file items and the old ones' removal run as the batch
// replace commands, so that a top-level replacement reaches the peers, every
// old file whose replacement was made goes at once (no cut), and one whose
// replacement was not made stays where it is. Installed when the library
// loads; playing or pausing each new file stays the programs area's own.
#include "programs/OvBatchReplaceCommands.h"

class OvBatchReplaceCommandRunner : public OvBatchReplaceCommands
{
public:
    QList<OvProgramFileItem *> batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records, OvMediaItemBase *media,
                                                 int mode, bool withClones, bool clonesIncluded,
                                                 bool takeModes) override;
    void batchReplaceEnd(const QStringList &oldGuids, const QStringList &newGuids, qint64 clock) override;
};
