#pragma once
// The media item of a video, audio or picture file. It probes the file on
// the media library's pool thread (fingerprint and media facts) and opens
// its core objects from the file's path.
//
// The probe fills a copy of the record and copies it in under the item's
// write lock, then announces it with the init state, so that readers holding
// the item's read lock never see half a record.
#include "media/OvCoreFileMediaItemBase.h"

class OvMediaGroup;

class OvFileMediaItem : public OvCoreFileMediaItemBase
{
    Q_OBJECT
public:
    explicit OvFileMediaItem(const st_MediaInfoStru &record);
    // A size below zero is read from the file.
    OvFileMediaItem(int type, const QString &id, const QString &path, qint64 size = -1);
    ~OvFileMediaItem() override;

    // A negative size takes the file's own size.
    static OvFileMediaItem *create(OvMediaGroup *group, const QString &id, int type, const QString &path,
                                   qint64 size);
    static OvMediaItemBase *createFromPack(OvDataPack pack);

    bool initialize() override;
    long openCore(IOrvaneRenderObject *core) override;
    void updateFromPack(const OvDataPack &pack) override;

    virtual QString filePath() const;
    virtual void mediaSize(int &width, int &height) const;

protected:
    void setKindLook(int type);
    // Fills the record's media facts from the player core's reader; false
    // when there is no reader or it could not read the file.
    static bool readMediaFacts(const QString &path, st_MediaInfoStru &facts);
    // Copies the probed facts into the record under the item's write lock,
    // then sets the init state.
    void publish(const st_MediaInfoStru &facts, int initState);
};
