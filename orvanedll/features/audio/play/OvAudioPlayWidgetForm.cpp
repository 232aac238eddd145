// The panel's form, looks and menus.
#include "features/audio/play/OvAudioPlayWidget.h"

#include "features/audio/play/OvAudioPlayChoices.h"
#include "features/audio/play/OvAudioPlayListView.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace AudioPlayWidgetForm {

const QString pictures = QStringLiteral(":/audioplay/Resources/audioplay/");

QSpacerItem *fixedSpace(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QSpacerItem *stretchSpace(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

OvUILIB::OvToolButton *button(QWidget *parent, const char *name, int size, const QString &tip, const QString &strip)
{
    auto *made = new OvUILIB::OvToolButton(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setFixedSize(size, size);
    made->setToolTip(tip);
    made->setFocusPolicy(Qt::StrongFocus);
    OvUILIB::setButtonImageFile(made, pictures + strip);
    return made;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

const char *const menuStyle =
    "QMenu{background:#323232;border:1px solid #3f4455;color:#eeeeee;}"
    "QMenu::icon,QMenu::indicator{padding-left:12px;left:12px;}"
    "QMenu::item{padding:4px 24px;}"
    "QMenu::item:selected{background:#4b5161;}"
    "QMenu::indicator:exclusive:checked{image:url(:/menu/Resources/menu/icon_gouxuan.png);}"
    "QMenu::indicator:exclusive:unchecked{image:url(:/menu/Resources/menu/icon_null.png);}"
    "QMenu::separator{height:1px;background:#3f4455;}";

} // namespace AudioPlayWidgetForm

void OvAudioPlayWidget::buildForm()
{
    using namespace AudioPlayWidgetForm;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvAudioPlayWidget"));
    resize(447, 727);
    setStyleSheet(QStringLiteral("background:#0b0b0b;border:none"));
    setWindowTitle(QStringLiteral("OvAudioPlayWidget"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto *timeStrip = new QWidget(this);
    timeStrip->setObjectName(QStringLiteral("widget"));
    timeStrip->setFixedHeight(60);
    timeStrip->setStyleSheet(QStringLiteral("QWidget#widget{background-image:url(%1timebg.png);background-repeat:repeat-x;}").arg(pictures));
    auto *timeColumn = new QVBoxLayout(timeStrip);
    timeColumn->setObjectName(QStringLiteral("verticalLayout"));
    timeColumn->setSpacing(0);
    timeColumn->setContentsMargins(0, 0, 0, 0);
    auto *times = new QHBoxLayout;
    times->setObjectName(QStringLiteral("horizontalLayout"));
    times->setSpacing(0);
    lbPlaylong = label(timeStrip, "lbPlaylong", QStringLiteral("00:00:00"));
    lbPlaylong->setFont(QFont(QStringLiteral("微软雅黑"), 22));
    lbPlayMode = label(timeStrip, "lbPlayMode", QString());
    lbPlayMode->setFixedSize(24, 24);
    lbTimelong = label(timeStrip, "lbTimelong", QStringLiteral("00:00:00"));
    lbTimelong->setFont(QFont(QStringLiteral("微软雅黑"), 14));
    // The times keep their width on a narrow work page; the spaces give.
    lbPlaylong->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    lbTimelong->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    times->addItem(fixedSpace(18));
    times->addWidget(lbPlaylong);
    times->addItem(stretchSpace(272));
    times->addWidget(lbPlayMode);
    times->addItem(new QSpacerItem(36, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    times->addWidget(lbTimelong);
    times->addItem(fixedSpace(18));
    timeColumn->addLayout(times, 1);
    sdPlay = new OvSlider(timeStrip);
    sdPlay->setObjectName(QStringLiteral("sdPlay"));
    sdPlay->setOrientation(Qt::Horizontal);
    sdPlay->setFixedHeight(12);
    sdPlay->setPageStep(0);
    sdPlay->setTracking(false);
    timeColumn->addWidget(sdPlay);
    column->addWidget(timeStrip);

    auto *transport = new QWidget(this);
    transport->setObjectName(QStringLiteral("widget_2"));
    transport->setFixedHeight(48);
    transport->setStyleSheet(QStringLiteral("background-color:#1d1d1d"));
    auto *transportRow = new QHBoxLayout(transport);
    transportRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    transportRow->setSpacing(0);
    transportRow->setContentsMargins(18, 0, 18, 0);
    lbName = label(transport, "lbName", tr("暂无播放文件"));
    lbName->setFont(QFont(QStringLiteral("微软雅黑"), 14));
    btnPlay = button(transport, "btnPlay", 36, tr("播放"), QStringLiteral("btn_bofang_dis_nor_hot_press.png"));
    btnStop = button(transport, "btnStop", 28, tr("停止"), QStringLiteral("btn_stop_dis_nor_hot_press.png"));
    btnVol = button(transport, "btnVol", 18, tr("静音/恢复"), QStringLiteral("btn_yinliang_dis_nor_hot_press.png"));
    sdVol = new OvSlider(transport);
    sdVol->setObjectName(QStringLiteral("sdVol"));
    sdVol->setOrientation(Qt::Horizontal);
    sdVol->setFixedSize(88, 14);
    sdVol->setRange(0, 100);
    transportRow->addWidget(lbName, 1);
    transportRow->addItem(fixedSpace(6));
    transportRow->addWidget(btnPlay);
    transportRow->addItem(fixedSpace(12));
    transportRow->addWidget(btnStop);
    transportRow->addItem(fixedSpace(12));
    transportRow->addWidget(btnVol);
    transportRow->addItem(fixedSpace(4));
    transportRow->addWidget(sdVol);
    column->addWidget(transport);

    QLabel *separator = label(this, "lbSpaceV", QString());
    separator->setFixedHeight(3);
    separator->setStyleSheet(QStringLiteral("background-color:#0b0b0b"));
    column->addWidget(separator);
    listView = new OvAudioPlayListView(this);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setMinimumHeight(64);
    column->addWidget(listView);

    auto *tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("widget_3"));
    tools->setFixedHeight(32);
    tools->setStyleSheet(QStringLiteral("background-color:#1d1d1d"));
    auto *toolRow = new QHBoxLayout(tools);
    toolRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    toolRow->setSpacing(0);
    toolRow->setContentsMargins(0, 0, 0, 0);
    btnAdd = button(tools, "btnAdd", 14, tr("添加音频"), QStringLiteral("btn_add_dis_nor_hot_pre.png"));
    btnDel = button(tools, "btnDel", 14, tr("删除"), QStringLiteral("btn_deleteping_dis_nor_hot_pre.png"));
    btnReset = button(tools, "btnReset", 14, tr("重置播放状态"), QStringLiteral("btn_huanyuan_dis_nor_hot_pre.png"));
    toolRow->addItem(fixedSpace(20));
    toolRow->addWidget(btnAdd);
    toolRow->addItem(fixedSpace(20));
    toolRow->addWidget(btnDel);
    toolRow->addItem(fixedSpace(20));
    toolRow->addWidget(btnReset);
    toolRow->addItem(stretchSpace(40));
    column->addWidget(tools);
    setTabOrder(sdPlay, btnPlay);
    setTabOrder(btnPlay, btnStop);
    setTabOrder(btnStop, btnVol);
    setTabOrder(btnVol, sdVol);
    setTabOrder(sdVol, listView);
    setTabOrder(listView, btnAdd);
    setTabOrder(btnAdd, btnDel);
    setTabOrder(btnDel, btnReset);
}

void OvAudioPlayWidget::initUI()
{
    listView->setContextMenuPolicy(Qt::CustomContextMenu);
    listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView->setModel(&m_model);
    listView->setItemDelegate(&m_delegate);
    listView->setMouseTracking(true);
    lbPlaylong->setStyleSheet(QStringLiteral("color:#eeeeee;font-family: 微软雅黑;font-size: 22pt; "));
    lbTimelong->setStyleSheet(QStringLiteral("color:#eeeeee;font-family: 微软雅黑;font-size: 12pt;background:none; "));
    lbName->setStyleSheet(QStringLiteral("color:#999999;font-family: 微软雅黑;"));
    lbPlayMode->setStyleSheet(QStringLiteral("background:none"));
    lbPlayMode->setPixmap(QPixmap());
    sdPlay->setStyleSheet(QStringLiteral(
        "QSlider{background:none;}"
        "QSlider::groove:horizontal{height:4px;}"
        "QSlider::handle:horizontal{width:7px;margin:-8px 0;background:rgba(252,252,252,60%);}"
        "QSlider::sub-page:horizontal{background:#379d9d;}"
        "QSlider::add-page:horizontal{background:#666666;}"));
    sdVol->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{margin:4px;}"
        "QSlider::handle:horizontal{width:6px;height:12px;margin:-4px 0;"
        "image:url(:/control/Resources/control/btn_yinliangtiaojie_02.png);}"
        "QSlider::sub-page:horizontal{background:#218AFB;}"
        "QSlider::add-page:horizontal{background:#424A61;}"
        "QSlider::sub-page:horizontal:disabled{background:gray;}"));
    sdVol->setValue(100);
    sdPlay->setMaximum(OvCoreAudioPlayManager::progressScale);
    sdPlay->setMouseTracking(true);
    sdPlay->installEventFilter(this);
    installEventFilter(this);
}

void OvAudioPlayWidget::initMenu()
{
    const auto action = [this](const QString &text, const QString &key, void (OvAudioPlayWidget::*slot)()) {
        auto *made = new QAction(QIcon(QStringLiteral(":/menu/Resources/menu/icon_null.png")), text, this);
        if (!key.isEmpty())
            made->setShortcut(QKeySequence(key));
        // Shown in the menu only; the keys work through the panel's filter.
        made->setShortcutContext(Qt::WidgetShortcut);
        if (slot)
            connect(made, &QAction::triggered, this, slot);
        return made;
    };
    playAction = action(tr("播放"), QStringLiteral("Enter"), &OvAudioPlayWidget::onPlayItemAction);
    m_modeGroup = new QActionGroup(this);
    m_modeGroup->setExclusive(true);
    const QStringList modes = OvAudioPlayChoices::texts("OvAudioPlayWidget");
    nextAction = m_modeGroup->addAction(modes.at(AudioPlayNext));
    loopAction = m_modeGroup->addAction(modes.at(AudioPlayLoop));
    stopAfterAction = m_modeGroup->addAction(modes.at(AudioPlayStop));
    for (QAction *mode : m_modeGroup->actions())
        mode->setCheckable(true);
    connect(m_modeGroup, &QActionGroup::triggered, this, &OvAudioPlayWidget::onModeItemAction);
    configAction = action(tr("设置"), QString(), &OvAudioPlayWidget::onConfigItemAction);
    locationAction = action(tr("访问文件位置"), QString(), &OvAudioPlayWidget::onLocationItemAction);
    deleteAction = action(tr("删除"), QStringLiteral("Del"), &OvAudioPlayWidget::onDeleteItemAction);
    configItemsAction = action(tr("设置"), QString(), &OvAudioPlayWidget::onConfigItemsAction);
    deleteItemsAction = action(tr("删除"), QStringLiteral("Del"), &OvAudioPlayWidget::onDeleteItemsAction);
    addAction = action(tr("添加音频"), QString(), &OvAudioPlayWidget::onAddItemsAction);
    resetAction = action(tr("重置播放状态"), QString(), &OvAudioPlayWidget::onResetItemsAction);
    const auto menu = [this](const char *name) {
        auto *made = new QMenu(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setStyleSheet(QString::fromLatin1(AudioPlayWidgetForm::menuStyle));
        return made;
    };
    itemMenu = menu("itemMenu");
    itemMenu->addAction(playAction);
    itemMenu->addSeparator();
    itemMenu->addActions({nextAction, loopAction, stopAfterAction});
    itemMenu->addSeparator();
    itemMenu->addActions({configAction, locationAction, deleteAction});
    itemsMenu = menu("itemsMenu");
    itemsMenu->addActions({configItemsAction, deleteItemsAction});
    listMenu = menu("listMenu");
    listMenu->addActions({addAction, resetAction});
}

void OvAudioPlayWidget::initTimerTip()
{
    m_tipTimer = new QTimer(this);
    m_tipTimer->setSingleShot(true);
    connect(m_tipTimer, &QTimer::timeout, this, &OvAudioPlayWidget::showProgressTip);
}
