#include "features/table/OvTableForm.h"

#include "dialogs/OvTipDlg.h"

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
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString formText(const char *text)
{
    return QCoreApplication::translate("OvTableForm", text);
}

int sectionsTotal(const QHeaderView *header)
{
    int total = 0;
    for (int i = 0; i < header->count(); ++i)
        total += header->sectionSize(i);
    return total;
}

QVector<int> sectionSizes(const QHeaderView *header)
{
    QVector<int> sizes;
    for (int i = 0; i < header->count(); ++i)
        sizes.append(header->sectionSize(i));
    return sizes;
}

} // namespace

OvTableForm::OvTableForm(const QByteArray &tableBytes, QWidget *parent) : QWidget(parent)
{
    resize(800, 664);
    m_cells = new QTableWidget(this);
    m_cells->setObjectName("tableView");
    m_cells->setMinimumWidth(60);
    for (QHeaderView *header : {m_cells->horizontalHeader(), m_cells->verticalHeader()})
        header->setMinimumSectionSize(1);

    auto *controls = new QHBoxLayout;
    controls->addWidget(buildSizeControls());
    controls->addSpacing(40);
    controls->addWidget(buildStructureControls());
    controls->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_cells, 1);

    OvTableData table = OvTableData::defaultTable();
    if (!tableBytes.isEmpty()) {
        OvTableData read;
        if (OvTableData::fromBytes(tableBytes, read))
            table = read;
    }
    loadTable(table);
}

QWidget *OvTableForm::buildSizeControls()
{
    auto *group = new QGroupBox(formText("行列设置"), this);
    group->setObjectName("groupBox_4");
    auto *grid = new QGridLayout(group);
    m_rowCount = numberField("rowCount");
    m_rowHeight = numberField("rowHeight");
    m_columnCount = numberField("columnCount");
    m_columnWidth = numberField("columnWidth");
    grid->addWidget(new QLabel(formText("行数")), 0, 0);
    grid->addWidget(m_rowCount, 0, 1);
    grid->addWidget(new QLabel(formText("行高")), 0, 2);
    grid->addWidget(m_rowHeight, 0, 3);
    grid->addWidget(new QLabel(formText("列数")), 1, 0);
    grid->addWidget(m_columnCount, 1, 1);
    grid->addWidget(new QLabel(formText("列宽")), 1, 2);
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
    auto *group = new QGroupBox(formText("其它设置"), this);
    group->setObjectName("groupBox_5");
    auto *row = new QHBoxLayout(group);
    auto *insert = new QPushButton(formText("插入"), group);
    insert->setObjectName("insert");
    auto *insertMenu = new QMenu(insert);
    insertMenu->addAction(formText("前插入行"), this, [this] { insertRowBeside(true); });
    insertMenu->addAction(formText("后插入行"), this, [this] { insertRowBeside(false); });
    insertMenu->addAction(formText("前插入列"), this, [this] { insertColumnBeside(true); });
    insertMenu->addAction(formText("后插入列"), this, [this] { insertColumnBeside(false); });
    insert->setMenu(insertMenu);
    auto *erase = new QPushButton(formText("删除"), group);
    erase->setObjectName("erase");
    auto *eraseMenu = new QMenu(erase);
    eraseMenu->addAction(formText("删除行"), this, [this] { deleteSelectedRows(); });
    eraseMenu->addAction(formText("删除列"), this, [this] { deleteSelectedColumns(); });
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

void OvTableForm::loadTable(const OvTableData &table)
{
    const int rows = table.rowHeights.size();
    const int columns = table.columnWidths.size();
    // New rows and columns take the first one's size. Set first: setting
    // the default resizes the sections already there.
    m_cells->verticalHeader()->setDefaultSectionSize(table.rowHeights.value(0, 40));
    m_cells->horizontalHeader()->setDefaultSectionSize(table.columnWidths.value(0, 120));
    m_cells->setRowCount(rows);
    m_cells->setColumnCount(columns);
    for (int row = 0; row < rows; ++row) {
        m_cells->setRowHeight(row, table.rowHeights.at(row));
        for (int column = 0; column < columns; ++column)
            m_cells->setItem(row, column, new QTableWidgetItem(table.texts.value(row * columns + column)));
    }
    for (int column = 0; column < columns; ++column)
        m_cells->setColumnWidth(column, table.columnWidths.at(column));
    m_rowHeight->setText(QString::number(m_cells->verticalHeader()->defaultSectionSize()));
    m_columnWidth->setText(QString::number(m_cells->horizontalHeader()->defaultSectionSize()));
    showCounts();
}

void OvTableForm::showCounts()
{
    m_rowCount->setText(QString::number(m_cells->rowCount()));
    m_columnCount->setText(QString::number(m_cells->columnCount()));
}

OvTableData OvTableForm::table() const
{
    OvTableData table;
    table.rowHeights = sectionSizes(m_cells->verticalHeader());
    table.columnWidths = sectionSizes(m_cells->horizontalHeader());
    for (int row = 0; row < m_cells->rowCount(); ++row) {
        for (int column = 0; column < m_cells->columnCount(); ++column) {
            const QTableWidgetItem *cell = m_cells->item(row, column);
            table.texts.append(cell ? cell->text() : QString());
        }
    }
    return table;
}

QByteArray OvTableForm::tableData() const
{
    return table().toBytes();
}

QImage OvTableForm::tablePicture() const
{
    return table().picture();
}

QImage OvTableForm::renderTablePicture(const QByteArray &tableBytes)
{
    return OvTableForm(tableBytes).tablePicture();
}

bool OvTableForm::refuse(const QString &text)
{
    OvTipDlg::warning(this, formText("提示"), text, OvFrameDialog::Ok);
    return false;
}

bool OvTableForm::fitsCells(qint64 rows, qint64 columns)
{
    if (rows * columns > maxCellCount)
        return refuse(formText("单元格数量不能高于2000"));
    if (rows > OvTableData::maxCells || columns > OvTableData::maxCells)
        return refuse(formText("行数和列数都不能高于%1").arg(OvTableData::maxCells));
    return true;
}

bool OvTableForm::setRowCount(int rows)
{
    if (rows < 1 || !fitsCells(rows, m_cells->columnCount()))
        return false;
    const int kept = std::min(rows, m_cells->rowCount());
    qint64 height = 0;
    for (int row = 0; row < kept; ++row)
        height += m_cells->rowHeight(row);
    height += qint64(rows - kept) * m_cells->verticalHeader()->defaultSectionSize();
    if (height > OvTableData::maxSide)
        return refuse(formText("表格的高度不能超过%1像素").arg(OvTableData::maxSide));
    m_cells->setRowCount(rows);
    showCounts();
    return true;
}

bool OvTableForm::setColumnCount(int columns)
{
    if (columns < 1 || !fitsCells(m_cells->rowCount(), columns))
        return false;
    const int kept = std::min(columns, m_cells->columnCount());
    qint64 width = 0;
    for (int column = 0; column < kept; ++column)
        width += m_cells->columnWidth(column);
    width += qint64(columns - kept) * m_cells->horizontalHeader()->defaultSectionSize();
    if (width > OvTableData::maxSide)
        return refuse(formText("表格的宽度不能超过%1像素").arg(OvTableData::maxSide));
    m_cells->setColumnCount(columns);
    showCounts();
    return true;
}

bool OvTableForm::setRowHeight(int height)
{
    if (height < 1)
        return false;
    if (qint64(height) * m_cells->rowCount() > OvTableData::maxSide)
        return refuse(formText("表格的高度不能超过%1像素").arg(OvTableData::maxSide));
    m_cells->verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < m_cells->rowCount(); ++row)
        m_cells->setRowHeight(row, height);
    m_rowHeight->setText(QString::number(height));
    return true;
}

