#include "shell/window/OvDisplayStatusWidget.h"

#include "shell/OvRemoteOutputs.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStationRelations.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkHelpers.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const int footerDisplayRole = 16;
const int footerMasterRole = 2;
const int footerShownIcons = 4;
const int footerRowHeight = 30;

enum FooterMessage : int {
    footerClockSynchronised = 1103,
    footerProjectOpened = 1158,
    footerProjectClosing = 1159,
    footerSettingsLoaded = 2514,
    footerConnectionState = 2516,
    footerNodeGone = 2517,
    footerNodeLeft = 2518,
    footerNodeChanged = 2519,
};

const char *const footerIconFiles[] = {":/footer/Resources/footer/icon_xianshiyibu.png",
                                 ":/footer/Resources/footer/icon_xianshierror.png",
                                 ":/footer/Resources/footer/icon_xianshi.png"};

// A small screen outline in the state's colour, for builds without the
// footer pictures.
QPixmap footerDrawnIcon(int state)
{
    static const QColor colours[] = {QColor(0xf0, 0xa0, 0x30), QColor(0xe0, 0x40, 0x40), QColor(0x40, 0xc0, 0x60)};
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(colours[state], 1.5));
    painter.drawRect(QRectF(2, 3, 14, 9));
    painter.drawLine(QPointF(6, 15), QPointF(12, 15));
    return pixmap;
}

void footerRemoveFirst(QStringList &names, const QString &name)
{
    const int at = names.indexOf(name);
    if (at >= 0)
        names.removeAt(at);
}
}

const QList<int> &OvDisplayStatusWidget::messages()
{
    static const QList<int> ids{footerClockSynchronised, footerProjectOpened, footerProjectClosing, 1201, 1202, 1203,
                                footerSettingsLoaded, 2515, footerConnectionState, footerNodeGone, footerNodeLeft, footerNodeChanged, 2523};
    return ids;
}

OvDisplayStatusWidget::OvDisplayStatusWidget(QWidget *parent) : QWidget(parent)
{
    for (int state = 0; state < 3; ++state) {
        QPixmap picture(QString::fromLatin1(footerIconFiles[state]));
        icons.append(picture.isNull() ? footerDrawnIcon(state) : picture);
        textStyles.append(QStringLiteral("color:#eeeeee;border:0px solid red;"));
    }
    stateTexts = QStringList{tr("时钟未同步"), tr("未连接"), tr("连接正常")};
    buildForm();
    qApp->installEventFilter(this);
    popupCallback = [this](bool show) { showPopup(show); };
    connect(btnMore, &QPushButton::clicked, this, [this] { popupCallback(true); });
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : messages())
            bus->subscribe(this, id);
    refreshDisplayStatus();
}

void OvDisplayStatusWidget::buildForm()
{
    setObjectName(QStringLiteral("OvDisplayStatusWidgetcpp"));
    setWindowTitle(QStringLiteral("OvDisplayStatusWidgetcpp"));
    resize(306, 28);
    setFixedHeight(28);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(6, 0, 15, 0);
    label = new QLabel(tr("显示端 :"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(28);
    horizontalLayout->addWidget(label);
    for (const char *name : {"label_1st", "label_2rd", "label_3th", "label_4th"}) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QString::fromLatin1(name));
        icon->setFixedSize(18, 18);
        horizontalLayout->addWidget(icon);
        iconLabels.append(icon);
    }
    btnMore = new OvUILIB::OvToolButton(this);
    btnMore->setObjectName(QStringLiteral("btn_more"));
    btnMore->setFixedSize(18, 18);
    btnMore->setToolTip(tr("更多"));
    btnMore->setText(QStringLiteral("…"));
    horizontalLayout->addWidget(btnMore);
    labelNity = new QLabel(tr("无显示端"), this);
    labelNity->setObjectName(QStringLiteral("labelNity"));
    labelNity->setFixedHeight(28);
    horizontalLayout->addWidget(labelNity);
    // Wider than its contents, the strip keeps its icons beside the label.
    horizontalLayout->addStretch(1);
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
}

QString OvDisplayStatusWidget::stateText(int state)
{
    static const char *const texts[] = {"时钟未同步", "未连接", "连接正常"};
    return state >= 0 && state < 3 ? tr(texts[state]) : QString();
}

QString OvDisplayStatusWidget::addressOf(const QString &connectionName)
{
    return connectionName.section(QLatin1Char(':'), 0, 0);
}

void OvDisplayStatusWidget::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (!messages().contains(id))
        return QWidget::customEvent(event);
    const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    OvSDNetwork *network = OvSDNetwork::shared();
    switch (id) {
    case footerClockSynchronised:
        if (const QString *name = any ? any->valueAs<QString>() : nullptr)
            synchronised.append(*name);
        break;
    case footerProjectOpened:
        isProjectOpen = true;
        break;
    case footerProjectClosing:
        isProjectOpen = false;
        break;
    case footerSettingsLoaded:
        OvRemoteOutputs::shared()->syncDisplayNodes();
        break;
    case footerConnectionState: {
        const auto *state = any ? any->valueAs<OvRelationMessage>() : nullptr;
        if (!state || !OvStationRelations::shared()->hasCore() || network->nodeOf(std::get<0>(*state)).role != footerDisplayRole)
            return;
        if (!std::get<2>(*state))
            footerRemoveFirst(synchronised, std::get<0>(*state));
        break;
    }
    case footerNodeGone:
    case footerNodeLeft: {
        const auto *gone = any ? any->valueAs<OvPeerMessage>() : nullptr;
        if (!gone || std::get<1>(*gone).role != footerDisplayRole)
            return;
        footerRemoveFirst(synchronised, std::get<0>(*gone));
        break;
    }
    case footerNodeChanged: {
        const auto *changed = any ? any->valueAs<OvPeerChangedMessage>() : nullptr;
        if (!changed || (std::get<2>(*changed).role != footerDisplayRole && std::get<1>(*changed).role != footerDisplayRole))
            return;
        break;
    }
    default:
        break;
    }
    refreshDisplayStatus();
}

