#include "shell/window/OvCaptionWidget.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvShellExtensions.h"
#include "shell/window/OvShellPictures.h"

#include "menus/OvCaptionMenuFunctions.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFile>
#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum CaptionMessage {
    RemoteClientAccepted = 1014, RemoteClientGone = 1015, RemoteHeartbeatStopped = 1016,
    SettingsChanged = 1102, ProjectOpening = 1151, ProjectOpened = 1158, ProjectLoaded = 1160,
    MediaBatchBegins = 1620, MediaBatchEnded = 1621, DevelopToolChanged = 1634,
};
const int captionMessages[] = {1620, 1621, 1014, 1015, 1016, 1160, 1158, 1151, 1102, 1634};

// Room kept free on each side of the lock button.
const int lockMargin = 12;
const int lockSize = 32;
// Screens narrower than this give the menu buttons narrow margins.
const int narrowScreenWidth = 1280;

const char *const maximisedStrip = ":/header/Resources/header/btn_top_quanping_nor_hot_press.png";
const char *const normalStrip = ":/header/Resources/header/btn_top_chuangkouhua_nor_hot_press.png";

const char *const captionFrameStyle =
    "QFrame#frame{background:#2b2a2a;border:0px;}"
    "QFrame#frame_2,QFrame#frame_3{border:0px;}"
    "QPushButton{font-size:16px;border:0px solid #8f8f91;border-radius:0px;background:#2b2a2a;color:white;}"
    "QPushButton:hover{background:#323232;}"
    "QPushButton:pressed{background:#323232;}"
    "QPushButton:disabled{color:grey;}";
const char *const glyphButtonStyle =
    "QPushButton{color:white;background:transparent;border:0px;font-size:18px;}"
    "QPushButton:hover{background:#3a3a3a;}";

// The button's picture strip; a plain glyph where the picture is missing.
void setStrip(OvUILIB::OvToolButton *button, const QString &strip, const QString &glyph)
{
    if (QFile::exists(strip)) {
        OvUILIB::setButtonImageFile(button, strip);
        return;
    }
    button->setText(glyph);
    button->setStyleSheet(QString::fromLatin1(glyphButtonStyle));
}
}

OvCaptionWidget::OvCaptionWidget(QWidget *parent, const OvCaptionState *state, OvConfiger *store)
    : QWidget(parent), settings(store ? store : OvConfiger::instance())
{
    OvShellPictures::ensureLoaded();
    functions = std::make_unique<OvCaptionMenuFunctions>(state ? *state : OvShellCaptionState::shared(),
                                                          *settings);
    buildForm();
    label_test->hide();

    lockButton = new OvUILIB::OvToolButton(this);
    lockButton->setObjectName(QStringLiteral("btnGlobalLock"));
    lockButton->setCheckable(true);
    const QString lockStrip = QStringLiteral(":/control/Resources/control/btn_suoding_dis_nor_hot_press.png");
    if (QFile::exists(lockStrip)) {
        OvUILIB::setCheckImageFiles(lockButton, lockStrip, lockStrip);
    } else {
        lockButton->setText(tr("锁"));
        lockButton->setStyleSheet(QString::fromLatin1(glyphButtonStyle)
                                  + QStringLiteral("QPushButton:checked{color:#e8c740;}"));
    }
    lockButton->setFixedSize(lockSize, lockSize);
    lockButton->setToolTip(tr("全局锁定") + QStringLiteral("[%1]").arg(QStringLiteral("Ctrl+L")));
    lockButton->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    topWindow = this;
    while (topWindow->parentWidget())
        topWindow = topWindow->parentWidget();

    btnWindowMenu->hide();
    btnTimeLineMenu->hide();
    setStrip(btnClose, QStringLiteral(":/header/Resources/header/btn_top_guanbi_nor_hot_press.png"), QStringLiteral("×"));
    setStrip(btnMaxSize, QString::fromLatin1(maximisedStrip), QStringLiteral("□"));
    setStrip(btnMiniSize, QStringLiteral(":/header/Resources/header/btn_top_zuixiaohua_nor_hot_press.png"), QStringLiteral("–"));
    setStrip(btnHelp, QStringLiteral(":/header/Resources/header/btn_top_bangzhu_nor_hot_press.png"), QStringLiteral("?"));
    btnEditMenu->hide();
    btnProgramMenu->hide();
    padControlWidget->hide();

    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    const QPixmap logo = context ? QPixmap::fromImage(context->programLogo()) : QPixmap();
    if (!logo.isNull()) {
        label_Icon->setPixmap(logo);
        label_Icon->resize(logo.size());
    }
    label_Icon->show();

    btnDebug->setVisible(settings->getConfigBool(QStringLiteral("DevelopTool")));
    btnSettingMenu->show();
    labelUnattended->setVisible(settings->getConfigBool(QStringLiteral("Unattended")));

    connect(btnClose, &QPushButton::clicked, this, &OvCaptionWidget::windowCloseSignal);
    connect(btnMaxSize, &QPushButton::clicked, this, &OvCaptionWidget::windowMaxSizeSignal);
    connect(btnMiniSize, &QPushButton::clicked, this, &OvCaptionWidget::windowMiniSizeSignal);
    connect(btnHelp, &QPushButton::clicked, this, &OvCaptionWidget::slotOnHelp);
    connect(btnFileMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnFileMenu);
    connect(btnEditMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnEditMenu);
    connect(btnCanvarsMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnCanvarsMenu);
    connect(btnMultiOnlineMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnMultiOnlineMenu);
    connect(btnMediasMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnMediaMenu);
    connect(btnProgramMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnProgramMenu);
    connect(btnWindowMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnWindowMenu);
    connect(btnTimeLineMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnTimeLineMenu);
    connect(btnSettingMenu, &QPushButton::clicked, this, &OvCaptionWidget::slotOnSettingMenu);
    connect(btnTool, &QPushButton::clicked, this, &OvCaptionWidget::slotOnTool);
    connect(btnDebug, &QPushButton::clicked, this, &OvCaptionWidget::slotOnDebug);

    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : captionMessages)
            bus->subscribe(this, id);
    // The lock's place depends on where its neighbours end up.
    for (QWidget *w : lockNeighbours())
        w->installEventFilter(this);
}

