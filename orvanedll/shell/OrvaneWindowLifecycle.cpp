// Start-up of the main window (geometry, first page, services) and its
// shut-down.
#include "shell/OrvaneWindow.h"

#include "shell/OrvaneApplication.h"
#include "shell/OvCaptionWidget.h"
#include "shell/OvExitWatchdog.h"
#include "shell/OvLogCategories.h"
#include "shell/OvSessionEndGuard.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvWindowGeometry.h"
#include "dialogs/OvLoadingDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QScreen>
#include <QTimer>
#include <QWindow>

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
        showFullScreen();
        return;
    }
    const QString saved = OvConfiger::instance()->getConfigVariant(QStringLiteral("WindowGeometry")).toString();
    const OvWindowGeometry::Start start =
        OvWindowGeometry::choose(saved, area, screen ? screen->virtualGeometry() : area);
    setGeometry(start.rect);
    if (start.maximised)
        showMaximized();
    else
        showNormal();
}

void OrvaneWindow::initialize()
{
    if (initialized)
        return;
    initialized = true;
    placeWorkPage();
    windowInitHooks().run();
    restoreGeometry();
    OvShortCutManager::instance()->refreshEnabled();
    createLoadingDialog();
    if (!sessionGuard->watchSleep())
        qCInfo(orvaneCategory) << "No logind on the system bus; sleep is not followed";
    if (!isDisplayStation()) {
        if (OvConfiger::instance()->getConfigBool(QStringLiteral("AutoLoadProject")) && OvMsgEngine::instance())
            OvMsgEngine::instance()->sendMessage(1156, std::any());
        else
            switchPage(StartPage);
    }
    QTimer::singleShot(0, this, [this] {
        header->slotWindowStateChanged((isFullScreen() || isMaximized()) ? 2 : 8);
    });
    qCInfo(orvaneCategory) << "Main window initialised";
}

void OrvaneWindow::saveWindowGeometry()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("WindowGeometry"), OvWindowGeometry::format(frameGeometry()));
}

bool OrvaneWindow::closeAfterQuit()
{
    OvExitWatchdog::instance().arm();
    return close();
}

void OrvaneWindow::onQuit()
{
    // The user-operation facade asks about the open project before it
    // quits; until it is part of the process the window closes directly.
    closeAfterQuit();
}

void OrvaneWindow::closeEvent(QCloseEvent *event)
{
    if (!closing) {
        closing = true;
        if (OrvaneApplication *app = OrvaneApplication::current())
            app->closeServers();
        if (usageTimer)
            usageTimer->stop();
        OvExitWatchdog::instance().arm();
        delete loadingDlg;
        loadingDlg = nullptr;
        hide();
    }
    QMainWindow::closeEvent(event);
}

void OrvaneWindow::createLoadingDialog()
{
    if (!loadingDlg && !isDisplayStation())
        loadingDlg = new OvLoadingDlg(this);
}
