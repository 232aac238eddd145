#include "displays/OvDisplaysPictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerDisplaysPictures()
{
    Q_INIT_RESOURCE(displays_pictures);
}

void OvDisplaysPictures::ensureLoaded()
{
    static const bool loaded = (registerDisplaysPictures(), true);
    Q_UNUSED(loaded)
}
