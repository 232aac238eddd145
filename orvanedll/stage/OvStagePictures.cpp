#include "stage/OvStagePictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerStagePictures()
{
    Q_INIT_RESOURCE(stage_pictures);
}

void OvStagePictures::ensureLoaded()
{
    static const bool loaded = (registerStagePictures(), true);
    Q_UNUSED(loaded)
}
