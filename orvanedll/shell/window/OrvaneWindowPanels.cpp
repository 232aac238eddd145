// The tool windows of the main window: the status and log panels, the
// diagnostic docks, the widget inspector, the player test and the tutorial
// video. Each is made
// on first use, kept, and shown again on later calls.
#include "shell/window/OrvaneWindow.h"

#include "shell/OvFramedContent.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/window/OvWindowGeometry.h"
#include "shell/OvWindowServices.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLogMsgDisPlayDlg.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QUrl>

namespace {
const OvFrameDialog::ResizeFlags everyEdge(OvFrameDialog::ResizeLeft | OvFrameDialog::ResizeRight
                                           | OvFrameDialog::ResizeTop | OvFrameDialog::ResizeBottom);

// The registered content, or a note that this build lacks the tool.
QWidget *contentOrPlaceholder(const char *className, QWidget *parent)
{
    if (QWidget *content = OvShellExtensions::shared().createContent(QString::fromLatin1(className), parent))
        return content;
    auto *note = new QLabel(OvUnavailableNotice::text(), parent);
    note->setObjectName(QStringLiteral("placeholder"));
    note->setAlignment(Qt::AlignCenter);
    return note;
}

// A tool window's first place: centred over the main window and wholly on
// its screen, however large it asks to be.
void placeOverWindow(QWidget *tool, const QWidget *window)
{
    QRect rect(QPoint(0, 0), tool->size());
    rect.moveCenter(window->frameGeometry().center());
    tool->setGeometry(OvWindowGeometry::fitInto(rect, tool->minimumSizeHint(), window->screen()->availableGeometry()));
}

// A tool dock's title band looks like the work page panels' titles (light
// text on their idle band): the style's own band is light, and the light
// text of the window's sheet all but vanished on it.
const char toolDockStyle[] = "QDockWidget{color:#EEEEEE;}"
                             "QDockWidget::title{background:#2a2a2b;padding-left:6px;}";

// A panel without parent lives as long as the window that made it.
void tieToWindow(OvFrameDialog *panel, QObject *window)
{
    QObject::connect(window, &QObject::destroyed, panel, [panel] { delete panel; });
}

}

QDockWidget *OrvaneWindow::performanceDock() const { return perfDock; }
QDockWidget *OrvaneWindow::automaticTestingDock() const { return testingDock; }
QDockWidget *OrvaneWindow::protocolTestDock() const { return protocolDock; }
OvFrameDialog *OrvaneWindow::logPanelDialog() const { return logPanel; }
OvFrameDialog *OrvaneWindow::statusPanelDialog() const { return statusPanel; }
QObject *OrvaneWindow::widgetInspectorObject() const { return widgetInspector; }
OvFrameDialog *OrvaneWindow::playerTestDialog() const { return playerTest; }

void OrvaneWindow::showStatusPanel()
{
    if (!statusPanel) {
        statusPanel = OvFramedContent::make(tr("状态面板"), contentOrPlaceholder("OvNetwrokStatusPanel", nullptr),
                                            OvFrameDialog::NoButton, nullptr);
        statusPanel->setMargin(20, 20, 23, 24);
        statusPanel->setResizeFlags(everyEdge);
        statusPanel->setWindowIcon(
            QFileIconProvider().icon(QFileInfo(QCoreApplication::applicationFilePath())));
        tieToWindow(statusPanel, this);
        statusPanel->show();
        placeOverWindow(statusPanel, this);
    }
    statusPanel->show();
}

void OrvaneWindow::hideStatusPanel()
{
    if (statusPanel)
        statusPanel->hide();
}

void OrvaneWindow::deleteStatusPanel()
{
    delete statusPanel;
}

void OrvaneWindow::showLogPanel()
{
    if (!logPanel) {
        logPanel = OvFramedContent::make(tr("日志面板"), new OvLogMsgDisPlayDlg, OvFrameDialog::Ok, nullptr);
        logPanel->setResizeFlags(everyEdge);
        tieToWindow(logPanel, this);
        logPanel->show();
        placeOverWindow(logPanel, this);
    }
    logPanel->show();
}

QDockWidget *OrvaneWindow::showToolDock(QPointer<QDockWidget> &dock, const QString &title, const char *contentClass)
{
    if (!dock) {
        dock = new QDockWidget(title, this);
        dock->setFloating(true);
        dock->setAllowedAreas(Qt::NoDockWidgetArea);
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                          | QDockWidget::DockWidgetFloatable);
        dock->setStyleSheet(QLatin1String(toolDockStyle));
        dock->resize(1280, 680);
        dock->setWidget(contentOrPlaceholder(contentClass, dock));
        placeOverWindow(dock, this);
    }
    dock->show();
    return dock;
}

void OrvaneWindow::showPerformanceTool()
{
    showToolDock(perfDock, tr("Orvane性能调试工具"), "OvPerformanceTool");
}

void OrvaneWindow::showAutomaticTesting()
{
    showToolDock(testingDock, tr("自动化测试"), "OvAutomaticTestingDlg");
}

void OrvaneWindow::showProtocolTest()
{
    showToolDock(protocolDock, tr("中控协议测试"), "OvComProtocolTestDlg");
}

void OrvaneWindow::showWidgetInspector()
{
    // While an inspector lives the entry leaves it as it is; without the
    // diagnostics library the entry is refused before it gets here.
    if (widgetInspector)
        return;
    if (const auto &make = OvWindowServices::shared().widgetInspector)
        widgetInspector = make(this);
}

void OrvaneWindow::showPlayerTest()
{
    if (!playerTest) {
        playerTest = OvFramedContent::make(tr("播放器测试"), contentOrPlaceholder("OvPlayerExTestDlg", nullptr),
                                           OvFrameDialog::NoButton, nullptr);
        playerTest->setResizeFlags(everyEdge);
        tieToWindow(playerTest, this);
        playerTest->show();
        placeOverWindow(playerTest, this);
    }
    playerTest->show();
    playerTest->raise();
}

QString OrvaneWindow::tutorialVideoPath()
{
    return QDir(OvConfiger::instance()->getApplicationInstallPath()).filePath(tr("教程视频.mp4"));
}

void OrvaneWindow::showTutorialVideo()
{
    const QString video = tutorialVideoPath();
    if (QFileInfo(video).isFile())
        openOnDesktop(QUrl::fromLocalFile(video), tr("教程视频"));
}
