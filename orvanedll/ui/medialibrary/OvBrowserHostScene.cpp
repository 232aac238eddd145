// The web page item on the operator's path, for the test host: the item
// added to a tab of its own with a page address, its runner started by the
// item, the item placed on a program of the stage and the frame the player
// core holds of it read back, a changed address, and the setting phase with
// the runner's window on the screen and its close button clicked.
//   "browseradd"     "<address>"  answers "ready=<0|1> size=<w>x<h> path=<address>"
//   "browserframe"   png path     places the item (once) and answers the
//                                 colour at the centre of the core's frame
//                                 "colour=<r>,<g>,<b>"
//   "browserurl"     "<address>"  answers "path=<address>" once the page loaded
//   "browsersetting" png path     the setting phase: the screen shot while the
//                                 window shows, then its close button;
//                                 answers "before=<addresses> after=<addresses>"
//   "browserlogin"   "<user>:<password>:<png path>"
//                                 the page's password prompt, centred on the
//                                 screen: the screen shot while it shows,
//                                 then the user, the password and its OK;
//                                 answers "typed"
#include "commands/MediaAddGroup.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileItem.h"
#include "ui/medialibrary/OvHostSceneSteps.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvHostCommandWait.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

namespace OvBrowserHostScene {

using namespace OvHostSceneSteps;

QPointer<OvBrowserMediaItem> sceneItem;
OvProgramFileItem *placedFile = nullptr;

QString add(const QString &address)
{
    const QString tabId = createGuid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(tabId, QStringLiteral("网页场景"), 32, QString(),
                                                                    -1, false, true));
    auto *group = OvSafeObject::castGet<OvMediaGroup>(tabId);
    if (!group)
        return QStringLiteral("no library");
    BrowserParams params;
    params.addresses = QStringList{address};
    params.currentAddress = address;
    sceneItem = OvBrowserMediaItem::create(createGuid(), params, group);
    const bool ready = waitForHostState([] { return sceneItem && sceneItem->initState() != IS_Initialising; }, 60000)
        && sceneItem->initState() == IS_Ready;
    return QStringLiteral("ready=%1 size=%2x%3 path=%4")
        .arg(ready ? 1 : 0)
        .arg(sceneItem ? sceneItem->record()->width : 0)
        .arg(sceneItem ? sceneItem->record()->height : 0)
        .arg(sceneItem ? sceneItem->path() : QString());
}

QString frameColour(const QString &path)
{
    if (!sceneItem)
        return QStringLiteral("no item");
    QString why;
    if (!placedFile && !(placedFile = placeOnStage(sceneItem.data(), QStringLiteral("WebPage"), &why)))
        return why;
    const QSize size(sceneItem->record()->width, sceneItem->record()->height);
    QRgb centre = 0;
    // The page's own pixels come a few frames after the item plays.
    for (int attempt = 0; attempt < 20; ++attempt) {
        turnHostEventsFor(500);
        const QImage frame = captureFrame(placedFile, size, path) ? QImage(path) : QImage();
        if (frame.isNull())
            continue;
        centre = frame.pixel(frame.width() / 2, frame.height() / 2);
        if (qBlue(centre) == 0x99 || qRed(centre) == 0x99)
            break;
    }
    return QStringLiteral("colour=%1,%2,%3").arg(qRed(centre)).arg(qGreen(centre)).arg(qBlue(centre));
}

QString changeAddress(const QString &address)
{
    if (!sceneItem)
        return QStringLiteral("no item");
    sceneItem->setPath(address);
    waitForHostState([&] { return sceneItem && sceneItem->path() == address; }, 30000);
    return QStringLiteral("path=%1").arg(sceneItem ? sceneItem->path() : QString());
}

// The runner's window is centred on the screen while it is set up; its
// close button sits at the right end of its title bar.
QPoint closeButtonOf(const QSize &window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint topLeft = screen.center() - QPoint(window.width() / 2, window.height() / 2) + QPoint(1, 1);
    return topLeft + QPoint(window.width() - 15 - 12, 16);
}

QString settingPhase(const QString &shot)
{
    if (!sceneItem)
        return QStringLiteral("no item");
    const BrowserParams before = sceneItem->parameters();
    sceneItem->enterSetting();
    turnHostEventsFor(3000);
    QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    clickAt(closeButtonOf(before.viewRect.size()));
    waitForHostState([&] { return sceneItem && sceneItem->parameters().addresses != before.addresses; }, 20000);
    return QStringLiteral("before=%1 after=%2")
        .arg(before.addresses.join(QLatin1Char(',')),
             sceneItem ? sceneItem->parameters().addresses.join(QLatin1Char(',')) : QString());
}

// The runner's password prompt is centred on the screen: its fields and
// OK button lie at these offsets from the centre.
QString logIn(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return QStringLiteral("expected <user>:<password>:<png path>");
    turnHostEventsFor(3000);
    QGuiApplication::primaryScreen()->grabWindow(0).save(parts.mid(2).join(QLatin1Char(':')));
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    clickAt(centre + QPoint(17, -42));
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), parts[0]});
    clickAt(centre + QPoint(17, -8));
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), parts[1]});
    clickAt(centre + QPoint(-52, 36));
    return QStringLiteral("typed");
}

QString run(OvMediaLibWidget *, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("browseradd"))
        return add(argument);
    if (command == QLatin1String("browserframe"))
        return frameColour(argument);
    if (command == QLatin1String("browserurl"))
        return changeAddress(argument);
    if (command == QLatin1String("browsersetting"))
        return settingPhase(argument);
    if (command == QLatin1String("browserlogin"))
        return logIn(argument);
    *known = false;
    return QString();
}

// The library's host commands reach this scene.
const bool sceneRegistered = [] {
    addLibraryScene(&OvBrowserHostScene::run);
    return true;
}();

} // namespace OvBrowserHostScene
