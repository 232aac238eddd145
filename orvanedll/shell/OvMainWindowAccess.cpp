#include "shell/OvMainWindowAccess.h"

OvMainWindowAccess &OvMainWindowAccess::shared()
{
    static OvMainWindowAccess access;
    return access;
}

OrvaneWindow *OvMainWindowAccess::instance()
{
    const OvMainWindowAccess &access = shared();
    return access.makeWindow ? access.makeWindow() : nullptr;
}

QMainWindow *OvMainWindowAccess::current()
{
    const OvMainWindowAccess &access = shared();
    return access.madeWindow ? access.madeWindow() : nullptr;
}

bool OvMainWindowAccess::isInitialized()
{
    const OvMainWindowAccess &access = shared();
    return access.windowInitialized && access.windowInitialized();
}

bool OvMainWindowAccess::closeAfterQuit()
{
    const OvMainWindowAccess &access = shared();
    return access.closeWindowAfterQuit && access.closeWindowAfterQuit();
}
