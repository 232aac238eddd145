// The library's by-name entry for host programs and scripts that watch the
// cloud-platform link from outside:
//   state                 "state=<n> online=<0|1> server=<id> footer=<the
//                         station footer's cloud text>"
//   waitstate=<n>[:<ms>]  waits (default 30 s) for the link's state n; then
//                         answers as state
//   output                the program the real-output stage shows, as in the
//                         window (a new project's default program); only a
//                         stage without one gets an empty program with one
//                         layer, playing; "current" once the stage shows it
//   files                 the output program's files, ";"-separated, each
//                         "<media path>|<play state>|<x>,<y>,<w>,<h>|<play
//                         mode>,<play count>,<end mode>|<file GUID>"
//   waitplaying=<name>[:<ms>]  waits (default 30 s) until a file of the
//                         output plays media of that file name; answers as
//                         files
//   waitfiles=<n>[:<ms>]  waits (default 30 s) until the output program has
//                         n files; answers as files
//   shot=<picture>        the output program's canvas as the core composes
//                         it, its corner 0,0,1920,1080; answers the path
//   wait=<ms>             keeps the program running
#include "remote/cloud/OvCloudDevices.h"
#include "remote/websocket/OvWebSocketService.h"

#include "media/OvMediaItemBase.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvCanvasItem.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace {

int waitMs(const QString &argument, int fallback)
{
    const QString given = argument.section(QLatin1Char(':'), 1, 1);
    return given.isEmpty() ? fallback : given.toInt();
}

QString footerText()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("label_cloudPlatform"))
            if (auto *label = qobject_cast<QLabel *>(widget))
                return label->text();
    return QString();
}

QString linkState()
{
    OvWebSocketService *service = OvWebSocketService::current();
    OvCloudPlatformLink *link = service ? service->cloudLink() : nullptr;
    if (!link)
        return QStringLiteral("state=none");
    return QStringLiteral("state=%1 online=%2 server=%3 footer=%4")
        .arg(link->state())
        .arg(link->isOnline() ? 1 : 0)
        .arg(link->serverId())
        .arg(footerText());
}

QString showOutputProgram()
{
    OvStageItem *stage = OvStageManager::instance() ? OvStageManager::instance()->stage(OvCloudDevices::realStageId) : nullptr;
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!stage || !core)
        return QStringLiteral("no stage");
    if (stage->currentProgram())
        return QStringLiteral("current");
    OvProgramItem *program = OvProgramManager::instance()->createProgram(
        OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Cloud"), {}));
    if (!program || !program->createProgCoreObj(core))
        return QStringLiteral("no program");
    program->open(stage, true);
    program->setCurrentLayer(program->addLayer(createGuid(), QStringLiteral("Layer"), 0).get());
    if (stage->currentProgram() != program && program->renderCanvas())
        stage->setCurrentCanvas(program->renderCanvas());
    program->play(0);
    return stage->currentProgram() == program ? QStringLiteral("current") : QStringLiteral("not current");
}

QString outputFiles()
{
    OvProgramItem *program = OvCloudDevices::outputProgram();
    if (!program)
        return QStringLiteral("none");
    QStringList listed;
    for (OvProgramFileItem *file : program->getFiles([](OvProgramFileItem *) { return true; })) {
        OvMediaItemBase *media = file->mediaItem();
        QString rect;
        if (OvRenderRectBase *render = file->renderRect()) {
            const PointRect corners = render->dstRect();
            float width = 0, height = 0;
            OvPointRectGeometry::sideLengths(corners, width, height);
            rect = QStringLiteral("%1,%2,%3,%4").arg(corners.pt[0].x).arg(corners.pt[0].y).arg(width).arg(height);
        }
        const st_ProgramFileInfoStru &record = file->record();
        listed.append(QStringLiteral("%1|%2|%3|%4,%5,%6|%7")
                          .arg(media ? media->path() : QString())
                          .arg(file->playState())
                          .arg(rect)
                          .arg(record.playMode)
                          .arg(record.playCount)
                          .arg(record.endMode)
                          .arg(file->guid()));
    }
    return listed.join(QLatin1Char(';'));
}

QString capture(IOrvaneRenderObject *object, const QSize &size, const QString &path)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!core || !object || size.isEmpty())
        return QStringLiteral("nothing to capture");
    IOrvaneRenderObject *objects[] = {object};
    PointRect whole = OvPointRectGeometry::rectAt(0, 0, size.width(), size.height());
    QFile::remove(path);
    const bool saved = SUCCEEDED(core->Capture(objects, &whole, 1, size.width(), size.height(), path.toStdWString().c_str()));
    return saved && QFileInfo::exists(path) ? path : QStringLiteral("not saved");
}

QString canvasShot(const QString &path)
{
    OvProgramItem *program = OvCloudDevices::outputProgram();
    OvCanvasItem *canvas = program ? program->renderCanvas() : nullptr;
    // The canvas reaches far beyond its outputs: its first full-HD corner,
    // where the platform's rectangles lie.
    return canvas ? capture(canvas->coreTarget(), QSize(1920, 1080), path) : QStringLiteral("no canvas");
}

bool plays(const QString &name)
{
    OvProgramItem *program = OvCloudDevices::outputProgram();
    return program && program->getOneFile([&name](OvProgramFileItem *file) {
        OvMediaItemBase *media = file->mediaItem();
        return media && QFileInfo(media->path()).fileName() == name && file->playState() == OvCloudDevices::playingState;
    });
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("state"))
        return linkState();
    if (command == QLatin1String("waitstate")) {
        const int wanted = argument.section(QLatin1Char(':'), 0, 0).toInt();
        waitForHostState([wanted] {
            OvWebSocketService *service = OvWebSocketService::current();
            return service && service->cloudState() == wanted;
        }, waitMs(argument, 30000));
        return linkState();
    }
    if (command == QLatin1String("output"))
        return showOutputProgram();
    if (command == QLatin1String("files"))
        return outputFiles();
    if (command == QLatin1String("waitplaying")) {
        const QString name = argument.section(QLatin1Char(':'), 0, 0);
        waitForHostState([&name] { return plays(name); }, waitMs(argument, 30000));
        return outputFiles();
    }
    if (command == QLatin1String("waitfiles")) {
        const int wanted = argument.section(QLatin1Char(':'), 0, 0).toInt();
        waitForHostState([wanted] {
            OvProgramItem *program = OvCloudDevices::outputProgram();
            return program && program->getFiles([](OvProgramFileItem *) { return true; }).size() == wanted;
        }, waitMs(argument, 30000));
        return outputFiles();
    }
    if (command == QLatin1String("shot"))
        return canvasShot(argument);
    if (command == QLatin1String("wait")) {
        waitForHostState([] { return false; }, argument.toInt());
        return QStringLiteral("ok");
    }
    *known = false;
    return QString();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvCloudHostCommand(const char *command, const char *argument,
                                                                         char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