bool OvTableForm::setColumnWidth(int width)
{
    if (width < 1)
        return false;
    if (qint64(width) * m_cells->columnCount() > OvTableData::maxSide)
        return refuse(formText("表格的宽度不能超过%1像素").arg(OvTableData::maxSide));
    m_cells->horizontalHeader()->setDefaultSectionSize(width);
    for (int column = 0; column < m_cells->columnCount(); ++column)
        m_cells->setColumnWidth(column, width);
    m_columnWidth->setText(QString::number(width));
    return true;
}

int OvTableForm::currentRow() const
{
    return std::max(m_cells->currentRow(), 0);
}

int OvTableForm::currentColumn() const
{
    return std::max(m_cells->currentColumn(), 0);
}

bool OvTableForm::insertRowBeside(bool before)
{
    const int rows = m_cells->rowCount() + 1;
    if (!fitsCells(rows, m_cells->columnCount()))
        return false;
    const int height = m_cells->verticalHeader()->defaultSectionSize();
    if (sectionsTotal(m_cells->verticalHeader()) + qint64(height) > OvTableData::maxSide)
        return refuse(formText("表格的高度不能超过%1像素").arg(OvTableData::maxSide));
    const int at = before ? currentRow() : currentRow() + 1;
    m_cells->insertRow(at);
    m_cells->setRowHeight(at, height);
    showCounts();
    return true;
}

bool OvTableForm::insertColumnBeside(bool before)
{
    const int columns = m_cells->columnCount() + 1;
    if (!fitsCells(m_cells->rowCount(), columns))
        return false;
    const int width = m_cells->horizontalHeader()->defaultSectionSize();
    if (sectionsTotal(m_cells->horizontalHeader()) + qint64(width) > OvTableData::maxSide)
        return refuse(formText("表格的宽度不能超过%1像素").arg(OvTableData::maxSide));
    const int at = before ? currentColumn() : currentColumn() + 1;
    m_cells->insertColumn(at);
    m_cells->setColumnWidth(at, width);
    showCounts();
    return true;
}

namespace {

// The rows (or columns) of the selection, last first, or the current one.
QList<int> selectedSections(const QTableWidget *cells, bool rows)
{
    QList<int> sections;
    for (const QModelIndex &index : cells->selectionModel()->selectedIndexes()) {
        const int section = rows ? index.row() : index.column();
        if (!sections.contains(section))
            sections.append(section);
    }
    const int current = rows ? cells->currentRow() : cells->currentColumn();
    if (sections.isEmpty() && current >= 0)
        sections.append(current);
    std::sort(sections.begin(), sections.end(), std::greater<int>());
    return sections;
}

} // namespace

void OvTableForm::deleteSelectedRows()
{
    for (int row : selectedSections(m_cells, true))
        if (m_cells->rowCount() > 1)
            m_cells->removeRow(row);
    showCounts();
}

void OvTableForm::deleteSelectedColumns()
{
    for (int column : selectedSections(m_cells, false))
        if (m_cells->columnCount() > 1)
            m_cells->removeColumn(column);
    showCounts();
}
