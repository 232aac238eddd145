#include "features/table/OvTableForm.h"

#include "features/table/OvTableCellLimit.h"
#include "features/table/OvTableView.h"
#include "media/OvTableState.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

OvTableForm::OvTableForm(const QByteArray &tableBytes, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvTableForm"));
    resize(800, 664);
    m_view = new OvTableView(this);
    m_view->setObjectName("tableView");
    m_view->setMinimumWidth(60);

    auto *controls = new QHBoxLayout;
    controls->addWidget(buildSizeControls());
    controls->addSpacing(40);
    controls->addWidget(buildStructureControls());
    controls->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);

    if (!m_view->readTableBytes(tableBytes, &m_loadError) && m_loadError.isEmpty())
        m_loadError = QStringLiteral("unreadable table");
    connect(m_view, &OvTableView::rowCountChanged_s, this, [this] { showCounts(); });
    connect(m_view, &OvTableView::columnCountChanged_s, this, [this] { showCounts(); });
    showCounts();
    // Loading the item's table is not a step to undo.
    m_view->startUndoRecording();
}

QWidget *OvTableForm::buildSizeControls()
{
    auto *group = new QGroupBox(tr("行列设置"), this);
    group->setObjectName("groupBox_4");
    auto *grid = new QGridLayout(group);
    m_rowCount = numberField("rowCount");
    m_rowHeight = numberField("rowHeight");
    m_columnCount = numberField("columnCount");
    m_columnWidth = numberField("columnWidth");
    grid->addWidget(new QLabel(tr("行数")), 0, 0);
    grid->addWidget(m_rowCount, 0, 1);
    grid->addWidget(new QLabel(tr("行高")), 0, 2);
    grid->addWidget(m_rowHeight, 0, 3);
    grid->addWidget(new QLabel(tr("列数")), 1, 0);
    grid->addWidget(m_columnCount, 1, 1);
    grid->addWidget(new QLabel(tr("列宽")), 1, 2);
    grid->addWidget(m_columnWidth, 1, 3);
    // A refused value leaves the field as typed until the next change.
    connect(m_rowCount, &QLineEdit::editingFinished, this, [this] { setRowCount(m_rowCount->text().toInt()); });
    connect(m_columnCount, &QLineEdit::editingFinished, this,
            [this] { setColumnCount(m_columnCount->text().toInt()); });
    connect(m_rowHeight, &QLineEdit::editingFinished, this, [this] { setRowHeight(m_rowHeight->text().toInt()); });
    connect(m_columnWidth, &QLineEdit::editingFinished, this,
            [this] { setColumnWidth(m_columnWidth->text().toInt()); });
    return group;
}

QWidget *OvTableForm::buildStructureControls()
{
    auto *group = new QGroupBox(tr("其它设置"), this);
    group->setObjectName("groupBox_5");
    auto *row = new QHBoxLayout(group);
    auto *insert = new QPushButton(tr("插入"), group);
    insert->setObjectName("insert");
    auto *insertMenu = new QMenu(insert);
    insertMenu->addAction(tr("前插入行"), this, [this] { insertRowBeside(true); });
    insertMenu->addAction(tr("后插入行"), this, [this] { insertRowBeside(false); });
    insertMenu->addAction(tr("前插入列"), this, [this] { insertColumnBeside(true); });
    insertMenu->addAction(tr("后插入列"), this, [this] { insertColumnBeside(false); });
    insert->setMenu(insertMenu);
    auto *erase = new QPushButton(tr("删除"), group);
    erase->setObjectName("erase");
    auto *eraseMenu = new QMenu(erase);
    eraseMenu->addAction(tr("删除行"), this, [this] { deleteSelectedRows(); });
    eraseMenu->addAction(tr("删除列"), this, [this] { deleteSelectedColumns(); });
    erase->setMenu(eraseMenu);
    for (QPushButton *button : {insert, erase}) {
        button->setMinimumSize(75, 23);
        row->addWidget(button);
    }
    return group;
}

QLineEdit *OvTableForm::numberField(const QString &name)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedWidth(40);
    field->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), field));
    return field;
}

void OvTableForm::showCounts()
{
    m_rowCount->setText(QString::number(m_view->rowCount()));
    m_columnCount->setText(QString::number(m_view->columnCount()));
    m_rowHeight->setText(QString::number(m_view->defaultRowHeight()));
    m_columnWidth->setText(QString::number(m_view->defaultColumnWidth()));
}

QByteArray OvTableForm::tableData() const
{
    return m_view->tableBytes();
}

QImage OvTableForm::tablePicture() const
{
    return m_view->renderTable();
}

QImage OvTableForm::renderTablePicture(const QByteArray &tableBytes, QString *error)
{
    OvTableForm form(tableBytes);
    if (error)
        *error = form.loadError();
    return form.tablePicture();
}

bool OvTableForm::fitsCells(qint64 rows, qint64 columns)
{
    return OvTableCellLimit::check(this, rows, columns, tr("单元格数量不能高于2000"));
}

bool OvTableForm::setRowCount(int rows)
{
    if (rows < 1 || !fitsCells(rows, m_view->columnCount()))
        return false;
    qint64 height = 0;
    for (int row = 0; row < rows; ++row)
        height += row < m_view->rowCount() ? m_view->rowHeight(row) : m_view->defaultRowHeight();
    if (!OvTableCellLimit::checkSide(this, height, tr("表格的高度不能超过%1像素")))
        return false;
    m_view->setRowCount(rows);
    showCounts();
    return true;
}

bool OvTableForm::setColumnCount(int columns)
{
    if (columns < 1 || !fitsCells(m_view->rowCount(), columns))
        return false;
    qint64 width = 0;
    for (int column = 0; column < columns; ++column)
        width += column < m_view->columnCount() ? m_view->columnWidth(column) : m_view->defaultColumnWidth();
    if (!OvTableCellLimit::checkSide(this, width, tr("表格的宽度不能超过%1像素")))
        return false;
    m_view->setColumnCount(columns);
    showCounts();
    return true;
}

bool OvTableForm::setRowHeight(int height)
{
    if (height < 1 || height > OvTableState::maxSectionSize)
        return false;
    if (!OvTableCellLimit::checkSide(this, qint64(height) * m_view->rowCount(), tr("表格的高度不能超过%1像素")))
        return false;
    m_view->setDefaultRowHeight(height);
    showCounts();
    return true;
}

bool OvTableForm::setColumnWidth(int width)
{
    if (width < 1 || width > OvTableState::maxSectionSize)
        return false;
    if (!OvTableCellLimit::checkSide(this, qint64(width) * m_view->columnCount(), tr("表格的宽度不能超过%1像素")))
        return false;
    m_view->setDefaultColumnWidth(width);
    showCounts();
    return true;
}

bool OvTableForm::insertRowBeside(bool before)
{
    if (!m_view->currentIndex().isValid())
        m_view->setCurrentIndex(m_view->model()->index(0, 0));
    return m_view->insertRowBeside(before);
}

bool OvTableForm::insertColumnBeside(bool before)
{
    if (!m_view->currentIndex().isValid())
        m_view->setCurrentIndex(m_view->model()->index(0, 0));
    return m_view->insertColumnBeside(before);
}

void OvTableForm::deleteSelectedRows()
{
    m_view->deleteSelectedRows();
}

void OvTableForm::deleteSelectedColumns()
{
    m_view->deleteSelectedColumns();
}
