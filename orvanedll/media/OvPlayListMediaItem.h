#pragma once
// A play list of the media library: it plays other library items one after
// the other, each for a number of passes or a fixed time, with entering and
// leaving switch effects. For every user it builds one play-list object of
// the player core, filled with the entries' files; it follows the states of
// the items it plays.
//
// Entries are added at once, whatever the state of their items; the play
// list's duration and size are worked out again whenever an item's state
// changes, so nothing waits for an item to become ready.
#include "media/OvMediaItemBase.h"
#include "media/st_PlayListParam.h"

#include <QMap>
#include <QMutex>
#include <QReadWriteLock>

#include <memory>

struct IOrvaneFile;
struct IOrvanePlaylist;
class OvMediaGroup;
class OvThreadPool;

class OvPlayListMediaItem : public OvMediaItemBase
{
    Q_OBJECT
public:
    using Entry = st_PlayListParam::_PlayItemInfo;

    OvPlayListMediaItem(const QString &id, const QString &name);
    ~OvPlayListMediaItem() override;

    static OvPlayListMediaItem *create(OvMediaGroup *group, const QString &id, const QString &name,
                                       const QList<Entry> &entries);

    // Adds an entry whose media item exists; other entries are dropped.
    void addEntry(const Entry &entry);
    // Replaces the whole play list.
    void applyParam(const st_PlayListParam &param);
    // Points every entry of the old item at the new one.
    void replaceMedia(OvMediaItemBase *oldItem, OvMediaItemBase *newItem);
    bool hasLiveEntry() const;
    int entryIndexAt(qint64 ms) const;
    qint64 entryStartTime(int count, qint64 offset) const;
    QList<Entry> entries() const;
    bool matchingSystemTime() const { return m_matchingSystemTime; }
    bool useSamePlayTime() const { return m_useSamePlayTime; }
    void setMatchingSystemTime(bool on) { m_matchingSystemTime = on; }
    void setUseSamePlayTime(bool on) { m_useSamePlayTime = on; }
    // How long the entry plays: `times` passes of its item, or its play time.
    static qint64 entryDuration(const Entry &entry);

    IOrvaneRenderObject *createCoreMedia(int previewMode) override;
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override;
    void toPack(OvDataPack pack) override;
    void updateFromPack(const OvDataPack &pack) override;
    void requestThumbnail() override;
    bool holdsEntry(const QString &guid) const override;
    void onInitStateChanged(OvCoreMediaCreator *creator, int &state) override;
    void onSourceStateChanged(OvCoreMediaCreator *creator, int &state) override;

    // The switch effect of a code on the core's file at the index.
    static void applySwitchEffect(IOrvanePlaylist *list, int index, int code, bool entering, int duration);

    // Up to nine of the files' kept thumbnails on one card; null for none.
    static QImage collageOf(const QStringList &paths);
    // Jobs that lay collages out, one at a time.
    static OvThreadPool &collagePool();

private:
    // The picture the project keeps for the play list, else its icon.
    static QPixmap ownPicture(const QString &guid);
    void recomputeDuration();
    void takeSizeFrom(const OvMediaItemBase *item);
    void scheduleSourceCheck();
    void checkSources();

    mutable QMutex m_entriesMutex;
    QList<std::shared_ptr<Entry>> m_entries;
    bool m_matchingSystemTime = false;
    bool m_useSamePlayTime = false;
    mutable QReadWriteLock m_filesLock;
    QMap<IOrvaneRenderObject *, QList<IOrvaneFile *>> m_coreFiles;
};
