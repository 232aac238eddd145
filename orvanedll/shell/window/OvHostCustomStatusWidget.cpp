#include "shell/window/OvHostCustomStatusWidget.h"

#include "remote/OvNetworkStatusManager.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvShellHelpers.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvShellStyleSheets.h"
#include "shell/OvWebSocketManager.h"
#include "shell/OvWindowServices.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvLookUpAddressThread.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QUrl>

namespace {

enum Role { ControlEnd = 1, Master = 2, Backup = 4, Slave = 8 };
enum Bus {
    SlaveSelectionChanged = 2401,
    NetworkRole = 2515,
    ConnectionState = 2516,
    NodeGone = 2517,
    NodeLost = 2518,
    NodeChanged = 2519,
    ClockSynced = 1103,
    DaemonLink = 2801,
};
const int subscribed[] = {SlaveSelectionChanged, NetworkRole, NodeGone, NodeLost, NodeChanged, ConnectionState,
                          ClockSynced, DaemonLink, OvWebSocketManager::CloudStateChanged, OvShellMsg::SettingsChanged};

const QString footerPictures = QStringLiteral(":/footer/Resources/footer/");
const char flagProperty[] = "ovLastFlags";

// The footer's looks of the three health states.
const char healthRules[] = "QLabel[dataStatus=\"normal\"]{color:#abafb2;}"
                           "QLabel[dataStatus=\"warning\"]{color:#f0b43c;}"
                           "QLabel[dataStatus=\"error\"]{color:#ff4141;}";

struct Check
{
    quint32 bit;
    const char *message;
    const char *status;
};
const Check checks[] = {
    {0x1, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "网络异常"), "error"},
    {0x80, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "密码错误"), "error"},
    {0x2, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "未检测到程序"), "error"},
    {0x10, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "工作模式不匹配"), "error"},
    {0x20, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "已被%1连接"), "error"},
    {0x8, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "版本不匹配"), "warning"},
    {0x100, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "未启动连接"), "warning"},
    {0x200, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "不允许控制端接入"), "error"},
    {0x40, QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "时钟未同步"), "warning"},
};

QString translated(const char *text)
{
    return QCoreApplication::translate("OvHostCustomStatusWidget", text);
}

QPushButton *newButton(QWidget *parent, const char *name, QSize size)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    return button;
}

QLabel *newLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// "name (address)" of a peer by its key.
QString peerText(const QString &format, const QString &peer)
{
    const OvNetData node = OvSDNetwork::shared()->nodeOf(peer);
    return format.arg(node.name, node.address.toString());
}

} // namespace

OvHostCustomStatusWidget::OvHostCustomStatusWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    applyStyleSheet(0, this);
    setStyleSheet(styleSheet() + QString::fromLatin1(healthRules));
    QString name = OvConfiger::instance()->value(QStringLiteral("EquipmentName")).toString();
    if (name.size() > 20)
        name = name.left(20) + QStringLiteral("...");
    label_masterInfo->setText(tr("本机名称:%1 (%2)").arg(name, OvLookUpAddressThread::localAddressText()));

    pushButton_host->setIcon(iconFromStrip(footerPictures + QStringLiteral("btn_zhuduan_dis_nor_hot_press.png")));
    pushButton_host->setIconSize(pushButton_host->size());
    pushButton_host->setToolTip(tr("从端管理"));
    pushButton_setting->setIcon(iconFromStrip(footerPictures + QStringLiteral("btn_set_dis_nor_hot_press.png")));
    pushButton_setting->setToolTip(tr("连接设置"));
    pushButton_setting->hide();
    pushButton_custom->setToolTip(tr("无主端连接"));
    pushButton_custom->setStyleSheet(QStringLiteral("background:transparent;"));
    pushButton_custom->setIcon(QIcon(footerPictures + QStringLiteral("icon_linjie_error.png")));
    connect(pushButton_host, &QPushButton::clicked, this, &OvHostCustomStatusWidget::onCustomManagePushButtonClicked);
    connect(pushButton_setting, &QPushButton::clicked, this, &OvHostCustomStatusWidget::onSettingConnectClicked);
    label_cloudPlatform->setVisible(true);
    frame_pushStream->hide();
    rebuildSlaveIcons();
    updateCloudState();

    refreshTimer.setInterval(1000);
    connect(&refreshTimer, &QTimer::timeout, this, &OvHostCustomStatusWidget::refreshPeers);
    refreshTimer.start();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : subscribed)
            bus->subscribe(this, id);
}

OvHostCustomStatusWidget::~OvHostCustomStatusWidget()
{
    refreshTimer.stop();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
}

