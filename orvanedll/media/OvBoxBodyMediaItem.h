#pragma once
// The LED cabinet test pattern as a media item: one shared core object pulls
// the pattern of the item's record, drawn once per settings change.
#include "media/OvBoxBodyPicture.h"
#include "media/OvCoreImageMediaItemBase.h"
#include "media/st_BoxBodyMediaStru.h"

#include <memory>

class OvMediaGroup;

class OvBoxBodyMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    explicit OvBoxBodyMediaItem(const QString &id);
    ~OvBoxBodyMediaItem() override;

    static OvBoxBodyMediaItem *create(const QString &id, OvMediaGroup *group);
    static OvMediaItemBase *createFromPack(OvDataPack pack);

    // Main thread: takes the settings, sizes the item after the wall and
    // resizes the program files that show it.
    void applyBoxBodyInfo(const st_BoxBodyMediaStru &record);
    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;

    const st_BoxBodyMediaStru &boxRecord() const { return *m_box; }
    int drawCount() const { return m_picture.drawCount(); }

private:
    std::shared_ptr<st_BoxBodyMediaStru> m_box;
    OvBoxBodyPicture m_picture;
};
