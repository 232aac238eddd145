#pragma once
// The program's one main window, handed to the host by CreateOrvane: a
// frameless window with the title bar on top, the main tool bar below it, a
// page stack (the start page and the host's work page) and the status bar.
// initialize() places the pages, runs the window hooks, restores the
// geometry and shows the start page; the first close stops the
// single-instance servers and arms the exit watchdog. The display station
// shows its work page full screen without title, tool and status bars.
#include "shell/window/OrvalerBaseWindow.h"
#include "singleton/Instance.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class OvCaptionWidget;
class OvDataPack;
class OvHibernate;
class OvHostCustomStatusWidget;
class OvToolBar;
class OvLookUpAddressThread;
class OvFrameDialog;
class QDockWidget;
class OvGlobalLockFrame;
class OvLoadingDlg;
class OvStandbyMask;
class OvSessionEndGuard;
class ProjectPage;
class QFrame;
class QKeySequence;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QUrl;
class QToolBar;
struct OvMachineUsage;
struct st_ProjectNameStru;

class OrvaneWindow : public OrvalerBaseWindow, public Instance<OrvaneWindow>
{
    Q_OBJECT
public:
    enum PageType { StartPage = 0, WorkPage = 1 };

    bool deleteAtRelease = true;

    OrvaneWindow();
    ~OrvaneWindow() override;

    static OrvaneWindow *instance() { return Instance<OrvaneWindow>::instance(); }
    // The window when it has been made (never makes one).
    static OrvaneWindow *current();
    static bool isDisplayStation();

    // Called by the host (through the meta-object) once after CreateOrvane.
    Q_INVOKABLE void initialize();
    Q_INVOKABLE void saveWindowGeometry();
    Q_INVOKABLE bool closeAfterQuit();

    bool isInitialized() const { return initialized; }
    QWidget *workPage() const { return page; }
    QStackedWidget *pageStack() const { return stackedWidget; }
    OvCaptionWidget *caption() const { return header; }
    ProjectPage *startPage() const { return projectPage; }
    OvSessionEndGuard *sessionEndGuard() const { return sessionGuard; }
    QString currentProjectPath() const;

    void switchPage(int page);
    void placeWorkPage();
    // The status bar's reading of the machine; absent figures show as "--".
    void updateMachineUsage(const OvMachineUsage *sample);
    void showSaveTip();
    // Shows the network-status button only on a control end or master.
    void installStationState();
    void applyNetworkStatusRule();
    // Enables the status bar's station links whose dialogs are in the build.
    void refreshStatusLinks();
    // The window's rectangle in screen coordinates.
    QRect globalRect() const;
    // Runs a menu command; true for every id, known or not.
    bool execMenuCommand(int id);
    // Whether the part of the program that carries out menu command `id` is
    // present; the title bar shows the entries of absent parts disabled.
    static bool isMenuCommandAvailable(int id);
    // What menu command `id` needs that this build lacks, as the operator
    // reads it ("Needs ..."); empty when it can be carried out.
    static QString missingPartOf(int id);
    // A message in the status bar for a few seconds (why a command or a key
    // did nothing); also logged.
    void showStatusMessage(const QString &text);
    // Ends the message at once (its timer does so after a few seconds).
    void clearStatusMessage();
    QLabel *statusMessageLabel() const { return labelMessage; }
    // Why a key the operator expects has no entry in this build (Space, F1);
    // empty for other keys.
    static QString unboundKeyReason(const QKeySequence &key);
    void createLoadingDialog();
    OvLoadingDlg *loadingDialog() const { return loadingDlg; }
    bool isLoadingVisible() const;
    static QString batchKindWord(bool reservedGroup, int groupType);
    void updateLockFrame(const QRect &rect);
    void updateStandbyMask(const QRect &rect);
    OvGlobalLockFrame *globalLockFrame() const { return lockFrame; }
    OvStandbyMask *standbyMaskFrame() const { return standbyMask; }

Q_SIGNALS:
    // A menu command that no subsystem of this process carries out yet.
    void menuCommandUnhandled(int id);

public Q_SLOTS:
    void onMaxSize();
    void onMiniSize();
    void onQuit();
    bool onMenuExec(int id);
    void onLoadingSlot();
    void onGlobalBtnToggled(bool checked);

protected:
    void closeEvent(QCloseEvent *event) override;
    void customEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void buildStatusBar(QWidget *central);
    void watchNativeWindow();
    void restoreGeometry();
    // Moves a normal window back wholly onto its screen once a page has
    // grown it past the screen's edge.
    void keepOnScreen();
    void fitUsageLabels();
    void registerShortcuts();
    void applySetting(const QString &key, const QVariant &value);
    void toggleSetting(const QString &key);
    void switchRole(int role);
    void showLoading(const QString &text);
    void hideLoading();
    void openRecentProject(int index, bool startPageWhenMissing);

