#include "project/OvProjectHostCommand.h"

#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectSyncReceiver.h"

#include "datapack/OvDataPack.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstring>

namespace {

// Items added a moment ago finish their initialisation on the library's
// workers and hand the result to the main thread; a pack taken before that
// would depend on how busy the machine is.
void settleLibrary()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    waitForHostState([library] { return !library || !library->initialisationsPending(); }, 20000, 10);
    QCoreApplication::processEvents();
}

QString projectState()
{
    // A received project is first closed over, then loaded: its whole
    // opening counts, not only the load.
    if (OvProjectSyncReceiver::isReceiving())
        return QStringLiteral("receiving");
    switch (OvProject::publishedState()) {
    case OvProject::Loading:
        return QStringLiteral("loading");
    case OvProject::Closing:
        return QStringLiteral("closing");
    case OvProject::Open:
        return QStringLiteral("open");
    default:
        return QStringLiteral("none");
    }
}

QString run(const QString &command, const QString &argument, bool *known)
{
    OvProjectManager *manager = OvProjectManager::instance();
    const auto yes = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    *known = true;
    if (command == QLatin1String("setting")) {
        const QString key = argument.section(QLatin1Char('='), 0, 0);
        const QString value = argument.section(QLatin1Char('='), 1);
        OvConfiger::instance()->setConfigValue(
            key, value == QLatin1String("true") || value == QLatin1String("false") ? QVariant(value == QLatin1String("true"))
                                                                                   : QVariant(value));
        return key;
    }
    if (command == QLatin1String("create")) {
        manager->createProject(argument, QString());
        return manager->projectGuid();
    }
    if (command == QLatin1String("save")) {
        settleLibrary();
        return yes(manager->saveProject());
    }
    if (command == QLatin1String("open"))
        return yes(manager->openProjectFile(argument));
    if (command == QLatin1String("backup"))
        return yes(manager->writeRecoveryCopy());
    if (command == QLatin1String("image")) {
        QImage picture(96, 54, QImage::Format_RGB32);
        picture.fill(QColor(20, 120, 220));
        manager->setProjectImage(argument, QPixmap::fromImage(picture));
        return argument;
    }
    if (command == QLatin1String("media")) {
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        OvMediaGroup *group = nullptr;
        for (OvMediaNode *node : library ? library->root()->children() : QList<OvMediaNode *>())
            if (auto *candidate = dynamic_cast<OvMediaGroup *>(node))
                if (!group && candidate->groupType() == OvMediaLibraryManager::mediaGroupType)
                    group = candidate;
        const QFileInfo file(argument);
        OvMediaItemBase *item = group ? library->addPicture(group, file.fileName(), file.absoluteFilePath(), file.size()) : nullptr;
        return item ? item->safeId() : QString();
    }
    if (command == QLatin1String("state"))
        return projectState();
    if (command == QLatin1String("digest")) {
        settleLibrary();
        return QString::fromLatin1(
            QCryptographicHash::hash(OvDataPack::toByteArray(manager->projectPack()), QCryptographicHash::Md5).toHex());
    }
    *known = false;
    return QString();
}

} // namespace

extern "C" int OvProjectHostCommand(const char *command, const char *argument, char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
