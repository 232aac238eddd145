#include "features/creation/OvAddSpoutWidget.h"

#include "media/OvSpoutMediaItem.h"

#include "spout/OvSpoutLibrary.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QTableWidget>
#include <QVBoxLayout>

OvAddSpoutWidget::OvAddSpoutWidget(QWidget *parent)
    : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAddSpoutWidget"));
    resize(401, 274);
    buildForm();
    connect(btn_Refresh, &QPushButton::clicked, this, &OvAddSpoutWidget::refresh);
    lineEdit->setText(OvSpoutMediaItem::defaultName());
    m_spout = GetSpout();
    refresh();
}

OvAddSpoutWidget::~OvAddSpoutWidget()
{
    if (m_spout)
        m_spout->release();
}

void OvAddSpoutWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *nameLine = new QHBoxLayout;
    auto *label = new QLabel(tr("资源名称："));
    label->setObjectName(QStringLiteral("label"));
    lineEdit = new QLineEdit;
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedSize(330, 22);
    label->setBuddy(lineEdit);
    nameLine->addWidget(label);
    nameLine->addWidget(lineEdit);
    layout->addLayout(nameLine);

    auto *listLine = new QHBoxLayout;
    auto *label2 = new QLabel(tr("选择设备"));
    label2->setObjectName(QStringLiteral("label_2"));
    btn_Refresh = new OvUILIB::OvToolButton;
    btn_Refresh->setObjectName(QStringLiteral("btn_Refresh"));
    btn_Refresh->setFixedSize(20, 20);
    btn_Refresh->setToolTip(tr("刷新"));
    btn_Refresh->setAccessibleName(tr("刷新"));
    OvUILIB::setButtonImageFile(btn_Refresh, QStringLiteral(":/dialog/Resources/dialog/btn_shuaxin_dis_nor_hot_pre.png"));
    listLine->addWidget(label2);
    listLine->addStretch();
    listLine->addWidget(btn_Refresh);
    layout->addLayout(listLine);

    tableWidget = new QTableWidget(shownRows, 1);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->horizontalHeader()->setDefaultSectionSize(400);
    tableWidget->horizontalHeader()->setMinimumSectionSize(40);
    tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->setShowGrid(false);
    tableWidget->setAlternatingRowColors(true);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(tableWidget);
}

void OvAddSpoutWidget::refresh()
{
    const int count = m_spout ? m_spout->senderCount() : 0;
    tableWidget->setRowCount(0);
    tableWidget->setRowCount(shownRows);
    tableWidget->setHorizontalHeaderLabels({tr("名称")});
    int row = 0;
    for (int i = 0; i < count; ++i) {
        char name[nameBufferBytes] = {};
        if (!m_spout->senderName(i, name, nameBufferBytes))
            continue;
        uint32_t width = 0, height = 0, format = 0;
        uintptr_t share = 0;
        m_spout->senderInfo(name, &width, &height, &share, &format);
        if (row >= shownRows)
            tableWidget->insertRow(row);
        auto *cell = new QTableWidgetItem(QString::fromUtf8(name));
        cell->setData(Qt::UserRole, QSize(int(width), int(height)));
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tableWidget->setItem(row++, 0, cell);
    }
}

SpoutSourceParam OvAddSpoutWidget::choice() const
{
    SpoutSourceParam chosen;
    const QList<QTableWidgetItem *> selected = tableWidget->selectedItems();
    if (selected.isEmpty())
        return chosen;
    const QSize size = selected.first()->data(Qt::UserRole).toSize();
    chosen.path = selected.first()->text();
    chosen.width = size.width();
    chosen.height = size.height();
    const QString typed = lineEdit->text().trimmed();
    chosen.name = typed.isEmpty() ? OvSpoutMediaItem::defaultName() : typed;
    return chosen;
}

void OvAddSpoutWidget::getParam(void *result)
{
    if (result)
        *static_cast<SpoutSourceParam *>(result) = choice();
}
