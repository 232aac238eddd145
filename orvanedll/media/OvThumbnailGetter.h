#pragma once
// The process-wide thumbnail maker as the media items reach it. The
// thumbnail service installs itself here; until then requests are refused.
#include "shell/OvInstalledSeam.h"

class OvMediaItemBase;
class QPixmap;

class OvThumbnailGetter : public OvInstalledSeam<OvThumbnailGetter>
{
public:
    static OvThumbnailGetter *instance() { return shared(); }

    virtual ~OvThumbnailGetter();
    // Queues the item for a thumbnail that lands in `target`; true when it
    // was queued. A null item is ignored.
    virtual bool request(OvMediaItemBase *item, QPixmap *target);
};
