#include "media/OvMediaCommands.h"

#include "media/OvMediaLog.h"

OvMediaCommands::~OvMediaCommands() = default;

bool OvMediaCommands::remove(const QString &mediaGuid)
{
    qCWarning(lcMedia, "media item %s not removed: the content commands are not available in this build",
              qPrintable(mediaGuid));
    return false;
}

OvMediaGroup *OvMediaCommands::addGroup(const QString &, const QString &name, int, const QString &, int, int)
{
    qCWarning(lcMedia, "media group \"%s\" not added: the content commands are not available in this build",
              qPrintable(name));
    return nullptr;
}
