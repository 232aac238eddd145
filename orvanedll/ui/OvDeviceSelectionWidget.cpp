#include "ui/OvDeviceSelectionWidget.h"

#include "shell/OvFramedContent.h"
#include "remote/OvNetworkStatusManager.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvStationRelations.h"
#include "shell/OvWindowServices.h"

#include "msgbus/OvMsgEngine.h"
#include "smalldialogs/OvDeviceSelectionWidget_Password.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvBrushBackgroundFilter.h"
#include "windowfilters/OvRowBackground.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const int deviceRowHeight = 31;
const int slaveMask = 8;
const int singleChoiceBits = 0x16;   // master, backup, display
const int stationsChangedMessage = 2401;
const char *const statusProperty = "dataStatus";

const QString &deviceStyleSheet()
{
    static const QString sheet = QStringLiteral(
        "QLabel[dataStatus=\"normal\"]{color:#eeeeee;}"
        "QLabel[dataStatus=\"warning\"]{color:#f0a030;}"
        "QLabel[dataStatus=\"error\"]{color:#ff4040;}"
        "QTableWidget{background:transparent;border:0px;outline:none;}");
    return sheet;
}

// The two check pictures of the slave rows, loaded once for the process.
const QImage &checkPicture(bool checked)
{
    static const QImage unchecked(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png"));
    static const QImage ticked(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png"));
    return checked ? ticked : unchecked;
}

struct StateRule
{
    quint32 bit;
    const char *text;
    bool allLabels;      // every label takes the look
    bool versionToo;     // the version label takes it with the state label
    const char *look;
};

// In the order the conditions are checked: the first one missed decides.
// The texts are translated where they are shown.
const StateRule stateRules[] = {
    {OvStatusItemData::Reachable, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "网络异常"), true, false, "error"},
    {OvStatusItemData::PasswordOk, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "密码错误"), false, false, "error"},
    {OvStatusItemData::ProgramSeen, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "未检测到程序"), false, false, "error"},
    {OvStatusItemData::NotHeldByOther, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "已被%1连接"), false, false, "error"},
    {OvStatusItemData::VersionMatch, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "版本不匹配"), false, true, "warning"},
    {OvStatusItemData::ClockSynced, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "时钟未同步"), false, false, "warning"},
    {OvStatusItemData::ConnectionStarted, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "未启动连接"), false, false, "warning"},
    {OvStatusItemData::ControlAllowed, QT_TRANSLATE_NOOP("OvDeviceSelectionWidget", "不允许控制端接入"), false, false, "error"},
};

const StateRule *firstMissed(const OvStatusItemData &item)
{
    for (const StateRule &rule : stateRules)
        if (!(item.statusFlags & rule.bit))
            return &rule;
    return nullptr;
}

quint32 ipv4Of(const QString &address)
{
    bool ok = false;
    const quint32 value = QHostAddress(address).toIPv4Address(&ok);
    return ok ? value : 0;
}

QLabel *cellLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setProperty(statusProperty, QStringLiteral("normal"));
    return label;
}
}

OvDeviceSelectionWidget::OvDeviceSelectionWidget(int mask, bool mark, QWidget *parent)
    : OvDialogContentBase(parent), roleMask(mask), markStored(mark)
{
    exclude = [mask](const QString &name) { return (OvSDNetwork::shared()->nodeOf(name).role & ~mask) != 0; };
    buildForm();
    connectForm();
}

OvDeviceSelectionWidget::~OvDeviceSelectionWidget()
{
    tableWidget->clearContents();
    tableWidget->setRowCount(0);
}

