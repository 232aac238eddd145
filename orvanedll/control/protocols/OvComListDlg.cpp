#include "control/protocols/OvComListDlg.h"

#include "control/devices/OvComDevManager.h"
#include "control/devices/OvControlDev.h"
#include "dialogs/OvFrameDialog.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvRowBackground.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString portIndent = QStringLiteral("       ");
const QString deviceIndent = QStringLiteral("      ");

} // namespace

OvComListDlg::OvComListDlg(QWidget *parent)
    : OvDialogContentBase(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvComListDlg"));
    setFixedWidth(543);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 2, 0, 0);
    auto *titleBar = new QHBoxLayout;
    titleBar->addWidget(new QLabel(tr("COM口列表"), this));
    titleBar->addStretch();
    auto *refresh = new OvUILIB::OvToolButton(this);
    refresh->setObjectName(QStringLiteral("btnRefresh"));
    refresh->setFixedSize(20, 20);
    refresh->setToolTip(tr("刷新"));
    OvUILIB::setButtonImageFile(refresh, QStringLiteral(":/toolbar/Resources/toolbar/btn_gengxin_dis_nor_hot_pre.png"));
    titleBar->addWidget(refresh);
    layout->addLayout(titleBar);
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setFixedSize(543, 300);
    m_table->setHorizontalHeaderLabels({portIndent + tr("COM口名称"), portIndent + tr("设备")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(30);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows 30 px high, and the space below the last one striped alike.
    createRowStripeFilter(30, m_table->viewport());
    layout->addWidget(m_table);

    OvComDevManager *manager = OvComDevManager::instance();
    manager->refresh();
    // Queued: a kind chosen in a row changes the list while its own signal
    // is still running.
    connect(manager, &OvComDevManager::devsChanged, this, &OvComListDlg::rebuildTable, Qt::QueuedConnection);
    connect(refresh, &QAbstractButton::clicked, manager, &OvComDevManager::refresh);
    rebuildTable();
}

OvComListDlg::~OvComListDlg()
{
    OvComDevManager::instance()->refresh();
}

void OvComListDlg::rebuildTable()
{
    OvComDevManager *manager = OvComDevManager::instance();
    m_table->setRowCount(0);
    for (const QString &name : manager->portNames()) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        auto *port = new QTableWidgetItem(portIndent + name);
        const OvControlDev *device = manager->deviceByName(name);
        port->setData(Qt::UserRole, device ? device->safeId() : QStringLiteral("{nullptr_guid}"));
        m_table->setItem(row, 0, port);
        if (device && device->type() != COM::Unrecognised && device->autoDetected()) {
            m_table->setItem(row, 1, new QTableWidgetItem(deviceIndent + device->name()));
            continue;
        }
        // A plain widget paints no background, so the row shows through; a
        // sheet of its own per holder cost a style of its own per row.
        auto *holder = new QWidget;
        holder->setFixedSize(200, 30);
        auto *row_layout = new QHBoxLayout(holder);
        row_layout->setContentsMargins(0, 0, 0, 0);
        auto *kinds = new QComboBox(holder);
        kinds->setFixedWidth(150);
        for (int type = COM::Unrecognised; type <= COM::UniversalControl; ++type)
            kinds->addItem(COM::typeName(type));
        kinds->setCurrentIndex(device ? int(device->type()) : 0);
        row_layout->addWidget(kinds);
        m_table->setCellWidget(row, 1, holder);
        // Connected after the current kind is set: building sends nothing.
        connect(kinds, QOverload<int>::of(&QComboBox::currentIndexChanged), manager,
                [manager, name](int index) { manager->setTypeByName(name, index); });
    }
}

void OvComListDlg::showModal(QWidget *parent)
{
    auto *dialog = new OvFrameDialog(tr("COM口"), new OvComListDlg, OvFrameDialog::Close, parent);
    dialog->setMargin(19, 0, 19, 10);
    dialog->exec();
    OvComDevManager::instance()->saveComList();
    delete dialog;
}
