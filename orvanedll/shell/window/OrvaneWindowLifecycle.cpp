// Start-up of the main window (geometry, first page, services) and its
// shut-down.
#include "shell/window/OrvaneWindow.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneApplication.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/window/OvCaptionWidget.h"
#include "remote/OvDaemonLink.h"
#include "shell/OvExitWatchdog.h"
#include "shell/OvHibernate.h"
#include "shell/OvLogCategories.h"
#include "shell/OvProjectArguments.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvSessionEndGuard.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvUserOperations.h"
#include "shell/window/OvWindowGeometry.h"
#include "shell/OvWindowServices.h"
#include "datapack/OvDataPack.h"
#include "dialogs/OvLoadingDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvLookUpAddressThread.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvProcessLauncher.h"
#include "screen/OvWindowManagerCheck.h"
#include "project/OvGlobalInitializer.h"
#include "shutdown/OvSystemShutDown.h"
#include "singleton/Instance.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

namespace {
const int programIdentityCommand = 13002;
const int stationRoleDisplay = 16;
const char *const displayProjectName = "/{352E099D-658C-448F-867A-9E26BB7F5A3C}.y4";
}

void OrvaneWindow::startWindowThreads()
{
    if (!lookUpThread) {
        lookUpThread = new OvLookUpAddressThread(this);
        lookUpThread->setStopRequested(false);
        lookUpThread->start(QThread::InheritPriority);
    }
    if (!hibernate) {
        hibernate = new OvHibernate(this);
        hibernate->start();
    }
}

void OrvaneWindow::restoreGeometry()
{
    QScreen *screen = QGuiApplication::screenAt(QPoint(0, 0));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && windowHandle())
        windowHandle()->setScreen(screen);
    const QRect area = !screen ? QRect(0, 0, 1920, 1080)
                               : (isDisplayStation() ? screen->geometry() : screen->availableGeometry());
    if (isDisplayStation()) {
        setGeometry(OvWindowGeometry::defaultRect(area));
        showNormal();
        hide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        showFullScreen();
        return;
    }
    const QString saved = OvConfiger::instance()->getConfigVariant(QStringLiteral("WindowGeometry")).toString();
    const OvWindowGeometry::Start start =
        OvWindowGeometry::choose(saved, area, screen ? screen->virtualGeometry() : area);
    // A saved rectangle belongs to the screen under its centre; whichever it
    // is, the window starts wholly on that screen and no smaller than its
    // content needs.
    QScreen *home = start.maximised ? screen : QGuiApplication::screenAt(start.rect.center());
    const QRect room = home && home != screen ? home->availableGeometry() : area;
    setGeometry(OvWindowGeometry::fitInto(start.rect, minimumSizeHint(), room));
    if (start.maximised)
        showMaximized();
    else
        showNormal();
}

void OrvaneWindow::keepOnScreen()
{
    const QScreen *shown = screen();
    if (!isVisible() || isFullScreen() || !shown)
        return;
    const QRect room = shown->availableGeometry();
    const QRect placed = geometry();
    if (isMaximized()) {
        // On a bare X server nobody maximises the window: it takes the
        // screen's room itself.
        if (placed != room && !OvWindowManagerCheck::isRunning())
            setGeometry(room);
        return;
    }
    if (layout())
        layout()->activate();
    const QRect fitted = OvWindowGeometry::fitInto(placed, minimumSizeHint(), room);
    if (fitted != placed)
        setGeometry(fitted);
}

void OrvaneWindow::initialize()
{
    if (initialized)
        return;
    initialized = true;
    placeWorkPage();
    windowInitHooks().run();
    restoreGeometry();
    refreshStatusLinks();
    OvShortCutManager::instance()->refreshEnabled();
    followSystemEvents();
    if (!isDisplayStation()) {
        createLoadingDialog();
        // The start page shows until a project is open: a project that
        // cannot be opened leaves the window as it was, not half switched.
        switchPage(StartPage);
        const OvNamedProject named = openCheckedProjectFromArguments(commandLine, this);
        if (named == OvNamedProject::None && OvConfiger::instance()->getConfigBool(QStringLiteral("AutoLoadProject"))
            && OvMsgEngine::instance())
            OvMsgEngine::instance()->sendMessage(1156, std::any());
    } else {
        createDisplayStationProject();
    }
    // Queued, so the maximise button follows the state the window manager
    // settled on.
    QTimer::singleShot(0, this, [this] {
        header->slotWindowStateChanged((isFullScreen() || isMaximized()) ? 2 : 8);
    });
    startServices();
    // A full or read-only home is told where the operator looks, not only
    // in a log that cannot be written either.
    if (const OrvaneApplication *app = OrvaneApplication::current()) {
        QStringList notices;
        for (const QString &notice : {app->unwritableFoldersText(), app->refusedArgumentText()})
            if (!notice.isEmpty())
                notices << notice;
        if (!notices.isEmpty())
            showStatusMessage(notices.join(QLatin1Char(' ')));
    }
    qCInfo(orvaneCategory) << "Main window initialised";
}