void OvDeviceSelectionWidget::buildForm()
{
    setWindowTitle(tr("OvDeviceSelectionWidget"));
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frmOvDeviceSelectionWidget"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout_2->addWidget(frame);
    auto *verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto *top = new QFrame(frame);
    top->setObjectName(QStringLiteral("frame"));
    top->setFixedHeight(30);
    auto *horizontalLayout = new QHBoxLayout(top);
    horizontalLayout->setSpacing(6);
    auto *label_2 = new QLabel(tr("选择设备"), top);
    label_2->setObjectName(QStringLiteral("label_2"));
    horizontalLayout->addWidget(label_2);
    horizontalLayout->addStretch(1);
    btnRefresh = new OvUILIB::OvToolButton(top);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setFixedSize(20, 20);
    OvUILIB::setButtonImageFile(btnRefresh, QStringLiteral(":/dialog/Resources/dialog/btn_shuaxin_dis_nor_hot_pre.png"));
    horizontalLayout->addWidget(btnRefresh);
    verticalLayout->addWidget(top);

    tableWidget = new QTableWidget(0, 6, frame);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setHorizontalHeaderLabels({QString(), QStringLiteral("IP"), tr("名称"), tr("版本"), tr("状态"), tr("访问密码")});
    for (int c = AddressColumn; c <= StateColumn; ++c)
        tableWidget->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tableWidget->horizontalHeaderItem(PasswordColumn)->setTextAlignment(Qt::AlignCenter);
    QHeaderView *header = tableWidget->horizontalHeader();
    header->setMinimumSectionSize(25);
    header->setDefaultSectionSize(150);
    header->setHighlightSections(true);
    header->setStretchLastSection(true);
    header->setCascadingSectionResizes(false);
    const int widths[] = {35, 120, 150, 150, 140};
    for (int c = 0; c < 5; ++c) {
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        header->resizeSection(c, widths[c]);
    }
    header->setSectionResizeMode(PasswordColumn, QHeaderView::Stretch);
    tableWidget->verticalHeader()->setMinimumSectionSize(deviceRowHeight);
    tableWidget->verticalHeader()->setDefaultSectionSize(deviceRowHeight);
    tableWidget->verticalHeader()->hide();
    tableWidget->setFocusPolicy(Qt::ClickFocus);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setShowGrid(false);
    tableWidget->setAlternatingRowColors(false);
    tableWidget->setCornerButtonEnabled(true);
    tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tableWidget->viewport()->installEventFilter(
        createRowLineFilter(deviceRowHeight, QColor(0x3c, 0x3d, 0x41), QColor(0x2a, 0x2a, 0x2b), tableWidget->viewport()));
    verticalLayout->addWidget(tableWidget);

    auto *bottom = new QFrame(frame);
    bottom->setObjectName(QStringLiteral("frame_4"));
    bottom->setFixedHeight(30);
    auto *horizontalLayout_3 = new QHBoxLayout(bottom);
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    selectAllArea = new QFrame(bottom);
    selectAllArea->setObjectName(QStringLiteral("frame_2"));
    auto *selectRow = new QHBoxLayout(selectAllArea);
    checkBox = new QCheckBox(tr("全选  已选中%1个").arg(0), selectAllArea);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    selectRow->addWidget(checkBox);
    horizontalLayout_3->addWidget(selectAllArea);
    horizontalLayout_3->addStretch(1);
    auto *frame_3 = new QFrame(bottom);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    auto *showRow = new QHBoxLayout(frame_3);
    chbShowPwd = new QCheckBox(tr("显示访问密码"), frame_3);
    chbShowPwd->setObjectName(QStringLiteral("chbShowPwd"));
    showRow->addWidget(chbShowPwd);
    horizontalLayout_3->addWidget(frame_3);
    verticalLayout->addWidget(bottom);

    setStyleSheet(deviceStyleSheet());
    setFixedWidth(755);
    if (roleMask & singleChoiceBits)
        selectAllArea->hide();
}

void OvDeviceSelectionWidget::connectForm()
{
    connect(checkBox, &QCheckBox::stateChanged, this, [this](int state) {
        setAllChecked(state == Qt::Checked);
        updateSelectAllText();
    });
    connect(btnRefresh, &QPushButton::clicked, this, &OvDeviceSelectionWidget::rebuild);
    connect(chbShowPwd, &QCheckBox::stateChanged, this, &OvDeviceSelectionWidget::revealCurrentRowOnly);
    connect(tableWidget, &QTableWidget::currentCellChanged, this, &OvDeviceSelectionWidget::revealCurrentRowOnly);
}

