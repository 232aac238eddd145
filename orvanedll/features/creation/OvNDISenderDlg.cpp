#include "features/creation/OvNDISenderDlg.h"

#include "features/creation/ConnectThread.h"

#include "commands/st_NDIConnectDataStru.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTableWidget>

namespace NdiPageHelpers {

template <class Widget>
Widget *placed(Widget *widget, const char *name, const QRect &area)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(area);
    return widget;
}

} // namespace NdiPageHelpers

using namespace NdiPageHelpers;

OvNDISenderDlg::OvNDISenderDlg(QWidget *parent)
    : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvNDISenderDlg"));
    resize(427, 233);
    buildForm();
    m_finder = new ConnectThread(this);
    connect(m_finder, &ConnectThread::ConnectReady, this, &OvNDISenderDlg::ShowConnect, Qt::QueuedConnection);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    refreshBtn->hide();
    if (m_finder->isSearching()) {
        m_movie = new QMovie(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_shuaxin.gif"), QByteArray(), this);
        movieLable->setMovie(m_movie);
        m_movie->start();
        runtimeNote->hide();
    } else {
        // No runtime, no search: an endless animation would promise one.
        movieLable->hide();
    }
}

OvNDISenderDlg::~OvNDISenderDlg()
{
    // The finder stops before the table it reports to goes.
    delete m_finder;
}

void OvNDISenderDlg::buildForm()
{
    auto *label = placed(new QLabel(tr("资源名称："), this), "label", QRect(3, 0, 101, 21));
    lineEdit = placed(new QLineEdit(defaultMediaName(), this), "lineEdit", QRect(108, 2, 311, 21));
    label->setBuddy(lineEdit);
    placed(new QLabel(tr("选择设备"), this), "label_2", QRect(3, 25, 171, 21));
    refreshBtn = placed(new QPushButton(tr("刷新"), this), "refreshBtn", QRect(360, 27, 60, 21));
    runtimeNote = placed(new QLabel(tr("NDI runtime not available"), this), "runtimeNote", QRect(180, 25, 240, 21));
    runtimeNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    runtimeNote->setStyleSheet(QStringLiteral("color: #f5a623;"));
    tableWidget = placed(new QTableWidget(emptyRows, 2, this), "tableWidget", QRect(3, 56, 420, 175));
    tableWidget->setHorizontalHeaderLabels({tr("IP"), tr("名称")});
    tableWidget->horizontalHeader()->setDefaultSectionSize(210);
    tableWidget->horizontalHeader()->setMinimumSectionSize(40);
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->setShowGrid(false);
    tableWidget->setAlternatingRowColors(true);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    movieLable = placed(new QLabel(this), "movieLable", QRect(380, 32, 16, 16));
}

QString OvNDISenderDlg::defaultMediaName()
{
    return tr("NDI网络屏幕");
}

QString OvNDISenderDlg::shownName(const QString &ndiName)
{
    QString shown = ndiName.mid(ndiName.indexOf(QLatin1Char('(')) + 1);
    shown.chop(1);
    return shown;
}

// Cells are placed by their row and column, so a source whose address and
// name are equal, or two equal sources, still fill their own cells.
void OvNDISenderDlg::ShowConnect()
{
    const QList<QStringList> sources = m_finder->sources();
    tableWidget->setRowCount(0);
    tableWidget->setRowCount(sources.size());
    for (int row = 0; row < sources.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const QString full = sources.at(row).value(column);
            auto *cell = new QTableWidgetItem(column == 1 ? shownName(full) : full);
            cell->setData(Qt::UserRole, full);
            cell->setTextAlignment(Qt::AlignCenter);
            tableWidget->setItem(row, column, cell);
        }
    }
}

void OvNDISenderDlg::getParam(void *result)
{
    if (!result)
        return;
    auto *source = static_cast<st_NDIConnectDataStru *>(result);
    const QString typed = lineEdit->text();
    source->uiName = typed.trimmed().isEmpty() ? defaultMediaName() : typed;
    const QModelIndexList rows = tableWidget->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QTableWidgetItem *address = tableWidget->item(rows.first().row(), 0);
    const QTableWidgetItem *name = tableWidget->item(rows.first().row(), 1);
    if (!address || !name)
        return;
    source->address = address->text();
    source->netName = name->data(Qt::UserRole).toString();
}
