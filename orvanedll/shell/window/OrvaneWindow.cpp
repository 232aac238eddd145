#include "shell/window/OrvaneWindow.h"

#include "shell/IOrvaneHostObject.h"
#include "shell/OvShellMessageIds.h"
#include "w6/W6Manager.h"
#include "shell/OrvaneApplication.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/window/OvCaptionWidget.h"
#include "shell/window/OvFocusReturn.h"
#include "shell/window/OvDisplayStatusWidget.h"
#include "shell/window/OvHostCustomStatusWidget.h"
#include "shell/OvLogCategories.h"
#include "shell/OvMainWindowAccess.h"
#include "machineusage/OvMachineUsage.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvStationRelations.h"
#include "shell/OvSessionEndGuard.h"
#include "shell/OvShellMenuServices.h"
#include "shell/window/OvShellPictures.h"
#include "shell/OvShellStyleSheets.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvToolBar.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/OvUSBDeviceManger.h"
#include "shell/window/OvWindowGeometry.h"
#include "shell/OvWindowServices.h"
#include "shell/window/ProjectPage.h"
#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuManager.h"
#include "dialogs/OvLoadingDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvProductInfo.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/BorderAdjustFilter.h"

#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {
std::atomic<OrvaneWindow *> madeWindow{nullptr};
float windowPixelRatio = 1.0f;
int lastPageIndex = -1;

// The menu command that opens the multi-machine status panel, and the
// object name of that panel's dialog.
const int statusPanelCommand = 2384;

// The bus messages the window follows; the ones whose subsystem is not part
// of this process yet are subscribed all the same and arrive once it is.
const int windowMessages[] = {1153, 1160, 1006, 1151, 1152, 1158, 1161, 1155, 1156, 1106, 2402, 2403, 2502,
                              2503, 1709, 1710, 1102, 1109, 2504, 2505, 2618, 2619, 2513, 2515, 13001,
                              OvShellMsg::StatusText};

const char *const toolBarStyle =
    "QToolBar#toolBar{background:#2A2A2B; border-top:1px solid #000000;}"
    "QToolBar::separator{background:#0b0b0b; width:1px; margin-right:3px; margin-left:3px; margin-top:7px; "
    "margin-bottom:7px;}"
    "QToolButton{margin-right:2px; margin-left:2px; border:0px solid #8f8f91; background:transparent;}"
    "QToolButton::menu-indicator { image: None; }";

QLabel *makeLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMouseTracking(true);
    return label;
}
}

OrvaneWindow::OrvaneWindow()
{
    madeWindow.store(this);
    OvShellPictures::ensureLoaded();
    if (isDisplayStation())
        hide();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    buildForm();
    applyStyleSheet(OvStyleSheet::WindowOrvane, this);
    setMouseTracking(true);
    OvShortCutManager::instance()->setReceiver(centralWidget());

    label_Version->setText(tr("版本：") + OvProductInfo::current().version);
    labelSaveImg->setPixmap(QPixmap(QStringLiteral(":/footer/Resources/footer/icon_news.png")));
    labelSaveImg->setStyleSheet(QStringLiteral(".QLabel{background:transparent;}"));
    for (QWidget *w : {static_cast<QWidget *>(frame), static_cast<QWidget *>(labelDispPanel),
                       static_cast<QWidget *>(label_W6ConntStat), static_cast<QWidget *>(label_GM),
                       static_cast<QWidget *>(label_Disk)})
        w->hide();
    OvShellCaptionState::shared().commandMissingPart = &OrvaneWindow::missingPartOf;
    installStationState();
    applyNetworkStatusRule();
    refreshStatusLinks();
    buildMainToolBar(toolBar);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    if (!isDisplayStation())
        new BorderAdjustFilter(this, header);

    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : windowMessages)
            bus->subscribe(this, id);

    // The figures come from the one resource-use detector of the
    // diagnostics library; without it they keep the form's texts.
    if (!isDisplayStation() && OvWindowServices::shared().machineUsageFeed) {
        OvWindowServices::shared().machineUsageFeed(this, [this](const OvMachineUsage &usage) {
            updateMachineUsage(&usage);
        });
    }

    connect(header, &OvCaptionWidget::windowMaxSizeSignal, this, &OrvaneWindow::onMaxSize);
    connect(header, &OvCaptionWidget::windowMiniSizeSignal, this, &OrvaneWindow::onMiniSize);
    connect(header, &OvCaptionWidget::windowCloseSignal, this, &OrvaneWindow::onQuit);
    connect(header, &OvCaptionWidget::onMenuFunc, this, &OrvaneWindow::onMenuExec);
    connect(header->globalLockButton(), &QPushButton::toggled, this, &OrvaneWindow::onGlobalBtnToggled);
    header->setMenuCommand([this](int id) { onMenuExec(id); });
    OvMenuManager::instance()->setServices(std::make_shared<OvShellMenuServices>());
    watchNativeWindow();
    watchDrives();
    connect(btn_networkStatusPanel, &QPushButton::clicked, this, [this] { execMenuCommand(statusPanelCommand); });

    sessionGuard = new OvSessionEndGuard(OvConfiger::instance(), this);
    sessionGuard->isProjectOpen = [] { return OvProjectStateProbe::isOpen(); };

    registerShortcuts();
    OvWindowServices::shared().createCustomDevices();
    messageTimer = new QTimer(this);
    messageTimer->setSingleShot(true);
    connect(messageTimer, &QTimer::timeout, this, &OrvaneWindow::clearStatusMessage);
    saveTipTimer = new QTimer(this);
    saveTipTimer->setSingleShot(true);
    connect(saveTipTimer, &QTimer::timeout, frame, &QWidget::hide);
    startWindowThreads();
    new OvFocusReturn(this);
}

