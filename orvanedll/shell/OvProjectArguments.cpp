#include "shell/OvProjectArguments.h"

#include "shell/OvShellMessageIds.h"

#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QFileInfo>

bool openProjectFromArguments(const QStringList &arguments)
{
    const QStringList args = arguments.isEmpty() ? QCoreApplication::arguments() : arguments;
    if (args.size() < 2)
        return false;
    const QFileInfo file(args.at(1));
    if (file.suffix().toLower() != QLatin1String("y4"))
        return false;
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (!bus)
        return false;
    bus->sendText(OvShellMsg::OpenProjectFile, static_cast<void *>(nullptr), file.absoluteFilePath().toLocal8Bit(),
                  true);
    return true;
}