QList<OvDisplayStatusWidget::Entry> OvDisplayStatusWidget::collectEntries() const
{
    OvStationRelations *relations = OvStationRelations::shared();
    OvSDNetwork *network = OvSDNetwork::shared();
    if (!isProjectOpen || !relations->hasCore() || network->localRole() != footerMasterRole)
        return {};
    const OvNetData local = network->localNode();
    const QStringList connected = relations->connectionNames(footerDisplayRole);
    const QStringList stored = relations->peers(footerDisplayRole);
    QStringList known = connected + stored;
    known.sort();
    known.removeDuplicates();

    QMap<QString, QString> outputs;   // address text to the output's user name, in address order
    for (const OvRemoteOutput &output : OvRemoteOutputs::shared()->remoteOutputs()) {
        const bool otherStation = std::any_of(known.cbegin(), known.cend(), [&](const QString &name) {
            const OvNetData node = network->nodeOf(name);
            return node.address.toString() == output.address && node.role != footerDisplayRole;
        });
        if (!otherStation && isValidIpText(output.address) && !outputs.contains(output.address))
            outputs.insert(output.address, output.userName);
    }

    const QStringList related = network->relatedConnectionNames(footerDisplayRole);
    auto named = [](const QStringList &names, const QString &address) {
        const auto it = std::find_if(names.cbegin(), names.cend(),
                                     [&](const QString &name) { return addressOf(name) == address; });
        return it == names.cend() ? QString() : *it;
    };
    auto textOf = [](const QString &name, const QString &address) {
        return QStringLiteral(" %1(%2) ").arg(name, address);
    };
    QList<Entry> list;
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
        Entry entry;
        if (const QString name = named(connected, it.key()); !name.isEmpty()) {
            const OvNetData node = network->nodeOf(name);
            entry.text = textOf(node.name, node.address.toString());
            const bool ours = related.contains(name) && node.boundKey == local.key();
            entry.state = !ours ? 1 : synchronised.contains(name) ? 2 : 0;
        } else if (const QString storedName = named(stored, it.key()); !storedName.isEmpty()) {
            const OvNetData node = network->nodeOf(storedName);
            entry.text = textOf(node.name, node.address.toString());
        } else {
            entry.text = textOf(it.value(), it.key());
        }
        list.append(entry);
    }
    return list;
}

void OvDisplayStatusWidget::refreshDisplayStatus()
{
    shown = collectEntries();
    showEntries();
}

void OvDisplayStatusWidget::showEntries()
{
    const int n = shown.size();
    label->setVisible(n >= 1);
    for (int k = 0; k < iconLabels.size(); ++k) {
        QLabel *icon = iconLabels.at(k);
        icon->setVisible(n > k);
        if (n > k) {
            icon->setPixmap(iconOf(shown.at(k).state));
            icon->setToolTip(shown.at(k).text + stateText(shown.at(k).state));
        } else {
            icon->setPixmap(QPixmap());
            icon->setToolTip(QString());
        }
    }
    btnMore->setVisible(n > footerShownIcons);
    if (n > footerShownIcons)
        popupCallback(popupWidget && popupWidget->isVisible());
}

QPixmap OvDisplayStatusWidget::iconOf(int state) const
{
    return icons.value(state);
}

void OvDisplayStatusWidget::closePopup()
{
    if (popupWidget) {
        popupWidget->hide();
        delete popupWidget.data();
    }
}

void OvDisplayStatusWidget::showPopup(bool show)
{
    if (popupWidget && popupWidget->isVisible())
        closePopup();
    if (!show)
        return;
    // The footer sits in the main window: its top-level widget is that window.
    QWidget *host = window();
    auto *panel = new QWidget(host, Qt::WindowFlags(0x4800));
    panel->setObjectName(QStringLiteral("displayStatusPopup"));
    panel->setFixedHeight(shown.size() * footerRowHeight + 20);
    panel->setMouseTracking(true);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("background-color: #303030;border:1px solid #3e4453;"));
    auto *rows = new QVBoxLayout(panel);
    for (const Entry &entry : shown) {
        auto *row = new QHBoxLayout();
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addSpacing(8);
        auto *icon = new QLabel(panel);
        icon->setFixedSize(18, 18);
        icon->setStyleSheet(QStringLiteral("border:0px solid red;color:#eeeeee;margin-top:2px;"));
        icon->setPixmap(iconOf(entry.state));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto *text = new QLabel(entry.text + stateText(entry.state), panel);
        text->setFixedHeight(footerRowHeight);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setStyleSheet(textStyles.value(entry.state) + QStringLiteral("margin-top:1px;margin-left:0px;"));
        row->addWidget(text);
        row->addSpacing(8);
        rows->addLayout(row);
        const int wanted = text->fontMetrics().horizontalAdvance(text->text()) + 94;
        if (wanted > panel->width())
            panel->setFixedWidth(wanted);
    }
    popupWidget = panel;
    const QPoint corner = label->mapTo(host, label->rect().topRight());
    panel->move(corner.x(), corner.y() - panel->height() - 5);
    panel->show();
}

bool OvDisplayStatusWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && popupWidget && watched != popupWidget.data())
        closePopup();
    return QWidget::eventFilter(watched, event);
}
