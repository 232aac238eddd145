#pragma once
// The program-file commands a batch media replacement runs: the new file
// items in the old ones' places (BatchReplaceBegin, 507), play or pause of
// each new file (PlayPause, 511), and the old files' removal once their
// replacements exist (BatchReplaceEnd, 508). The content commands install
// their own, which also reach the peers; until then the built-in object
// does the same on this station.
#include "programs/st_ProgramFileReplaceStru.h"

#include <QList>
#include <QStringList>

class OvMediaItemBase;
class OvProgramFileItem;

class OvBatchReplaceCommands
{
public:
    static OvBatchReplaceCommands *instance();
    static void install(OvBatchReplaceCommands *commands);

    virtual ~OvBatchReplaceCommands() = default;
    // One new file item per record whose old file still exists, in record
    // order; a record that yields none is left out. With takeModes the new
    // files take over the old ones' play and end modes.
    virtual QList<OvProgramFileItem *> batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records,
                                                         OvMediaItemBase *media, int mode, bool withClones,
                                                         bool clonesIncluded, bool takeModes);
    virtual void playPause(const QString &fileGuid, bool play, qint64 clock);
    // Removes each old file whose new file (the GUID at the same place in
    // the list, empty for none) exists; an old file whose replacement was
    // not made stays where it was.
    virtual void batchReplaceEnd(const QStringList &oldGuids, const QStringList &newGuids, qint64 clock);
};