void OvDeviceSelectionWidget::rebuild()
{
    tableWidget->clearContents();
    tableWidget->setRowCount(0);
    revealed = -1;
    refreshDeviceList();
}

void OvDeviceSelectionWidget::refreshDeviceList()
{
    if (!OvStationRelations::shared()->hasCore())
        return;
    OvSDNetwork *network = OvSDNetwork::shared();
    // The stored stations and those the network finds.
    QStringList names = network->knownNames(0xFF);
    names.erase(std::remove_if(names.begin(), names.end(), [this](const QString &n) { return exclude && exclude(n); }),
                names.end());
    std::stable_sort(names.begin(), names.end(), [network](const QString &a, const QString &b) {
        return ipv4Of(network->nodeOf(a).address.toString()) < ipv4Of(network->nodeOf(b).address.toString());
    });
    if (roleMask & 0x6) {
        // Versioned nodes first; a node without a version only where its
        // address has no row yet.
        const int before = tableWidget->rowCount();
        QSet<QString> listedAddresses;
        QStringList withoutVersion;
        for (const QString &name : names) {
            const OvNetData node = network->nodeOf(name);
            if (node.version.isEmpty()) {
                if (!listedAddresses.contains(node.address.toString()))
                    withoutVersion.append(name);
            } else if (addDeviceRow(name, node)) {
                listedAddresses.insert(node.address.toString());
            }
        }
        for (const QString &name : withoutVersion) {
            const OvNetData node = network->nodeOf(name);
            if (!listedAddresses.contains(node.address.toString()) && addDeviceRow(name, node))
                listedAddresses.insert(node.address.toString());
        }
        if (tableWidget->rowCount() > before)
            tableWidget->setCurrentCell(0, 0);
    } else {
        for (const QString &name : names)
            addDeviceRow(name, network->nodeOf(name));
    }
    updateSelectAllText();
}

QSharedPointer<OvStatusItemData> OvDeviceSelectionWidget::statusItemOf(const QString &name) const
{
    const int role = OvSDNetwork::shared()->nodeOf(name).role;
    OvNetworkStatusManager *manager = OvNetworkStatusManager::shared();
    if (!manager)
        return {};
    for (const QSharedPointer<OvStatusItemData> &item : manager->items())
        if (item && item->connectionName == name && item->role == role)
            return item;
    return {};
}

bool OvDeviceSelectionWidget::addDeviceRow(const QString &name, const OvNetData &node)
{
    const QSharedPointer<OvStatusItemData> status = statusItemOf(name);
    if (!status)
        return false;
    if (findRow(name) < 0) {
        const int row = tableWidget->rowCount();
        tableWidget->insertRow(row);
        fillRow(row, name, node, *status);
    }
    updateRowState(name);
    return true;
}