QList<QWidget *> OvCaptionWidget::lockNeighbours() const
{
    return {label_Icon, btnFileMenu, btnEditMenu, btnCanvarsMenu, btnMultiOnlineMenu, btnMediasMenu, btnProgramMenu,
            btnWindowMenu, btnTimeLineMenu, btnSettingMenu, btnTool, btnDebug, frame_3};
}

void OvCaptionWidget::placeLockButton()
{
    // Centred on the bar when the middle is free, else in the middle of the
    // free stretch between the menu buttons and the window buttons.
    int menusEnd = 0;
    for (QWidget *w : lockNeighbours())
        if (w != frame_3 && w->isVisible())
            menusEnd = std::max(menusEnd, w->mapTo(this, QPoint(w->width(), 0)).x());
    const int first = menusEnd + lockMargin;
    const int last = frame_3->mapTo(this, QPoint(0, 0)).x() - lockMargin - lockButton->width();
    int x = (width() - lockButton->width()) / 2;
    if (first <= last && (x < first || x > last))
        x = first + (last - first) / 2;
    lockButton->move(x, (height() - lockButton->height()) / 2);
}

bool OvCaptionWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move: case QEvent::Resize: case QEvent::Show: case QEvent::Hide:
        placeLockButton();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

OvCaptionWidget::~OvCaptionWidget() = default;

QPushButton *OvCaptionWidget::addMenuButton(const char *name, const char *text, int minHeight)
{
    auto *button = new QPushButton(tr(text), frame);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(minHeight);
    return button;
}

OvUILIB::OvToolButton *OvCaptionWidget::addWindowButton(const char *name)
{
    auto *button = new OvUILIB::OvToolButton(frame_3);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(40, 40);
    return button;
}