OrvaneWindow::~OrvaneWindow()
{
    pageSwitcher = nullptr;
    OrvaneWindow *self = this;
    madeWindow.compare_exchange_strong(self, nullptr);
}

OrvaneWindow *OrvaneWindow::current()
{
    return madeWindow.load();
}

namespace {
// The floors below the window reach it through these entries, installed when
// the library is loaded.
const bool accessInstalled = [] {
    OvMainWindowAccess &access = OvMainWindowAccess::shared();
    access.makeWindow = [] { return OrvaneWindow::instance(); };
    access.madeWindow = []() -> QMainWindow * { return OrvaneWindow::current(); };
    access.windowInitialized = [] {
        OrvaneWindow *window = OrvaneWindow::current();
        return window && window->isInitialized();
    };
    access.closeWindowAfterQuit = [] {
        OrvaneWindow *window = OrvaneWindow::current();
        return window && window->closeAfterQuit();
    };
    return true;
}();
}

bool OrvaneWindow::isDisplayStation()
{
    OrvaneApplication *app = OrvaneApplication::current();
    return app && app->isDisplayVariant();
}

void OrvaneWindow::buildForm()
{
    setObjectName(QStringLiteral("OrvaneClass"));
    resize(1084, 634);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    setTabletTracking(true);
    setWindowTitle(QString());
    setStyleSheet(QStringLiteral("QMainWindow#OrvaneClass{background-color:rgb(43,42,42);}"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    central->setMouseTracking(true);
    central->setStyleSheet(QStringLiteral("QWidget#centralWidget{background-color:rgb(43,42,42);}"));
    auto *verticalLayout_2 = new QVBoxLayout(central);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    header = new OvCaptionWidget(central);
    header->setObjectName(QStringLiteral("header"));
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->setMinimumSize(0, 40);
    header->setMaximumSize(16777215, 40);
    verticalLayout_2->addWidget(header);

    toolBar = new OvToolBar(central);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolBar->setMaximumSize(16777215, 40);
    toolBar->setMouseTracking(true);
    toolBar->setFocusPolicy(Qt::StrongFocus);
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(30, 30));
    toolBar->setStyleSheet(QString::fromLatin1(toolBarStyle));
    toolBar->setWindowTitle(tr("toolBar"));
    verticalLayout_2->addWidget(toolBar);

    stackedWidget = new QStackedWidget(central);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setMouseTracking(true);
    stackedWidget->setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget{background:#0B0B0B;}"));
    verticalLayout_2->addWidget(stackedWidget, 1);

    buildStatusBar(central);
    verticalLayout_2->addWidget(bottom);
    setCentralWidget(central);
    stackedWidget->setCurrentIndex(-1);
}

void OrvaneWindow::buildStatusBar(QWidget *central)
{
    bottom = new QFrame(central);
    bottom->setObjectName(QStringLiteral("bottom"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottom->setMinimumSize(0, 28);
    bottom->setMaximumSize(16777215, 28);
    bottom->setMouseTracking(true);
    bottom->setFocusPolicy(Qt::StrongFocus);
    // The colour for the strip and everything on it; no border, which would
    // take the room of the 28-pixel-high footers.
    bottom->setStyleSheet(QStringLiteral("*{background:#2B2A2A;} QFrame#bottom{border:0px;}"));
    bottom->setFrameShape(QFrame::StyledPanel);
    bottom->setFrameShadow(QFrame::Raised);
    auto *horizontalLayout_2 = new QHBoxLayout(bottom);
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setContentsMargins(5, 0, 5, 0);

    label_Version = makeLabel("label_Version", bottom);
    label_Version->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_Version->setMinimumSize(16, 0);
    label_Version->setMaximumSize(16777215, 16);
    label_Version->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_Version->setIndent(10);
    label_Version->setStyleSheet(QStringLiteral("color:#ffffff;"));
    horizontalLayout_2->addWidget(label_Version);
    horizontalLayout_2->addItem(new QSpacerItem(63, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));

    frame = new QFrame(bottom);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setSpacing(5);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    labelSaveImg = makeLabel("labelSaveImg", frame);
    labelSaveImg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    labelSaveImg->setMinimumSize(16, 16);
    labelSaveImg->setMaximumSize(16777215, 16);
    labelSaveTips = makeLabel("labelSaveTips", frame);
    labelSaveTips->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    labelSaveTips->setMinimumSize(74, 0);
    labelSaveTips->setMaximumSize(16777215, 13);
    labelSaveTips->setStyleSheet(QStringLiteral("*{color:white;}"));
    labelSaveTips->setText(tr("工程已保存"));
    horizontalLayout->addWidget(labelSaveImg);
    horizontalLayout->addWidget(labelSaveTips);
    horizontalLayout_2->addWidget(frame);
    // Why a command or key did nothing: in the room the strip has to spare,
    // so a long text never widens the window; the tool tip holds it whole.
    labelMessage = makeLabel("labelMessage", bottom);
    labelMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    labelMessage->setStyleSheet(QStringLiteral("color:#ffd24e;"));
    horizontalLayout_2->addWidget(labelMessage, 1);

    label_W6ConntStat = makeLabel("label_W6ConntStat", bottom);
    label_W6ConntStat->setMinimumSize(100, 0);
    label_W6ConntStat->setStyleSheet(QStringLiteral("color:red;"));
    label_W6ConntStat->setAlignment(Qt::AlignCenter);
    label_W6ConntStat->setText(tr("未连接到W6设备"));
    // Without the W6 library the label says why no connection can come.
    W6Manager *w6 = W6Manager::instance();
    label_W6ConntStat->setToolTip(w6->unavailableReason());
    connect(w6, &W6Manager::Signal_W6Connected, label_W6ConntStat, [this](bool connected) {
        label_W6ConntStat->setText(connected ? tr("已连接到W6设备") : tr("未连接到W6设备"));
        label_W6ConntStat->setStyleSheet(connected ? QStringLiteral("color:#4ec94e;") : QStringLiteral("color:red;"));
    });
    horizontalLayout_2->addWidget(label_W6ConntStat);
    auto *widget_displayStatus = new OvDisplayStatusWidget(bottom);
    widget_displayStatus->setObjectName(QStringLiteral("widget_displayStatus"));
    widget_masterClientManage = new OvHostCustomStatusWidget(bottom);
    widget_masterClientManage->setObjectName(QStringLiteral("widget_masterClientManage"));
    widget_masterClientManage->setMinimumSize(0, 28);
    widget_masterClientManage->setMaximumSize(16777215, 28);
    horizontalLayout_2->addWidget(widget_displayStatus);
    horizontalLayout_2->addWidget(widget_masterClientManage);
    labelCenter = makeLabel("labelCenter", bottom);
    labelLinkpage = makeLabel("labelLinkpage", bottom);
    labelDispPanel = makeLabel("labelDispPanel", bottom);
    labelContorlPanel = makeLabel("labelContorlPanel", bottom);
    for (QLabel *l : {labelCenter, labelLinkpage, labelDispPanel, labelContorlPanel})
        horizontalLayout_2->addWidget(l);

    auto *frame_2 = new QFrame(bottom);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setMinimumSize(100, 0);
    frame_2->setStyleSheet(QStringLiteral("background:#2B2A2A"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    auto *horizontalLayout_3 = new QHBoxLayout(frame_2);
    horizontalLayout_3->setSpacing(20);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    label_CPU = makeLabel("label_CPU", frame_2);
    label_Memory = makeLabel("label_Memory", frame_2);
    label_GM = makeLabel("label_GM", frame_2);
    label_Disk = makeLabel("label_Disk", frame_2);
    label_temprature = makeLabel("label_temprature", frame_2);
    for (QLabel *l : {label_CPU, label_Memory, label_GM, label_Disk, label_temprature}) {
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        l->setMaximumSize(70, 16777215);
        l->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
        // Small enough that "CPU:99%" fits the 70-pixel column.
        QFont font = l->font();
        font.setPixelSize(11);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        horizontalLayout_3->addWidget(l);
    }
    label_CPU->setText(QStringLiteral("CPU:0%"));
    label_Memory->setText(tr("内存:0%"));
    label_GM->setText(tr("显存:0%"));
    label_Disk->setText(tr("磁盘:0%"));
    label_temprature->setText(tr("温度:0%"));
    fitUsageLabels();
    horizontalLayout_2->addWidget(frame_2);

    btn_networkStatusPanel = new QPushButton(bottom);
    btn_networkStatusPanel->setObjectName(QStringLiteral("btn_networkStatusPanel"));
    btn_networkStatusPanel->setToolTip(tr("多联机状态面板"));
    horizontalLayout_2->addWidget(btn_networkStatusPanel);
}

void OrvaneWindow::watchNativeWindow()
{
    winId();
    QWindow *native = windowHandle();
    if (!native)
        return;
    connect(native, &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) { header->slotWindowStateChanged(int(state)); });
    connect(native, &QWindow::xChanged, this, [this](int x) {
        const QScreen *primary = QGuiApplication::primaryScreen();
        if (primary && OvWindowGeometry::isOffDesktopX(x, width(), primary->virtualGeometry()))
            move(0, 0);
    });
    connect(native, &QWindow::yChanged, this, [this](int y) {
        const QScreen *primary = QGuiApplication::primaryScreen();
        if (primary && OvWindowGeometry::isOffDesktopY(y, height(), primary->virtualGeometry()))
            move(0, 0);
    });
    if (QScreen *screen = native->screen())
        windowPixelRatio = float(screen->devicePixelRatio());
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(1101, int(windowPixelRatio));
    // A change of the window's own screen: the display station stays full
    // screen, a maximised main window takes the new available area.
    auto followScreen = [this](QScreen *screen) {
        if (!screen || !windowHandle() || screen != windowHandle()->screen())
            return;
        if (isDisplayStation()) {
            showFullScreen();
        } else if (windowState() & Qt::WindowMaximized) {
            resize(screen->availableGeometry().size());
            move(0, 0);
        }
    };
    auto watchScreen = [this, followScreen](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, [followScreen, screen] { followScreen(screen); });
        connect(screen, &QScreen::availableGeometryChanged, this, [followScreen, screen] { followScreen(screen); });
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watchScreen);
}

void OrvaneWindow::watchDrives()
{
    OvUSBDeviceManger *drives = OvUSBDeviceManger::instance();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installNativeEventFilter(drives);
    // A drive that comes or goes changes what the media library finds below
    // its path; whether it came or went plays no part.
    auto rescan = [](const QString &path, bool) { OvWindowServices::shared().rescan(path); };
    connect(drives, &OvUSBDeviceManger::sigUDiskStateChanged, this, rescan);
    connect(drives, &OvUSBDeviceManger::sigNetworkDriveStateChanged, this, rescan);
}

void OrvaneWindow::refreshStatusLinks()
{
    // The footer's links lead to the settings dialog and the station
    // selection; without them in the build they stay disabled.
    const OvWindowServices &services = OvWindowServices::shared();
    const std::pair<QPushButton *, QString> links[] = {
        {widget_masterClientManage->settingsConnectButton(), services.showSystemSettings ? QString() : missingPartOf(2081)},
        {widget_masterClientManage->manageButton(),
         services.selectStations ? QString() : OvUnavailableNotice::needs(tr("站点选择"))}};
    for (const auto &[link, missing] : links) {
        link->setEnabled(missing.isEmpty());
        link->setToolTip(missing);
    }
}

// The menus and the status button read the station's role and relations
// through the caption state; a test that installed its own keeps it.
void OrvaneWindow::installStationState()
{
    OvShellCaptionState &state = OvShellCaptionState::shared();
    if (!state.stationRole)
        state.stationRole = [] { return OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")); };
    if (!state.stationRelation)
        state.stationRelation = [](int roleBit) {
            return !OvStationRelations::shared()->connectionNames(roleBit).isEmpty();
        };
}

void OrvaneWindow::applyNetworkStatusRule()
{
    const int role = OvShellCaptionState::shared().stationRoleValue();
    btn_networkStatusPanel->setVisible(role == 1 || role == 2);
}

QString OrvaneWindow::currentProjectPath() const
{
    const OvWindowServices &services = OvWindowServices::shared();
    return services.openProjectPath ? services.openProjectPath() : QString();
}

void OrvaneWindow::switchPage(int which)
{
    header->setProjectMode(which);
    if (pageSwitcher)
        pageSwitcher(which);
    // The work page needs more room than the start page the window was
    // placed for: once it has laid out, the window stays on its screen.
    QTimer::singleShot(0, this, &OrvaneWindow::keepOnScreen);
}

void OrvaneWindow::placeWorkPage()
{
    IOrvaneHostObject *host = OrvaneDllProvider::instance()->hostObject();
    page = host ? host->workPage(this) : nullptr;
    if (isDisplayStation()) {
        header->hide();
        bottom->hide();
        toolBar->hide();
        if (page) {
            // Double-clicking the page toggles full screen, not maximised.
            auto *filter = new BorderAdjustFilter(this, page);
            filter->setDoubleClickFullScreen(1);
            page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            stackedWidget->addWidget(page);
            stackedWidget->setCurrentIndex(0);
            followWindowStateOnPage();
        }
        pageSwitcher = [this](int) { stackedWidget->setCurrentIndex(0); };
        return;
    }
    projectPage = new ProjectPage(this);
    stackedWidget->addWidget(projectPage);
    projectPage->refreshTemplates();
    projectPage->refreshRecentProjects();
    if (page) {
        page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        stackedWidget->addWidget(page);
    } else {
        qCWarning(orvaneCategory) << "The host gave no work page";
    }
    pageSwitcher = [this](int which) {
        if (which == lastPageIndex)
            return;
        lastPageIndex = which;
        if (which == StartPage) {
            stackedWidget->setCurrentIndex(0);
            projectPage->refreshTemplates();
            // Shown, the page has rebuilt what changed while it was hidden.
            if (projectPage->recentProjectsStale())
                projectPage->refreshRecentProjects();
        } else if (which == WorkPage && page) {
            stackedWidget->setCurrentIndex(1);
        }
    };
    applyNetworkStatusRule();
}

QRect OrvaneWindow::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void OrvaneWindow::onMaxSize()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void OrvaneWindow::onMiniSize()
{
    hideStatusPanel();
    showMinimized();
}

void OrvaneWindow::followWindowStateOnPage()
{
    QWindow *native = windowHandle();
    if (!native || !page)
        return;
    // The display page's operation that follows the window state.
    connect(native, &QWindow::windowStateChanged, page, [this](Qt::WindowState state) {
        QMetaObject::invokeMethod(page, "followWindowState", Q_ARG(int, int(state)));
    });
}

void OrvaneWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (loadingDlg && loadingDlg->isVisible())
        loadingDlg->setGeometry(0, 0, width(), height());
    updateStandbyMask(globalRect());
}

void OrvaneWindow::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    updateLockFrame(globalRect());
    QMainWindow::showEvent(event);
}