QFrame *OvHostCustomStatusWidget::addFrame(const char *name)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    layout()->addWidget(frame);
    return frame;
}

void OvHostCustomStatusWidget::buildForm()
{
    setObjectName(QStringLiteral("KHostCustomStatusWidget"));
    setMinimumHeight(28);
    setMaximumHeight(58);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    frame_cloud = addFrame("frame_cloud");
    label_cloudPlatform = newLabel(frame_cloud, "label_cloudPlatform");
    frame_cloud->layout()->addWidget(label_cloudPlatform);
    frame_pushStream = addFrame("frame_pushStream");
    label_pushState = newLabel(frame_pushStream, "label_pushState");
    frame_pushStream->layout()->addWidget(label_pushState);
    frame_backup = addFrame("frame_backup");
    pushButton_hostBackup = newButton(frame_backup, "pushButton_hostBackup", QSize(19, 18));
    pushButton_hostBackup->setStyleSheet(QStringLiteral("background:transparent;"));
    pushButton_hostBackup->setIconSize(QSize(19, 18));
    label_backupInfo = newLabel(frame_backup, "label_backupInfo");
    frame_backup->layout()->addWidget(pushButton_hostBackup);
    frame_backup->layout()->addWidget(label_backupInfo);
    frame_host = addFrame("frame_host");
    pushButton_host = newButton(frame_host, "pushButton_host", QSize(24, 18));
    frame_host->layout()->addWidget(pushButton_host);
    horizontalLayout_customList = new QHBoxLayout;
    horizontalLayout_customList->setObjectName(QStringLiteral("horizontalLayout_customList"));
    horizontalLayout_customList->setSpacing(12);
    static_cast<QHBoxLayout *>(frame_host->layout())->addLayout(horizontalLayout_customList);
    frame_custom = addFrame("frame_custom");
    label_custom = newLabel(frame_custom, "label_custom");
    label_custom->setText(tr("无主端"));
    pushButton_custom = newButton(frame_custom, "pushButton_custom", QSize(19, 18));
    pushButton_custom->setIconSize(QSize(19, 18));
    frame_custom->layout()->addWidget(label_custom);
    frame_custom->layout()->addWidget(pushButton_custom);
    frame_setting = addFrame("frame_setting");
    pushButton_setting = newButton(frame_setting, "pushButton_setting", QSize(17, 16));
    frame_setting->layout()->addWidget(pushButton_setting);
    label_masterInfo = newLabel(this, "label_masterInfo");
    label_masterInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_masterInfo->setText(tr("本机:(127.0.0.1)"));
    row->addWidget(label_masterInfo, 1);
}

void OvHostCustomStatusWidget::onCustomManagePushButtonClicked()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(ManageClicked, std::any());
}

void OvHostCustomStatusWidget::onSettingConnectClicked()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(SettingsConnectClicked, std::any());
}

OvHostCustomStatusWidget::PeerHealth OvHostCustomStatusWidget::peerHealth(quint32 flags, int peerRole,
                                                                          bool controlEnd, const QString &holder)
{
    PeerHealth health{QStringLiteral("normal"), {}};
    for (const Check &check : checks) {
        if (flags & check.bit)
            continue;
        if (check.bit == 0x10 && controlEnd && peerRole == 1)
            continue;
        if (health.messages.isEmpty())
            health.dataStatus = QString::fromLatin1(check.status);
        QString message = translated(check.message);
        if (check.bit == 0x20)
            message = message.arg(holder.section(QLatin1Char(':'), 0, 0));
        health.messages.append(message);
    }
    return health;
}

bool OvHostCustomStatusWidget::isCloudAddressWellFormed(const QString &address)
{
    if (address.isEmpty())
        return true;
    // A host name or address of labels joined by real dots, with an
    // optional port that QUrl accepts.
    static const QRegularExpression host(
        QStringLiteral("^(?=^.{3,255}$)[a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+$"));
    const QUrl url(address.contains(QLatin1String("://")) ? address : QStringLiteral("ws://") + address,
                   QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const int port = url.port();
    if (port == 0)
        return false;
    return host.match(url.host()).hasMatch();
}

std::pair<QString, QString> OvHostCustomStatusWidget::cloudText(int state, const QString &address)
{
    static const char *const texts[] = {
        "", QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "云平台连接中"),
        QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "云平台连接已断开"),
        QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "云平台已连接"),
        QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "云平台注册失败")};
    if (state < 0 || state > 4)
        return {QString(), QString()};
    const bool red = state == 2 || state == 4;
    const QString style = state == 0 ? QString() : red ? QStringLiteral("color : red") : QStringLiteral("color : white");
    QString text = state == 0 ? QString() : translated(texts[state]);
    if (state != 0 && state != 3 && !isCloudAddressWellFormed(address))
        text = translated(QT_TRANSLATE_NOOP("OvHostCustomStatusWidget", "地址格式不正确"));
    return {text, style};
}

