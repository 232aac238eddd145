#pragma once
// The program manager's replacements once the content commands are built:
// each step runs as its command, so that a top-level replacement reaches
// the peers. A batch: the new file items, play or pause of each (511) and
// the old ones' removal, where every old file whose replacement was made
// goes at once (no cut) and one whose replacement was not made stays where
// it is. One file: replace-begin and replace-end, a clone and a removal.
// Installed when the library loads.
#include "programs/OvBatchReplaceCommands.h"

class OvBatchReplaceCommandRunner : public OvBatchReplaceCommands
{
public:
    QList<OvProgramFileItem *> batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records, OvMediaItemBase *media,
                                                 int mode, bool withClones, bool clonesIncluded,
                                                 bool takeModes) override;
    void playPause(const QString &fileGuid, bool play, qint64 clock) override;
    void batchReplaceEnd(const QStringList &oldGuids, const QStringList &newGuids, qint64 clock) override;

    OvProgramFileItem *replaceBegin(const QString &newGuid, OvProgramFileItem *old, OvMediaItemBase *media,
                                    const PointRect &area, bool carried, IOrvaneRenderObject *core, bool takeAll,
                                    bool keepCloneId) override;
    void replaceEnd(const QString &oldGuid, OvProgramFileItem *made, qint64 clock) override;
    OvProgramFileItem *clone(const QString &newGuid, OvProgramFileItem *source, const PointRect &area,
                             OvProgramLayerItem *layer) override;
    void remove(const QString &fileGuid) override;
};
