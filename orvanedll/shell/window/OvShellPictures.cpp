#include "shell/window/OvShellPictures.h"

#include <QtGlobal>

static void registerShellPictures()
{
    Q_INIT_RESOURCE(shell_pictures);
}

void OvShellPictures::ensureLoaded()
{
    static const bool loaded = (registerShellPictures(), true);
    Q_UNUSED(loaded)
}
