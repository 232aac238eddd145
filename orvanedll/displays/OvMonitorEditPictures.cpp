#include "displays/OvMonitorEditPictures.h"

#include "style/OvUikitResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerMonitorEditPictures()
{
    Q_INIT_RESOURCE(monitoredit_pictures);
}

void OvMonitorEditPictures::load()
{
    static const bool loaded = (registerMonitorEditPictures(), OvUikitResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
