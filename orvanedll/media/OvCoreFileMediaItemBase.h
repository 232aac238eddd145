#pragma once
// Base of the items whose core objects are objects of the player core made
// through the player object: it hands those objects back. Making and
// opening them is the kinds' work.
#include "media/OvMediaItemBase.h"

struct IVideoPlayerCOM;

class OvCoreFileMediaItemBase : public OvMediaItemBase
{
    Q_OBJECT
public:
    using OvMediaItemBase::OvMediaItemBase;

    // A file object of the player core is closed, removed from the player
    // object and released; anything else is refused.
    bool deleteCoreMedia(IOrvaneRenderObject *core) override;

protected:
    static IVideoPlayerCOM *player();
};