void OvCaptionWidget::buildForm()
{
    setObjectName(QStringLiteral("OvCaptionWidget"));
    resize(1319, 44);
    setMouseTracking(true);
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMouseTracking(true);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QString::fromLatin1(captionFrameStyle));
    verticalLayout_2->addWidget(frame);

    auto *horizontalLayout_3 = new QHBoxLayout(frame);
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(5, -1, 10, -1);
    auto *horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setSpacing(6);
    label_Icon = new QLabel(frame);
    label_Icon->setObjectName(QStringLiteral("label_Icon"));
    label_Icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_Icon->setStyleSheet(QStringLiteral("background:transparent;"));
    label_Icon->setPixmap(QPixmap(QStringLiteral(":/header/Resources/header/logo-y6.png")));
    label_test = new QLabel(frame);
    label_test->setObjectName(QStringLiteral("label_test"));
    label_test->setFixedSize(49, 29);
    label_test->setStyleSheet(QStringLiteral("background:transparent;"));
    label_test->setPixmap(QPixmap(QStringLiteral(":/header/Resources/header/icon_test.png")));
    horizontalLayout_4->addWidget(label_Icon);
    horizontalLayout_4->addWidget(label_test);
    horizontalLayout_2->addLayout(horizontalLayout_4);
    auto *frame_2 = new QFrame(frame);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    horizontalLayout_2->addWidget(frame_2);
    horizontalLayout_2->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    btnFileMenu = addMenuButton("btnFileMenu", QT_TR_NOOP("文件"), 24);
    btnEditMenu = addMenuButton("btnEditMenu", QT_TR_NOOP("编辑"), 24);
    btnCanvarsMenu = addMenuButton("btnCanvarsMenu", QT_TR_NOOP("画布"), 24);
    btnMultiOnlineMenu = addMenuButton("btnMultiOnlineMenu", QT_TR_NOOP("多联机"), 24);
    btnMediasMenu = addMenuButton("btnMediasMenu", QT_TR_NOOP("资源"), 24);
    btnProgramMenu = addMenuButton("btnProgramMenu", QT_TR_NOOP("节目"), 24);
    btnWindowMenu = addMenuButton("btnWindowMenu", QT_TR_NOOP("窗口"), 24);
    btnTimeLineMenu = addMenuButton("btnTimeLineMenu", QT_TR_NOOP("时间轴"), 24);
    btnSettingMenu = addMenuButton("btnSettingMenu", QT_TR_NOOP("设置"), 24);
    btnTool = addMenuButton("btnTool", QT_TR_NOOP("工具"), 26);
    btnDebug = addMenuButton("btnDebug", QT_TR_NOOP("调试"), 26);
    for (QPushButton *b : {btnFileMenu, btnEditMenu, btnCanvarsMenu, btnMultiOnlineMenu, btnMediasMenu,
                           btnProgramMenu, btnWindowMenu, btnTimeLineMenu, btnSettingMenu, btnTool, btnDebug})
        horizontalLayout_2->addWidget(b);
    btnTool->setMaximumWidth(95);
    btnDebug->setMaximumWidth(95);
    horizontalLayout_3->addLayout(horizontalLayout_2);
    // The lock button floats over this stretch; it never gets narrower than
    // the button and its margins, so the button covers no neighbour.
    horizontalLayout_3->addItem(
        new QSpacerItem(lockSize + 2 * lockMargin, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));

    frame_3 = new QFrame(frame);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    frame_3->setFrameShape(QFrame::StyledPanel);
    frame_3->setFrameShadow(QFrame::Raised);
    auto *horizontalLayout = new QHBoxLayout(frame_3);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The remote-device banner of the device linkage; a plain widget stands
    // in while that subsystem is not part of the process.
    padControlWidget = OvShellExtensions::shared().createContent(QStringLiteral("OvIPadConnectWidget"), frame_3);
    if (!padControlWidget)
        padControlWidget = new QWidget(frame_3);
    padControlWidget->setObjectName(QStringLiteral("padControlWidget"));
    padControlWidget->setMinimumSize(100, 40);
    labelUnattended = new QLabel(tr("无人值守"), frame_3);
    labelUnattended->setObjectName(QStringLiteral("labelUnattended"));
    labelUnattended->setFixedSize(70, 40);
    labelUnattended->setStyleSheet(QStringLiteral(
        "color:#e8c740;background:transparent;font-weight:75;font-size:11pt;font-family:Arial;"));
    btnHelp = addWindowButton("btnHelp");
    btnMiniSize = addWindowButton("btnMiniSize");
    btnMaxSize = addWindowButton("btnMaxSize");
    btnClose = addWindowButton("btnClose");
    horizontalLayout->addWidget(padControlWidget);
    horizontalLayout->addWidget(labelUnattended);
    for (QWidget *w : {static_cast<QWidget *>(btnHelp), static_cast<QWidget *>(btnMiniSize),
                       static_cast<QWidget *>(btnMaxSize), static_cast<QWidget *>(btnClose)})
        horizontalLayout->addWidget(w);
    horizontalLayout_3->addWidget(frame_3);
}

