#pragma once
// The process-wide thumbnail maker as the media items reach it. The
// thumbnail service installs itself here; until then requests are refused.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvMediaItemBase;
class QImage;
class QPixmap;

class OvThumbnailGetter : public OvInstalledSeam<OvThumbnailGetter>
{
public:
    static OvThumbnailGetter *instance() { return shared(); }

    virtual ~OvThumbnailGetter();
    // Queues the item for a thumbnail that lands in `target`; true when it
    // was queued. A null item is ignored.
    virtual bool request(OvMediaItemBase *item, QPixmap *target);
    // The picture the player core shows for the item's media until its own
    // frames come; empty (the core's default picture) without the service.
    virtual QString previewPicturePath(const OvMediaItemBase *item);
    // The kept thumbnail of a media file, or a null picture. Any thread.
    virtual QImage thumbnailOfPath(const QString &path);
};