void OvHostCustomStatusWidget::updateCloudState()
{
    const QString address = OvConfiger::instance()->value(QStringLiteral("CloudPlatformAddress")).toString();
    const auto shown = cloudText(OvWebSocketManager::shared()->cloudState(), address);
    label_cloudPlatform->setText(shown.first);
    if (!shown.second.isEmpty())
        label_cloudPlatform->setStyleSheet(shown.second);
}

void OvHostCustomStatusWidget::rebuildSlaveIcons()
{
    qDeleteAll(slaveIconLabels);
    slaveIconLabels.clear();
    while (QLayoutItem *item = horizontalLayout_customList->takeAt(0))
        delete item;
    OvSDNetwork *network = OvSDNetwork::shared();
    if (!(network->deviceRoleBits() & Slave))
        return;
    for (const QString &name : network->nodeNames(Slave)) {
        auto *icon = new QLabel(frame_host);
        icon->setFixedSize(21, 16);
        const bool connected = network->hasConnection(name, Slave);
        const QString picture = !connected                           ? QStringLiteral("icon_cong_error.png")
                                : clockSyncedStations.contains(name) ? QStringLiteral("icon_cong_nor.png")
                                                                     : QStringLiteral("icon_cong_shiyibu.png");
        icon->setObjectName(picture);
        icon->setPixmap(QPixmap(footerPictures + picture));
        icon->setToolTip(peerText(tr("名称:%1 (%2)"), name));
        icon->setWhatsThis(name);
        if (OvWindowServices::shared().showStationSettings) {
            icon->setCursor(Qt::PointingHandCursor);
            icon->installEventFilter(this);
        }
        slaveIconLabels.append(icon);
        horizontalLayout_customList->addWidget(icon);
    }
}

bool OvHostCustomStatusWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *icon = qobject_cast<QLabel *>(watched);
    if (event->type() != QEvent::MouseButtonDblClick || !icon || !slaveIconLabels.contains(icon))
        return QWidget::eventFilter(watched, event);
    if (const auto &show = OvWindowServices::shared().showStationSettings)
        show(icon->whatsThis(), Slave);
    return true;
}

void OvHostCustomStatusWidget::refreshPeers()
{
    OvSDNetwork *network = OvSDNetwork::shared();
    if (!network->hasCore())
        return;
    const OvNetData local = network->localNode();
    label_masterInfo->setText(tr("本机:%1 (%2)").arg(local.name, local.address.toString()));
    switch (network->localRole()) {
    case ControlEnd:
        showControlEndPeer();
        break;
    case Master:
        showMasterPeers();
        break;
    case Backup:
        showBackupPeer();
        break;
    case Slave:
        showSlavePeer();
        break;
    default:
        break;
    }
}

void OvHostCustomStatusWidget::showControlEndPeer()
{
    frame_host->hide();
    frame_backup->show();
    frame_custom->hide();
    const QStringList stored = OvSDNetwork::shared()->nodeNames(Master);
    if (stored.isEmpty())
        showNoPeer(label_backupInfo, tr("无受控端连接"), QString());
    else
        showPeer(label_backupInfo, stored.first(), peerText(tr("受控端:%1(%2)"), stored.first()), Master, false);
}

void OvHostCustomStatusWidget::showMasterPeers()
{
    OvSDNetwork *network = OvSDNetwork::shared();
    frame_host->show();
    frame_backup->setVisible(network->deviceRoleBits() & Backup);
    const QStringList backups = network->nodeNames(Backup);
    if (backups.isEmpty())
        showNoPeer(label_backupInfo, tr("无备端"), QString());
    else
        showPeer(label_backupInfo, backups.first(), peerText(tr("备端: %1(%2)"), backups.first()), Backup, false);
    const QStringList controls = network->relatedConnectionNames(ControlEnd);
    frame_custom->setVisible(!controls.isEmpty());
    if (controls.isEmpty())
        showNoPeer(label_custom, tr("无控制端连接"), tr("无控制端连接"));
    else
        showPeer(label_custom, controls.first(), peerText(tr("控制端:%1(%2) "), controls.first()), ControlEnd, true);
}

void OvHostCustomStatusWidget::showBackupPeer()
{
    frame_host->hide();
    frame_backup->show();
    frame_custom->hide();
    const QStringList masters = OvSDNetwork::shared()->relatedConnectionNames(Master);
    if (masters.isEmpty())
        showNoPeer(label_backupInfo, tr("无主端连接"), QString());
    else
        showPeer(label_backupInfo, masters.first(), peerText(tr("主端:%1(%2)"), masters.first()), Master, false);
}