QPushButton *OvCaptionWidget::menuButton(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

bool OvCaptionWidget::isMenuItemEnabled(int id) const
{
    return functions->enabled(id) && OvShellCaptionState::shared().isCommandAvailable(id);
}
QString OvCaptionWidget::menuItemDisabledReason(int id) const
{
    // A part missing from the build is the deeper reason: say that first.
    const QString missing = OvShellCaptionState::shared().missingPartOf(id);
    return missing.isEmpty() ? functions->disabledReason(id) : missing;
}
bool OvCaptionWidget::isMenuItemVisible(int id) const
{
    // The control-end and slave entries follow the configured role as well.
    const int role = settings->getConfigInt(QStringLiteral("OrvaneDeviceRole"));
    if (id == 2306 || id == 2310)
        return role == 1;
    if (id == 2308)
        return role == 8;
    return functions->visible(id);
}
bool OvCaptionWidget::isMenuItemChecked(int id) const { return functions->marked(id); }

void OvCaptionWidget::setProjectMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    const bool open = mode != 0;
    // A disabled menu says why; Qt shows tool tips of disabled buttons too.
    const QString reason = open ? QString() : tr("请先新建或打开工程。");
    for (QPushButton *b : {btnEditMenu, btnCanvarsMenu, btnMediasMenu, btnProgramMenu, btnWindowMenu, btnTimeLineMenu}) {
        b->setEnabled(open);
        b->setToolTip(reason);
    }
    btnFileMenu->setEnabled(true);
    btnMultiOnlineMenu->setEnabled(true);
    // The window and time-line menus are the work page's: they hold its
    // panels (the prize draw and the time code among them) and its time
    // line, which no other entry reaches, so they show whenever the host
    // gave the window a work page.
    const bool workPage = playPageWidget() != nullptr;
    btnWindowMenu->setVisible(workPage);
    btnTimeLineMenu->setVisible(workPage);
}

OvMenuEntryFunctions OvCaptionWidget::functionsForKind(int kind) const
{
    OvMenuEntryFunctions f = functions->functionsForKind(kind, menuCommand, workPageFunctions(45),
                                                          workPageFunctions(49));
    if (kind != 5 && kind != 6) {
        f.visible = [this](int id) { return isMenuItemVisible(id); };
        // Entries whose part is not in this build show disabled.
        f.enabled = [this](int id) { return isMenuItemEnabled(id); };
        f.disabledReason = [this](int id) { return menuItemDisabledReason(id); };
    }
    return f;
}

OvMenuEntryFunctions OvCaptionWidget::workPageFunctions(int firstOperation) const
{
    // The host's work page answers its two menus through four operations
    // each: enabled, visible, check mark, run. A page without them leaves
    // every entry out.
    static const char *const operations[] = {"isWindowMenuEnabled", "isWindowMenuVisible", "isWindowMenuChecked",
                                             "runWindowMenu", "isTimeLineMenuEnabled", "isTimeLineMenuVisible",
                                             "isTimeLineMenuChecked", "runTimeLineMenu"};
    const int base = firstOperation == 45 ? 0 : 4;
    QPointer<QWidget> page = playPageWidget();
    auto ask = [page](const char *operation) {
        return [page, operation](int id) {
            bool answer = false;
            if (page)
                QMetaObject::invokeMethod(page, operation, Qt::DirectConnection, Q_RETURN_ARG(bool, answer),
                                          Q_ARG(int, id));
            return answer;
        };
    };
    OvMenuEntryFunctions f;
    f.enabled = ask(operations[base]);
    f.visible = ask(operations[base + 1]);
    f.marked = ask(operations[base + 2]);
    const OvMenuFlagFunction run = ask(operations[base + 3]);
    f.fallback = [run](int id) { run(id); };
    return f;
}

QWidget *OvCaptionWidget::playPageWidget() const
{
    return window()->findChild<QWidget *>(QStringLiteral("PlayPageWidget"));
}

void OvCaptionWidget::openMenu(int kind, QPushButton *button)
{
    if ((kind == OvMenuManager::WindowMenu || kind == OvMenuManager::TimeLineMenu) && !playPageWidget())
        return;
    OvMenuManager *manager = OvMenuManager::instance();
    OvDynamicMenu *menu = manager ? manager->buildCaptionMenu(kind, functionsForKind(kind)) : nullptr;
    if (!menu)
        return;
    QPoint at = button->mapTo(this, QPoint(0, 0));
    at = mapToGlobal(at) + QPoint(0, button->height());
    if (kind == OvMenuManager::TimeLineMenu)
        menu->QMenu::exec(at);
    else
        menu->execAt(at);
    delete menu;
}

