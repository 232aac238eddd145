#include "media/OvMediaPictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerMediaPictures()
{
    Q_INIT_RESOURCE(media_pictures);
}

void OvMediaPictures::ensureLoaded()
{
    static const bool loaded = (registerMediaPictures(), true);
    Q_UNUSED(loaded)
}
