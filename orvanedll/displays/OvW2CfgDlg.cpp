#include "displays/OvW2CfgDlg.h"

#include "w2/W2ComController.h"
#include "windowfilters/OvBrushBackgroundFilter.h"
#include "windowfilters/OvRowBackground.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const char *const w2TableStyle =
    "QTableWidget{background:#2a2a2b;alternate-background-color:#48494c;selection-background-color:#255085;"
    "color:rgb(238,238,238);selection-color:rgb(238,238,238);border:1px solid #48494c;outline:none;}"
    "QHeaderView::section{background:#48494c;color:rgb(238,238,238);border:none;min-height:30px;}"
    // The row numbers' column and the corner button take the table's colours.
    "QHeaderView{background:#2a2a2b;}QTableCornerButton::section{background:#48494c;border:none;}";

const char *const w2SwitchStyle =
    "QCheckBox{background:#1d1d1d;}QCheckBox::indicator{width:32px;height:16px;}"
    "QCheckBox::indicator::checked{image:url(:/timecode/Resources/timecode/icon_openxu.png);}"
    "QCheckBox::indicator::unchecked{image:url(:/timecode/Resources/timecode/icon_closexu.png);}";

QTableWidgetItem *w2FixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString w2Spaced(int spaces, const QString &text)
{
    return QString(spaces, QLatin1Char(' ')) + text;
}

QString w2SizeText(const W2DevInfo &record)
{
    return QStringLiteral("%1*%2").arg(record.width).arg(record.height);
}

QWidget *w2CellWidget(int width, QWidget *inside, bool zeroMargins)
{
    auto *cell = new QWidget;
    cell->setStyleSheet(QStringLiteral("background:transparent;"));
    cell->setFixedSize(width, 30);
    auto *layout = new QHBoxLayout(cell);
    if (zeroMargins)
        layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inside);
    return cell;
}

} // namespace

OvW2CfgDlg::OvW2CfgDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    if (rescanSerialPorts)
        rescanSerialPorts();
    buildWidgets();
    styleTable();
    W2ComController *controller = W2ComController::instance();
    connect(m_table, &QTableWidget::currentItemChanged, this, &OvW2CfgDlg::currentItemChanged);
    connect(m_tabBar, &QTabBar::currentChanged, this, &OvW2CfgDlg::currentW2TypeChanged);
    connect(controller, &W2ComController::W2DevResolutionRatioChanged, this, &OvW2CfgDlg::W2DevResolutionRatioChanged);
    connect(controller, &W2ComController::W2DevsChanged, this, &OvW2CfgDlg::W2DevsChanged);
    m_tabBar->setCurrentIndex(0);
    buildInsideTable();
}

OvW2CfgDlg::~OvW2CfgDlg()
{
    if (rescanSerialPorts)
        rescanSerialPorts();
}

