#include "ui/programeditor/OvProgramEditPictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerProgramEditPictures()
{
    Q_INIT_RESOURCE(programeditor_pictures);
}

void OvProgramEditPictures::ensureLoaded()
{
    static const bool loaded = (registerProgramEditPictures(), true);
    Q_UNUSED(loaded)
}
