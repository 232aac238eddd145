#pragma once
// The program-file commands a media replacement runs. A batch: the new file
// items in the old ones' places (BatchReplaceBegin, 507), play or pause of
// each new file (PlayPause, 511), and the old files' removal once their
// replacements exist (BatchReplaceEnd, 508). One file: the new file beside
// the old one (ReplaceBegin, 505) and the old one's removal (ReplaceEnd,
// 506); a clone of a file that already shows the new media (Clone, 526) and
// a file's removal (Remove, 503). The content commands install their own,
// which also reach the peers; until then the built-in object does the same
// on this station.
#include "programs/st_ProgramFileReplaceStru.h"

#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QStringList>

struct IOrvaneRenderObject;
class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramLayerItem;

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

    // The one new file item of the media in the old file's place, under the
    // GUID, sharing `core` when given; null when none was made. `carried`,
    // `takeAll` and `keepCloneId` are the replace-begin command's.
    virtual OvProgramFileItem *replaceBegin(const QString &newGuid, OvProgramFileItem *old, OvMediaItemBase *media,
                                            const PointRect &area, bool carried, IOrvaneRenderObject *core,
                                            bool takeAll, bool keepCloneId);
    // The old file goes once its replacement shows (`made` null: nothing
    // to switch to, the old file stays).
    virtual void replaceEnd(const QString &oldGuid, OvProgramFileItem *made, qint64 clock);
    // A clone of the source under the GUID, at the area in the layer;
    // null when none was made.
    virtual OvProgramFileItem *clone(const QString &newGuid, OvProgramFileItem *source, const PointRect &area,
                                     OvProgramLayerItem *layer);
    virtual void remove(const QString &fileGuid);
};