void OvDeviceSelectionWidget::fillRow(int row, const QString &name, const OvNetData &node,
                                      const OvStatusItemData &status)
{
    auto *id = new QTableWidgetItem();
    id->setData(Qt::UserRole, name);
    id->setSizeHint(QSize(40, deviceRowHeight));
    tableWidget->setItem(row, IdColumn, id);
    if (roleMask == slaveMask) {
        auto *holder = new QFrame();
        holder->setFixedWidth(35);
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(5, 0, 0, 0);
        auto *check = new OvUILIB::OvToolButton(holder);
        check->setObjectName(QStringLiteral("rowCheck"));
        check->setCheckable(true);
        check->setFixedWidth(30);
        OvUILIB::setCheckImagesWithText(check, checkPicture(false), checkPicture(true));
        if (markStored)
            check->setChecked(OvStationRelations::shared()->peers(roleMask).contains(name));
        connect(check, &QPushButton::toggled, this, &OvDeviceSelectionWidget::checkBoxStateChanged);
        layout->addWidget(check);
        tableWidget->setCellWidget(row, IdColumn, holder);
    }
    tableWidget->setCellWidget(row, AddressColumn, cellLabel(node.address.toString(), nullptr));
    tableWidget->setCellWidget(row, NameColumn, cellLabel(node.name, nullptr));
    // The labels over the cells are not read out: the cells carry the same
    // texts for screen readers.
    for (const auto &spoken : {qMakePair(int(AddressColumn), node.address.toString()), qMakePair(int(NameColumn), node.name)}) {
        auto *cell = new QTableWidgetItem();
        cell->setData(Qt::AccessibleTextRole, spoken.second);
        tableWidget->setItem(row, spoken.first, cell);
    }
    tableWidget->setCellWidget(row, VersionColumn,
                               cellLabel(QStringLiteral("%1 %2").arg(node.version, node.buildText).trimmed(), nullptr));
    QLabel *state = cellLabel(QString(), nullptr);
    state->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tableWidget->setCellWidget(row, StateColumn, state);

    tableWidget->setItem(row, PasswordColumn, new QTableWidgetItem());
    auto *password = new OvDeviceSelectionWidget_Password(row, status.key);
    password->setPasswordVisible(false);
    connect(password, &OvDeviceSelectionWidget_Password::sigClicked, this, [this](int clicked) {
        tableWidget->clearSelection();
        tableWidget->selectRow(clicked);
    });
    connect(password, &OvDeviceSelectionWidget_Password::sigEditFinished, this, [this](const QString &key) {
        if (OvNetworkStatusManager *manager = OvNetworkStatusManager::shared())
            for (const QSharedPointer<OvStatusItemData> &record : manager->itemsOf(key))
                manager->evaluate(record);
        // Queued: the rebuild deletes the cell that is still in its handler.
        QMetaObject::invokeMethod(btnRefresh, &QPushButton::click, Qt::QueuedConnection);
    });
    tableWidget->setCellWidget(row, PasswordColumn, password);
}

int OvDeviceSelectionWidget::findRow(const QString &name) const
{
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (QTableWidgetItem *id = tableWidget->item(row, IdColumn); id && id->data(Qt::UserRole).toString() == name)
            return row;
    return -1;
}

QLabel *OvDeviceSelectionWidget::labelAt(int row, int column) const
{
    return qobject_cast<QLabel *>(tableWidget->cellWidget(row, column));
}

OvUILIB::OvToolButton *OvDeviceSelectionWidget::checkButtonAt(int row) const
{
    QWidget *holder = tableWidget->cellWidget(row, IdColumn);
    return holder ? holder->findChild<OvUILIB::OvToolButton *>(QStringLiteral("rowCheck")) : nullptr;
}

OvDeviceSelectionWidget_Password *OvDeviceSelectionWidget::passwordAt(int row) const
{
    return qobject_cast<OvDeviceSelectionWidget_Password *>(tableWidget->cellWidget(row, PasswordColumn));
}

QString OvDeviceSelectionWidget::statusText(const OvStatusItemData &item)
{
    const StateRule *missed = firstMissed(item);
    if (!missed)
        return tr("空闲");
    const QString text = tr(missed->text);
    return missed->bit == OvStatusItemData::NotHeldByOther ? text.arg(item.holderKey.section(QLatin1Char(':'), 0, 0))
                                                            : text;
}