void OvW2CfgDlg::buildWidgets()
{
    setObjectName(QStringLiteral("OvW2CfgDlg"));
    setWindowTitle(tr("OvW2CfgDlg"));
    resize(543, 338);
    setMinimumWidth(543);
    setMaximumWidth(547);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 2, 0);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(35);
    frame->setStyleSheet(QStringLiteral("background-color:#2a2a2c;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_tabBar = new QTabBar(frame);
    m_tabBar->setObjectName(QStringLiteral("tabbar"));
    m_tabBar->addTab(tr("内置W2"));
    m_tabBar->addTab(tr("外置W2"));
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    m_tabBar->setMovable(false);
    row->addWidget(m_tabBar);
    row->addSpacerItem(new QSpacerItem(119, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(frame);

    auto *frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frame2->setMinimumHeight(300);
    frame2->setFrameShape(QFrame::StyledPanel);
    frame2->setFrameShadow(QFrame::Raised);
    auto *inner = new QVBoxLayout(frame2);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(frame2);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setFixedWidth(543);
    inner->addWidget(m_table);
    m_notify = new QLabel(tr("此处分辨率需与windows显示设置需保持一致"), frame2);
    m_notify->setObjectName(QStringLiteral("notify"));
    m_notify->setFixedHeight(31);
    m_notify->setStyleSheet(QStringLiteral("color:gray;"));
    inner->addWidget(m_notify);
    column->addWidget(frame2);
}

void OvW2CfgDlg::styleTable()
{
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setCornerButtonEnabled(true);
    QHeaderView *header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(true);
    header->setFocusPolicy(Qt::NoFocus);
    header->setMinimumSectionSize(25);
    header->setDefaultSectionSize(150);
    m_table->verticalHeader()->setMinimumSectionSize(30);
    m_table->verticalHeader()->setDefaultSectionSize(30);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->verticalScrollBar()->setSingleStep(30);
    m_table->setStyleSheet(QLatin1String(w2TableStyle));
    m_table->viewport()->installEventFilter(createRowStripeFilter(30, m_table->viewport()));
}

void OvW2CfgDlg::currentItemChanged(QTableWidgetItem *, QTableWidgetItem *) {}

void OvW2CfgDlg::currentW2TypeChanged(int index)
{
    if (index == 0)
        buildInsideTable();
    else if (index == 1)
        buildOutsideTable();
}

void OvW2CfgDlg::W2DevsChanged(bool inside)
{
    if (m_tabBar->currentIndex() == 0 && inside)
        buildInsideTable();
    else if (m_tabBar->currentIndex() == 1 && !inside)
        buildOutsideTable();
}

void OvW2CfgDlg::W2DevResolutionRatioChanged(bool inside, const QString &devId)
{
    if (m_tabBar->currentIndex() == 0 && inside)
        refreshInsideRow(devId);
    else if (m_tabBar->currentIndex() == 1 && !inside)
        refreshOutsideRow(devId);
}

void OvW2CfgDlg::insideW2DevOnOff(const QString &devid, bool isOn)
{
    W2ComController::instance()->devOnOff(devid, isOn);
}

void OvW2CfgDlg::W2DevResolutionRatio(const QString &devid, int index)
{
    W2ComController::instance()->devResolutionRatio(devid, index);
}

void OvW2CfgDlg::resetTable(bool inside)
{
    m_notify->setVisible(!inside);
    m_table->setRowCount(0);
    m_table->setColumnCount(3);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setHorizontalHeaderLabels(
        inside ? QStringList{w2Spaced(7, tr("COM")), w2Spaced(7, tr("名称")), w2Spaced(7, tr("开关"))}
               : QStringList{w2Spaced(7, tr("COM")), tr("显示口名称"), w2Spaced(2, tr("分辨率"))});
}

void OvW2CfgDlg::buildInsideTable()
{
    resetTable(true);
    for (const W2DevInfoPtr &record : W2ComController::instance()->insideDevs()) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        QTableWidgetItem *com = w2FixedItem(w2Spaced(6, record->comName));
        com->setData(devIdRole, record->devId);
        m_table->setItem(row, 0, com);
        m_table->setItem(row, 1, w2FixedItem(w2Spaced(7, QStringLiteral("PSW2_%1").arg(record->port))));
        auto *box = new QCheckBox;
        box->setCheckable(true);
        box->setFixedSize(32, 16);
        box->setChecked(record->isOn);
        setStyleSheet(QLatin1String(w2SwitchStyle));
        connect(box, &QCheckBox::clicked, this,
                [record](bool on) { W2ComController::instance()->devOnOff(record->devId, on); });
        m_table->setCellWidget(row, 2, w2CellWidget(90, box, false));
    }
}

void OvW2CfgDlg::buildOutsideTable()
{
    resetTable(false);
    W2ComController *controller = W2ComController::instance();
    for (const W2DevInfoPtr &record : controller->outsideDevs()) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        QTableWidgetItem *com = w2FixedItem(w2Spaced(6, record->comName));
        com->setData(devIdRole, record->devId);
        m_table->setItem(row, 0, com);
        m_table->setItem(row, 1, w2FixedItem(record->devName));
        auto *selector = new QComboBox;
        selector->setFixedWidth(100);
        selector->setStyleSheet(QStringLiteral("background:transparent;"));
        selector->addItems(controller->resolutionRatios());
        m_table->setCellWidget(row, 2, w2CellWidget(110, selector, true));
        const QString size = w2SizeText(*record);
        if (size == QLatin1String("0*0")) {
            selector->hide();
            m_table->setItem(row, 2, w2FixedItem(size));
        } else if (const int index = selector->findText(size); index >= 0) {
            selector->setCurrentIndex(index);
        }
        connect(selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [record](int index) { W2ComController::instance()->devResolutionRatio(record->devId, index); });
    }
}

QList<int> OvW2CfgDlg::rowsOf(const QString &devId) const
{
    QList<int> rows;
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (QTableWidgetItem *first = m_table->item(row, 0); first && first->data(devIdRole).toString() == devId)
            rows << row;
    return rows;
}

// Setting the switches is no click, so nothing is sent.
void OvW2CfgDlg::refreshInsideRow(const QString &devId)
{
    const W2DevInfoPtr record = W2ComController::instance()->dev(devId);
    if (!record)
        return;
    for (int row : rowsOf(devId)) {
        m_table->item(row, 0)->setText(w2Spaced(6, record->comName));
        m_table->item(row, 1)->setText(w2Spaced(7, QStringLiteral("PSW2_%1").arg(record->port)));
        if (QWidget *cell = m_table->cellWidget(row, 2))
            for (QCheckBox *box : cell->findChildren<QCheckBox *>())
                box->setChecked(record->isOn);
    }
}

void OvW2CfgDlg::refreshOutsideRow(const QString &devId)
{
    const QList<int> rows = rowsOf(devId);
    const W2DevInfoPtr record = W2ComController::instance()->dev(devId);
    if (rows.isEmpty() || !record)
        return;
    const int row = rows.first();
    m_table->item(row, 0)->setText(w2Spaced(6, record->comName));
    if (QTableWidgetItem *name = m_table->item(row, 1))
        name->setText(QStringLiteral("W2_") + w2SizeText(*record));
    if (QWidget *cell = m_table->cellWidget(row, 2))
        for (QComboBox *selector : cell->findChildren<QComboBox *>()) {
            const QSignalBlocker block(selector);
            if (const int index = selector->findText(w2SizeText(*record)); index >= 0)
                selector->setCurrentIndex(index);
        }
}
