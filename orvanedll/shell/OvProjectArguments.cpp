#include "shell/OvProjectArguments.h"

#include "shell/OvProjectFileCheck.h"
#include "shell/OvShellMessageIds.h"

#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The named project file (the first argument that is not an option), or an
// empty text when the arguments name none.
QString namedProjectFile(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i).startsWith(QLatin1String("--")))
            continue;
        const QFileInfo file(args.at(i));
        return file.suffix().toLower() == QLatin1String("y4") ? file.absoluteFilePath() : QString();
    }
    return QString();
}

} // namespace

bool openProjectFromArguments(const QStringList &arguments)
{
    const QString file = namedProjectFile(arguments.isEmpty() ? QCoreApplication::arguments() : arguments);
    if (file.isEmpty())
        return false;
    // A file that is not there opens nothing: the caller then goes on to
    // the last project instead.
    if (!QFileInfo(file).isFile())
        return false;
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (!bus)
        return false;
    // Whole and as Unicode text, so that long and non-Latin paths arrive.
    bus->sendMessage(OvShellMsg::OpenProjectFile, file);
    return true;
}

OvNamedProject openCheckedProjectFromArguments(const QStringList &arguments, QWidget *parent)
{
    const QStringList args = arguments.isEmpty() ? QCoreApplication::arguments() : arguments;
    const QString file = namedProjectFile(args);
    if (file.isEmpty())
        return OvNamedProject::None;
    if (!OvProjectFileCheck::confirmUsable(file, parent))
        return OvNamedProject::Refused;
    return openProjectFromArguments(args) ? OvNamedProject::Requested : OvNamedProject::Refused;
}
