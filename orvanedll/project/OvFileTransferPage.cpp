#include "project/OvFileTransferPage.h"

#include "project/OvProjectStations.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
enum Column { StationColumn, FilesColumn, StateColumn };
}

OvFileTransferPage::OvFileTransferPage(QWidget *parent)
    : OvDialogContentBase(parent), m_table(new QTableWidget(0, 3, this)), m_summary(new QLabel(this)),
      m_poll(new QTimer(this))
{
    setObjectName(QStringLiteral("OvFileTransferPage"));
    m_table->setHorizontalHeaderLabels({tr("工作站"), tr("文件数"), tr("状态")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_summary->setText(tr("没有正在传输的文件"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(m_summary);
    connect(m_poll, &QTimer::timeout, this, &OvFileTransferPage::refresh);
}

void OvFileTransferPage::getFixedSize(int &width, int &height)
{
    width = 600;
    height = 300;
}

int OvFileTransferPage::rowOf(const QString &station)
{
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->item(row, StationColumn)->text() == station)
            return row;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int column : {StationColumn, FilesColumn, StateColumn})
        m_table->setItem(row, column, new QTableWidgetItem);
    m_table->item(row, StationColumn)->setText(station);
    return row;
}

void OvFileTransferPage::addTransfer(const QString &station, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_files[station] += paths.size();
    m_table->item(rowOf(station), FilesColumn)->setText(QString::number(m_files.value(station)));
    m_complete = false;
    refresh();
    m_poll->start(pollMs);
}

void OvFileTransferPage::refresh()
{
    int running = 0;
    for (auto entry = m_files.cbegin(); entry != m_files.cend(); ++entry) {
        const qint64 pending = OvProjectStations::shared()->pendingTransferBytes(entry.key());
        const bool done = pending <= 0;
        running += done ? 0 : 1;
        m_table->item(rowOf(entry.key()), StateColumn)
            ->setText(done ? tr("已发送") : tr("发送中 (剩余 %1 KB)").arg((pending + 1023) / 1024));
    }
    m_summary->setText(running ? tr("正在向 %1 个工作站传输文件").arg(running) : tr("文件传输完成"));
    if (running || m_complete)
        return;
    m_complete = true;
    m_poll->stop();
    Q_EMIT transferComplete();
}