    OvCaptionWidget *header = nullptr;
    OvToolBar *toolBar = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QFrame *bottom = nullptr;
    QLabel *label_Version = nullptr;
    QFrame *frame = nullptr;
    QLabel *labelSaveImg = nullptr;
    QLabel *labelSaveTips = nullptr;
    QLabel *labelMessage = nullptr;
    QTimer *messageTimer = nullptr;
    // What the message hides while it shows.
    QList<QPointer<QWidget>> messageCovered;
    QLabel *label_W6ConntStat = nullptr;
    QLabel *labelCenter = nullptr, *labelLinkpage = nullptr, *labelDispPanel = nullptr, *labelContorlPanel = nullptr;
    QLabel *label_CPU = nullptr, *label_Memory = nullptr, *label_GM = nullptr, *label_Disk = nullptr,
           *label_temprature = nullptr;
    QPushButton *btn_networkStatusPanel = nullptr;
    OvHostCustomStatusWidget *widget_masterClientManage = nullptr;
    ProjectPage *projectPage = nullptr;
    std::function<void(int)> pageSwitcher;
    QTimer *saveTipTimer = nullptr;
    OvLoadingDlg *loadingDlg = nullptr;
    OvGlobalLockFrame *lockFrame = nullptr;
    OvStandbyMask *standbyMask = nullptr;
    OvSessionEndGuard *sessionGuard = nullptr;
    QPointer<QWidget> page;
    bool initialized = false;
    bool closing = false;

    // ---- Start-up, shut-down and the window's events ----
public:
    // Constructor step: starts the address look-up thread and the keep-awake
    // object, both owned by the window.
    void startWindowThreads();
    // The command line that initialize opens a project from; empty means
    // the program's own arguments.
    QStringList commandLine;
    OvLookUpAddressThread *addressLookUpThread() const { return lookUpThread; }
    OvHibernate *keepAwake() const { return hibernate; }
    // The display station's fixed project, made when no project is open or
    // on its way.
    void createDisplayStationProject();
    // Starts the daemon program detached, without arguments, when it exists
    // and the daemon link is down; true when it was started.
    bool startDaemon(const QString &program);
    static QString daemonProgramPath();
    // The program identity the daemon keeps (command 13002).
    static OvDataPack programIdentity();
    // Sends the program identity when the daemon link is connected.
    void sendAppInfo();
    void startExitWatchdog();
    // Opens the W6 device's connection to the J4 console as the settings say.
    void applyConsoleConnection();

private:
    void startServices();
    void followSystemEvents();
    void onSettingsChanged(const QStringList &keys);
    void applyOutputTop();
    void bringToFront();
    void stopStationTransfers();
    void showBatchLoading(QEvent *event);

    OvLookUpAddressThread *lookUpThread = nullptr;
    OvHibernate *hibernate = nullptr;

    // ---- Menu commands, shortcuts and the dialogs and tool windows they
    // open (OrvaneWindowCommands.cpp, OrvaneWindowDialogs.cpp,
    // OrvaneWindowPanels.cpp).
public:
    // Each answers false when it was cancelled or could not be carried out.
    bool newProject(const QString &templateName = QString());
    bool openProjectDialog();
    bool saveProjectAsDialog();
    bool packProject();
    bool saveAsTemplate();
    // The check of the template-name box: true refuses the name.
    bool checkTemplateName(const QString &name);
    void showControlEndSettings();
    void showMasterSettings();
    void showSlaveSettings();
    void showSlaveManagement();
    void showStatusPanel();
    Q_INVOKABLE virtual void showPerformanceTool();
    Q_INVOKABLE virtual void showAutomaticTesting();
    Q_INVOKABLE virtual void showProtocolTest();
    Q_INVOKABLE virtual void showLogPanel();
    Q_INVOKABLE virtual void showWidgetInspector();
    Q_INVOKABLE virtual void showPlayerTest();
    void showTutorialVideo();
    static QString tutorialVideoPath();
    void toggleMouseHiddenOnOutScreen();
    // Minimising hides the status panel; closing after quit deletes it.
    void hideStatusPanel();
    void deleteStatusPanel();

    QDockWidget *performanceDock() const;
    QDockWidget *automaticTestingDock() const;
    QDockWidget *protocolTestDock() const;
    OvFrameDialog *logPanelDialog() const;
    OvFrameDialog *statusPanelDialog() const;
    QObject *widgetInspectorObject() const;
    OvFrameDialog *playerTestDialog() const;

    // Whether `pos` (window coordinates) lies in the 100 x 20 pixels at the
    // bottom-left corner of a window of `size`, where the hidden diagnostic
    // shortcuts work.
    static bool isInDiagnosticCorner(const QPoint &pos, const QSize &size);

private:
    void runAfterRoleSwitch(void (OrvaneWindow::*dialog)());
    // Hands the address to the desktop; tells the operator when nothing there
    // opens it.
    void openOnDesktop(const QUrl &url, const QString &title);
    void openUserManual();
    void openHotkeySheet();
    void showHelpDialog(int id);
    void showLinkageDevices();
    void showSystemSettingsPage();
    void openAdjacentPreplan(int step);
    bool askNewProjectTarget(st_ProjectNameStru &target, const QString &templateName);
    void showRoleSettings(const QString &title, const char *contentClass, const QMargins &margins, bool applyMap);
    QDockWidget *showToolDock(QPointer<QDockWidget> &dock, const QString &title, const char *contentClass);
    bool pointerInDiagnosticCorner() const;

    QPointer<QDockWidget> perfDock;
    QPointer<QDockWidget> testingDock;
    QPointer<QDockWidget> protocolDock;
    QPointer<OvFrameDialog> logPanel;
    QPointer<OvFrameDialog> statusPanel;
    QPointer<QObject> widgetInspector;
    QPointer<OvFrameDialog> playerTest;
    bool templateOverwrite = false;
    // ---- end of menu commands

    // Construction and layout.
    void watchDrives();
    void followWindowStateOnPage();
};