void OvHostCustomStatusWidget::showSlavePeer()
{
    frame_host->hide();
    frame_backup->hide();
    frame_custom->show();
    const QStringList masters = OvSDNetwork::shared()->relatedConnectionNames(Master);
    if (masters.isEmpty())
        showNoPeer(label_custom, tr("无主端"), tr("无主端连接"));
    else
        showPeer(label_custom, masters.first(), peerText(tr("主端:%1(%2) "), masters.first()), Master, false);
}

void OvHostCustomStatusWidget::showNoPeer(QLabel *label, const QString &text, const QString &buttonTip)
{
    label->setText(text);
    if (label == label_custom) {
        label->setToolTip(buttonTip);
        pushButton_custom->setToolTip(buttonTip);
        pushButton_custom->setIcon(QIcon(footerPictures + QStringLiteral("icon_linjie_error.png")));
        return;
    }
    label->setToolTip(text);
    setDataStatus(label, QStringLiteral("normal"));
}

void OvHostCustomStatusWidget::showPeer(QLabel *label, const QString &peer, const QString &text, int role,
                                        bool controlEnd)
{
    label->setText(text);
    label->setToolTip(QString());
    if (label == label_custom) {
        pushButton_custom->setIcon(QIcon(footerPictures + QStringLiteral("icon_linjie_nor.png")));
        pushButton_custom->setToolTip(QString());
    }
    const QString key = OvSDNetwork::shared()->nodeOf(peer).key();
    OvNetworkStatusManager *manager = OvNetworkStatusManager::shared();
    if (!manager)
        return;
    QSharedPointer<OvStatusItemData> chosen;
    for (const QSharedPointer<OvStatusItemData> &item : manager->itemsOf(key)) {
        if (!item)
            continue;
        if (!chosen)
            chosen = item;
        if (item->role == role) {
            chosen = item;
            break;
        }
    }
    if (chosen)
        applyHealth(label, *chosen, controlEnd);
}

void OvHostCustomStatusWidget::applyHealth(QLabel *label, const OvStatusItemData &status, bool controlEnd)
{
    const PeerHealth health = peerHealth(quint32(status.statusFlags), status.role, controlEnd, status.holderKey);
    setDataStatus(label, health.dataStatus);
    const QString tip = health.messages.join(QLatin1Char('\n'));
    label->setToolTip(tip);
    if (label == label_custom)
        pushButton_custom->setToolTip(tip);
    const QVariant last = label->property(flagProperty);
    if (!last.isValid() || last.toInt() != status.statusFlags) {
        label->setProperty(flagProperty, status.statusFlags);
        repolish(label);
    }
}

// The peers are shown again every second: the footer is styled again only
// when a label's status changes (its whole style sheet read again each
// second held the window).
void OvHostCustomStatusWidget::setDataStatus(QLabel *label, const QString &status)
{
    if (label->property("dataStatus").toString() == status)
        return;
    label->setProperty("dataStatus", status);
    repolish(this);
}

void OvHostCustomStatusWidget::repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void OvHostCustomStatusWidget::customEvent(QEvent *event)
{
    const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    const int id = int(event->type());
    event->accept();
    switch (id) {
    case OvShellMsg::SettingsChanged:
        if (const auto *keys = any ? any->valueAs<QStringList>() : nullptr)
            if (keys->contains(QStringLiteral("CloudPlatformAddress")))
                updateCloudState();
        return;
    case OvWebSocketManager::CloudStateChanged:
        updateCloudState();
        return;
    case ClockSynced:
        if (const auto *name = any ? any->valueAs<QString>() : nullptr)
            clockSyncedStations.append(*name);
        rebuildSlaveIcons();
        return;
    case ConnectionState:
        if (!OvSDNetwork::shared()->hasCore())
            return;
        if (const auto *state = any ? any->valueAs<OvRelationMessage>() : nullptr)
            clockSyncedStations.removeOne(std::get<0>(*state));
        rebuildSlaveIcons();
        return;
    case NodeGone:
    case NodeLost:
        if (const auto *gone = any ? any->valueAs<OvPeerMessage>() : nullptr)
            clockSyncedStations.removeOne(std::get<0>(*gone));
        else if (const auto *node = any ? any->valueAs<OvNetData>() : nullptr)
            clockSyncedStations.removeOne(node->peerKey());
        rebuildSlaveIcons();
        return;
    case SlaveSelectionChanged:
    case NodeChanged:
        rebuildSlaveIcons();
        return;
    default:
        return;
    }
}