void OrvaneWindow::createDisplayStationProject()
{
    if (OvProjectStateProbe::state() != OvProjectState::None)
        return;
    const OvWindowServices &services = OvWindowServices::shared();
    const QString folder = services.defaultRemotePath
                               ? services.defaultRemotePath()
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    OvUserOperations::shared()->createProject(folder + QLatin1String(displayProjectName), QString());
}

void OrvaneWindow::startServices()
{
    OvWindowServices &services = OvWindowServices::shared();
    if (services.runGlobalInitializers)
        services.runGlobalInitializers();
    else if (OvGlobalInitializer *initializer = OvGlobalInitializer::instance())
        initializer->runInitializers();
    if (services.startExternalInputs)
        services.startExternalInputs();
    if (OvSystemShutDown *shutDown = Instance<OvSystemShutDown>::instance())
        shutDown->loadSettings();
    startDaemon(daemonProgramPath());
    sendAppInfo();
    if (services.startDeviceManagers)
        services.startDeviceManagers();
}

void OrvaneWindow::followSystemEvents()
{
    // Sleep pauses the stages of an open project: real mode, then pre-edit.
    sessionGuard->pauseAllStages = [](int mode) { OvUserOperations::shared()->pauseAllStages(mode == 1); };
    if (!sessionGuard->watchSleep())
        qCInfo(orvaneCategory) << "No logind on the system bus; sleep is not followed";
    auto displayChanged = [] {
        if (OvWindowServices::shared().screenDisplayChanged)
            OvWindowServices::shared().screenDisplayChanged();
    };
    connect(qApp, &QGuiApplication::screenAdded, this, displayChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, displayChanged);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, displayChanged);
}

QString OrvaneWindow::daemonProgramPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/OvDaemon");
}

bool OrvaneWindow::startDaemon(const QString &program)
{
    const OvDaemonLink *link = OvDaemonLink::shared();
    if (link && link->isConnected())
        return false;
    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable())
        return false;
    QString error;
    if (!OvProcessLauncher::startDetached(file.absoluteFilePath(), QStringList(), nullptr, &error)) {
        qCWarning(orvaneCategory).noquote() << "The daemon did not start:" << error;
        return false;
    }
    qCInfo(orvaneCategory).noquote() << "Daemon started:" << file.absoluteFilePath();
    return true;
}

OvDataPack OrvaneWindow::programIdentity()
{
    IOrvaneHostContext *host = OrvaneDllProvider::instance() ? OrvaneDllProvider::instance()->hostContext() : nullptr;
    OvDataPack pack;
    pack.setValue(QStringLiteral("isThin"), OvShellCaptionState::shared().stationRoleValue() == stationRoleDisplay);
    pack.setValue(QStringLiteral("productName"), host ? host->productName() : QString());
    pack.setValue(QStringLiteral("pid"), qint64(QCoreApplication::applicationPid()));
    pack.setValue(QStringLiteral("appFilePath"), QCoreApplication::applicationFilePath());
    pack.setValue(QStringLiteral("isDebug"), false);
    return pack;
}

void OrvaneWindow::sendAppInfo()
{
    OvDaemonLink *link = OvDaemonLink::shared();
    if (link && link->isConnected())
        link->sendCommand(programIdentityCommand, programIdentity());
}

void OrvaneWindow::saveWindowGeometry()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("WindowGeometry"), OvWindowGeometry::format(frameGeometry()));
    if (OvWindowServices::shared().closeAudioMixer)
        OvWindowServices::shared().closeAudioMixer();
}

void OrvaneWindow::startExitWatchdog()
{
    OvExitWatchdog::instance().arm();
}

bool OrvaneWindow::closeAfterQuit()
{
    startExitWatchdog();
    deleteStatusPanel();
    if (OvDaemonLink *link = OvDaemonLink::shared())
        link->stop();
    if (OvWindowServices::shared().stopDeviceManagers)
        OvWindowServices::shared().stopDeviceManagers();
    return close();
}

void OrvaneWindow::onQuit()
{
    OvUserOperations::shared()->requestQuit(true);
}

void OrvaneWindow::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous()) {
        // The window manager's close button asks like the title bar's does;
        // the facade closes the window once the project is closed.
        event->ignore();
        QTimer::singleShot(0, this, [] { OvUserOperations::shared()->requestQuit(true); });
        return;
    }
    if (!closing) {
        closing = true;
        // Every close of the program's one window ends the process, also one
        // that does not come through quitting.
        startExitWatchdog();
        if (OrvaneApplication *app = OrvaneApplication::current())
            app->closeServers();
        delete hibernate;
        hibernate = nullptr;
        delete loadingDlg;
        loadingDlg = nullptr;
        hide();
        // The outputs' windows are top-level windows of their own: while one
        // is still shown the last-window rule would keep the process up
        // until the watchdog ends it, so the process is told to quit here.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    QMainWindow::closeEvent(event);
}

void OrvaneWindow::createLoadingDialog()
{
    if (!loadingDlg && !isDisplayStation())
        loadingDlg = new OvLoadingDlg(this);
}
