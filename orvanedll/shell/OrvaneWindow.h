#pragma once
// The program's one main window, handed to the host by CreateOrvane: a
// frameless window with the title bar on top, the main tool bar below it, a
// page stack (the start page and the host's work page) and the status bar.
// initialize() places the pages, runs the window hooks, restores the
// geometry and shows the start page; the first close stops the
// single-instance servers and arms the exit watchdog. The display station
// shows its work page full screen without title, tool and status bars.
#include "shell/OrvalerBaseWindow.h"
#include "singleton/Instance.h"

#include <QPointer>
#include <functional>

class OvCaptionWidget;
class OvGlobalLockFrame;
class OvLoadingDlg;
class OvMachineUsageReader;
class OvStandbyMask;
class OvSessionEndGuard;
class ProjectPage;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolBar;
struct OvMachineUsage;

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
    void applyNetworkStatusRule();
    // The window's rectangle in screen coordinates.
    QRect globalRect() const;
    // Runs a menu command; true for every id, known or not.
    bool execMenuCommand(int id);
    void createLoadingDialog();
    OvLoadingDlg *loadingDialog() const { return loadingDlg; }
    bool isLoadingVisible() const;
    static QString batchKindWord(bool reservedGroup, int groupType);
    void updateLockFrame(const QRect &rect);
    void updateStandbyMask(const QRect &rect);
    OvGlobalLockFrame *globalLockFrame() const { return lockFrame; }
    OvStandbyMask *standbyMaskFrame() const { return standbyMask; }

Q_SIGNALS:
    // A project file to open was handed over (bus message 1155).
    void projectOpenRequested(const QString &path);
    // A menu command that no subsystem of this process carries out yet.
    void menuCommandUnhandled(int id);

public Q_SLOTS:
    void onMaxSize();
    void onMiniSize();
    void onQuit();
    void onMenuExec(int id);
    void onLoadingSlot();
    void onGlobalBtnToggled(bool checked);

protected:
    void closeEvent(QCloseEvent *event) override;
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void buildStatusBar(QWidget *central);
    void watchNativeWindow();
    void restoreGeometry();
    void sampleMachineUsage();
    void registerShortcuts();
    void applySetting(const QString &key, const QVariant &value);
    void toggleSetting(const QString &key);
    void switchRole(int role);
    void showLoading(const QString &text);
    void hideLoading();
    void openRecentProject(int index, bool startPageWhenMissing);

    OvCaptionWidget *header = nullptr;
    QToolBar *toolBar = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QFrame *bottom = nullptr;
    QLabel *label_Version = nullptr;
    QFrame *frame = nullptr;
    QLabel *labelSaveImg = nullptr;
    QLabel *labelSaveTips = nullptr;
    QLabel *label_W6ConntStat = nullptr;
    QLabel *labelCenter = nullptr, *labelLinkpage = nullptr, *labelDispPanel = nullptr, *labelContorlPanel = nullptr;
    QLabel *label_CPU = nullptr, *label_Memory = nullptr, *label_GM = nullptr, *label_Disk = nullptr,
           *label_temprature = nullptr;
    QPushButton *btn_networkStatusPanel = nullptr;
    ProjectPage *projectPage = nullptr;
    std::function<void(int)> pageSwitcher;
    QTimer *saveTipTimer = nullptr;
    OvLoadingDlg *loadingDlg = nullptr;
    OvGlobalLockFrame *lockFrame = nullptr;
    OvStandbyMask *standbyMask = nullptr;
    OvSessionEndGuard *sessionGuard = nullptr;
    QTimer *usageTimer = nullptr;
    OvMachineUsageReader *usageReader = nullptr;
    QPointer<QWidget> page;
    bool initialized = false;
    bool closing = false;

    // Construction and layout.
    void watchDrives();
    void followWindowStateOnPage();
};