void OvDeviceSelectionWidget::updateRowState(const QString &name)
{
    const int row = findRow(name);
    const QSharedPointer<OvStatusItemData> status = statusItemOf(name);
    QList<QLabel *> labels;
    for (int c = AddressColumn; c <= StateColumn && row >= 0; ++c)
        labels.append(labelAt(row, c));
    if (row < 0 || labels.contains(nullptr) || !status)
        return;
    QLabel *state = labels.at(StateColumn - AddressColumn);
    state->setText(statusText(*status));
    if (!tableWidget->item(row, StateColumn))
        tableWidget->setItem(row, StateColumn, new QTableWidgetItem());
    tableWidget->item(row, StateColumn)->setData(Qt::AccessibleTextRole, state->text());
    for (QLabel *label : labels)
        label->setProperty(statusProperty, QStringLiteral("normal"));
    if (const StateRule *missed = firstMissed(*status)) {
        const QString look = QString::fromLatin1(missed->look);
        if (missed->allLabels)
            for (QLabel *label : labels)
                label->setProperty(statusProperty, look);
        state->setProperty(statusProperty, look);
        if (missed->versionToo)
            labels.at(VersionColumn - AddressColumn)->setProperty(statusProperty, look);
    }
    for (QLabel *label : labels) {
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

QString OvDeviceSelectionWidget::currentDeviceId() const
{
    const QTableWidgetItem *current = tableWidget->currentItem();
    if (!current)
        return {};
    const QTableWidgetItem *id = tableWidget->item(current->row(), IdColumn);
    return id ? id->data(Qt::UserRole).toString() : QString();
}

QStringList OvDeviceSelectionWidget::checkedNames() const
{
    QStringList names;
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (OvUILIB::OvToolButton *check = checkButtonAt(row); check && check->isChecked())
            names.append(tableWidget->item(row, IdColumn)->data(Qt::UserRole).toString());
    return names;
}

void OvDeviceSelectionWidget::getParam(void *out)
{
    if (auto *list = static_cast<QStringList *>(out))
        list->append(checkedNames());
}

int OvDeviceSelectionWidget::rowCount() const
{
    return tableWidget->rowCount();
}

void OvDeviceSelectionWidget::setAllChecked(bool checked)
{
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (OvUILIB::OvToolButton *check = checkButtonAt(row))
            check->setChecked(checked);
}

void OvDeviceSelectionWidget::selectAll()
{
    setAllChecked(true);
    updateSelectAllText();
}

void OvDeviceSelectionWidget::deselectAll()
{
    setAllChecked(false);
    updateSelectAllText();
}

void OvDeviceSelectionWidget::checkBoxStateChanged()
{
    updateSelectAllText();
}

void OvDeviceSelectionWidget::updateSelectAllText()
{
    const int checked = checkedNames().size();
    checkBox->setText(tr("全选  已选中%1个").arg(checked));
    const QSignalBlocker quiet(checkBox);
    checkBox->setChecked(rowCount() > 0 && checked == rowCount());
}

void OvDeviceSelectionWidget::revealCurrentRowOnly()
{
    // The box shows one password in clear, the current row's; moving to
    // another row masks the one shown before.
    const int current = chbShowPwd->isChecked() ? tableWidget->currentRow() : -1;
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (OvDeviceSelectionWidget_Password *cell = passwordAt(row))
            cell->setPasswordVisible(row == current);
    revealed = current;
}

QStringList OvDeviceSelectionWidget::selectDevices(int mask, const QString &title)
{
    auto *content = new OvDeviceSelectionWidget(mask, true);
    content->refreshDeviceList();
    OvFramedContent dialog(title, content, OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel),
                           nullptr);
    OvStationRelations *relations = OvStationRelations::shared();
    if (dialog.exec() != OvFrameDialog::Ok)
        return relations->peers(mask);
    const QStringList checked = content->checkedNames();
    relations->setPeers(mask, checked);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(stationsChangedMessage, true);
    return checked;
}

namespace {
// The slave dialog of the main window's menu (entry 2309) and of message
// 2403: the slaves of this master, the stored ones checked.
const bool deviceSelectionRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvDeviceSelectionWidget"), [](QWidget *parent) {
        auto *content = new OvDeviceSelectionWidget(slaveMask, true, parent);
        content->refreshDeviceList();
        return content;
    });
    OvWindowServices::shared().selectStations = [](int roleMask, const QString &title) {
        OvDeviceSelectionWidget::selectDevices(roleMask, title);
    };
    return true;
}();
}