void OvCaptionWidget::slotOnFileMenu() { openMenu(OvMenuManager::ProjectMenu, btnFileMenu); }
void OvCaptionWidget::slotOnEditMenu() { openMenu(OvMenuManager::EditMenu, btnEditMenu); }
void OvCaptionWidget::slotOnCanvarsMenu() { openMenu(OvMenuManager::ViewMenu, btnCanvarsMenu); }
void OvCaptionWidget::slotOnMultiOnlineMenu() { openMenu(OvMenuManager::MultiStationMenu, btnMultiOnlineMenu); }
void OvCaptionWidget::slotOnMediaMenu() { openMenu(OvMenuManager::MediaMenu, btnMediasMenu); }
void OvCaptionWidget::slotOnProgramMenu() { openMenu(OvMenuManager::ProgramMenu, btnProgramMenu); }
void OvCaptionWidget::slotOnWindowMenu() { openMenu(OvMenuManager::WindowMenu, btnWindowMenu); }
void OvCaptionWidget::slotOnTimeLineMenu() { openMenu(OvMenuManager::TimeLineMenu, btnTimeLineMenu); }
void OvCaptionWidget::slotOnSettingMenu() { openMenu(OvMenuManager::SettingsMenu, btnSettingMenu); }
void OvCaptionWidget::slotOnHelp() { openMenu(OvMenuManager::HelpMenu, btnHelp); }
void OvCaptionWidget::slotOnTool() { openMenu(OvMenuManager::ToolsMenu, btnTool); }
void OvCaptionWidget::slotOnDebug() { openMenu(OvMenuManager::DebugMenu, btnDebug); }

void OvCaptionWidget::slotWindowStateChanged(int state)
{
    const bool large = (state & 6) != 0;
    setStrip(btnMaxSize, QString::fromLatin1(large ? maximisedStrip : normalStrip), large ? QStringLiteral("❐") : QStringLiteral("□"));
    btnMaxSize->setProperty("ovStrip", QString::fromLatin1(large ? maximisedStrip : normalStrip));
}

void OvCaptionWidget::customEvent(QEvent *event)
{
    const auto *data = dynamic_cast<OvAnyDataEvent *>(event);
    switch (int(event->type())) {
    case RemoteClientAccepted: padControlWidget->show(); break;
    case RemoteClientGone:
    case RemoteHeartbeatStopped: padControlWidget->hide(); break;
    case SettingsChanged: {
        const QStringList *keys = data ? data->valueAs<QStringList>() : nullptr;
        if (keys && keys->contains(QStringLiteral("Unattended")))
            labelUnattended->setVisible(settings->getConfigBool(QStringLiteral("Unattended")));
        break;
    }
    case ProjectOpening:
    case ProjectOpened: lockButton->show(); break;
    case MediaBatchBegins:
    case MediaBatchEnded: {
        const bool enable = int(event->type()) == MediaBatchEnded;
        btnFileMenu->setEnabled(enable);
        btnClose->setEnabled(enable);
        break;
    }
    case DevelopToolChanged: {
        const bool *on = data ? data->valueAs<bool>() : nullptr;
        if (on)
            btnDebug->setVisible(*on);
        break;
    }
    default: QWidget::customEvent(event); break;
    }
}

void OvCaptionWidget::focusInEvent(QFocusEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::focusInEvent(event);
}

void OvCaptionWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 46, 58));
    QWidget::paintEvent(event);
}

void OvCaptionWidget::resizeEvent(QResizeEvent *event)
{
    placeLockButton();
    // On a narrow screen the menu buttons keep less room around their
    // texts: with every menu shown the title bar must still fit the screen,
    // or a maximised window would reach past it.
    const QScreen *screen = window()->screen();
    const int padding = screen && screen->availableGeometry().width() < narrowScreenWidth ? 12 : 30;
    for (QPushButton *b : {btnFileMenu, btnEditMenu, btnCanvarsMenu, btnMultiOnlineMenu, btnMediasMenu, btnWindowMenu,
                           btnTimeLineMenu, btnProgramMenu, btnSettingMenu, btnDebug, btnTool})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + padding);
    QWidget::resizeEvent(event);
}
