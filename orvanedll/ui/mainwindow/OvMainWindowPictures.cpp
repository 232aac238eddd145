#include "ui/mainwindow/OvMainWindowPictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerMainWindowPictures()
{
    Q_INIT_RESOURCE(mainwindow_pictures);
}

void OvMainWindowPictures::ensureLoaded()
{
    static const bool loaded = (registerMainWindowPictures(), true);
    Q_UNUSED(loaded)
}

// The shell's footer shows some of them without knowing this library.
static const bool picturesRegistered = (OvMainWindowPictures::ensureLoaded(), true);
