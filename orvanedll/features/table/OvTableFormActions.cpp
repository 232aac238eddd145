// The table editor form's reactions: format controls applied to the
// selected cells, the controls following the current cell, counts and
// sizes, the insert and delete menus, merge, preview, load and save.
#include "features/table/OvTableForm.h"

#include "features/clock/OvCheckButton.h"
#include "features/clock/OvColorButton.h"
#include "features/table/OvTableCellLimit.h"
#include "features/table/OvTableModel.h"
#include "features/table/OvTableView.h"

#include "dialogs/OvFrameDialog.h"
#include "spreadsheet/SpreadsheetSource.h"
#include "viewers/OvImageViewer.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QLineEdit>

namespace OvTableFormActing {

// Sets each button of a group by its flag; the group may end with none
// checked, as a cell whose alignment has none of its bits.
void showChecked(QButtonGroup *group, const QList<std::pair<QAbstractButton *, bool>> &states)
{
    group->setExclusive(false);
    for (const auto &state : states)
        state.first->setChecked(state.second);
    group->setExclusive(true);
}

class ControlsUpdate
{
public:
    explicit ControlsUpdate(bool &flag) : flag(flag) { flag = true; }
    ~ControlsUpdate() { flag = false; }
    ControlsUpdate(const ControlsUpdate &) = delete;
    ControlsUpdate &operator=(const ControlsUpdate &) = delete;

private:
    bool &flag;
};

} // namespace OvTableFormActing

void OvTableForm::applyToCells(const CellChange &change)
{
    if (updatingControls)
        return;
    const QModelIndexList selected = m_view->selectedIndexes();
    OvTableModel *model = m_view->tableModel();
    const bool changes = std::any_of(selected.begin(), selected.end(), [&](const QModelIndex &index) {
        OvTableRoleMap roles = model->cells.value(index);
        change(roles);
        return roles != model->cells.value(index);
    });
    // A choice that changes no cell is no undo step.
    if (!changes)
        return;
    m_view->applyToSelection([&](OvTableModel *cells, const QModelIndex &index) { change(cells->cells[index]); });
}

void OvTableForm::applyFont(const std::function<void(QFont &font)> &change)
{
    applyToCells([&](OvTableRoleMap &roles) {
        const QVariant stored = roles.value(OvTableState::fontRole);
        QFont font = !stored.isValid() ? defaultFont
                     : stored.canConvert<QFont>() ? stored.value<QFont>()
                                                  : QFont();
        change(font);
        roles.insert(OvTableState::fontRole, font);
    });
}

void OvTableForm::applyAlignment(int clear, int set)
{
    applyToCells([&](OvTableRoleMap &roles) {
        const int alignment = roles.contains(OvTableState::alignmentRole)
                                  ? roles.value(OvTableState::alignmentRole).toInt()
                                  : OvTableModel::centredAlignment;
        roles.insert(OvTableState::alignmentRole, (alignment & ~clear) | set);
    });
}

void OvTableForm::on_tableView_currentIndexChanged(const QModelIndex &current, const QModelIndex &)
{
    using namespace OvTableFormActing;
    if (!current.isValid())
        return;
    // Read through the model, so a fresh cell shows the defaults it is drawn with.
    const QAbstractItemModel *model = m_view->model();
    const QFont font = model->data(current, Qt::FontRole).value<QFont>();
    const int alignment = model->data(current, Qt::TextAlignmentRole).toInt();
    const bool wrap = model->data(current, OvTableState::wrapRole).toBool();
    ControlsUpdate update(updatingControls);
    m_font->setCurrentFont(font);
    m_fontSize->setCurrentText(QString::number(font.pointSize()));
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    m_autoLine->setChecked(wrap);
    showChecked(horizontalAlignGroup, {{m_alignLeft, alignment & Qt::AlignLeft},
                                       {m_alignHCenter, alignment & Qt::AlignHCenter},
                                       {m_alignRight, alignment & Qt::AlignRight}});
    showChecked(verticalAlignGroup, {{m_alignTop, alignment & Qt::AlignTop},
                                     {m_alignVCenter, alignment & Qt::AlignVCenter},
                                     {m_alignBottom, alignment & Qt::AlignBottom}});
}

void OvTableForm::on_tableView_rowCountChanged_s(int, int newCount)
{
    m_rowCount->setText(QString::number(newCount));
}

void OvTableForm::on_tableView_columnCountChanged_s(int, int newCount)
{
    m_columnCount->setText(QString::number(newCount));
}

void OvTableForm::on_font_activated(const QString &family)
{
    if (!family.isEmpty())
        applyFont([&](QFont &font) { font.setFamily(family); });
}

void OvTableForm::on_fontSize_activated(const QString &size)
{
    // A size that is not a positive number changes nothing.
    const int points = size.toInt();
    if (points >= 1)
        applyFont([&](QFont &font) { font.setPointSize(points); });
}

void OvTableForm::on_bold_toggled(bool checked)
{
    applyFont([&](QFont &font) { font.setBold(checked); });
}

void OvTableForm::on_italic_toggled(bool checked)
{
    applyFont([&](QFont &font) { font.setItalic(checked); });
}

void OvTableForm::on_underline_toggled(bool checked)
{
    applyFont([&](QFont &font) { font.setUnderline(checked); });
}

void OvTableForm::on_autoLine_toggled(bool checked)
{
    applyToCells([&](OvTableRoleMap &roles) { roles.insert(OvTableState::wrapRole, checked); });
}

// Each alignment acts when its button becomes checked; the group's
// unchecking of the one before does nothing.
void OvTableForm::on_alignLeft_toggled(bool checked)
{
    if (checked)
        applyAlignment(0x0E, 0x01);
}

void OvTableForm::on_alignHCenter_toggled(bool checked)
{
    if (checked)
        applyAlignment(0x0B, 0x04);
}

void OvTableForm::on_alignRight_toggled(bool checked)
{
    if (checked)
        applyAlignment(0x0D, 0x02);
}

void OvTableForm::on_alignTop_toggled(bool checked)
{
    if (checked)
        applyAlignment(0x1C0, 0x20);
}

void OvTableForm::on_alignVCenter_toggled(bool checked)
{
    if (checked)
        applyAlignment(0x160, 0x80);
}

void OvTableForm::on_alignBottom_toggled(bool checked)
{
    if (checked)
        applyAlignment(0x1A0, 0x40);
}

void OvTableForm::on_backColor_clicked()
{
    const QColor colour = m_backColor->color();
    applyToCells([&](OvTableRoleMap &roles) { roles.insert(OvTableState::backgroundRole, QBrush(colour)); });
    m_view->setBackgroundColor(colour);
}

void OvTableForm::on_fontColor_clicked()
{
    const QColor colour = m_fontColor->color();
    applyToCells([&](OvTableRoleMap &roles) { roles.insert(OvTableState::foregroundRole, QBrush(colour)); });
    m_view->setTextColor(colour);
}

void OvTableForm::on_bordColor_clicked()
{
    if (m_bordColor->color() != m_view->gridColor())
        m_view->setGridColor(m_bordColor->color());
}

void OvTableForm::on_rowCount_editingFinished()
{
    setRowCount(m_rowCount->text().toInt());
}

void OvTableForm::on_columnCount_editingFinished()
{
    setColumnCount(m_columnCount->text().toInt());
}

void OvTableForm::on_rowHeight_editingFinished()
{
    setRowHeight(m_rowHeight->text().toInt());
}

void OvTableForm::on_columnWidth_editingFinished()
{
    setColumnWidth(m_columnWidth->text().toInt());
}

void OvTableForm::runInsertItem(const QString &text)
{
    if (text == tr("前插入行"))
        insertRowBeside(true);
    else if (text == tr("后插入行"))
        insertRowBeside(false);
    else if (text == tr("前插入列"))
        insertColumnBeside(true);
    else
        insertColumnBeside(false);
}

void OvTableForm::runEraseItem(const QString &text)
{
    if (text == tr("删除行"))
        deleteSelectedRows();
    else
        deleteSelectedColumns();
}

void OvTableForm::on_merge_clicked()
{
    m_view->mergeOrSplit();
}

void OvTableForm::on_scan_clicked()
{
    const QImage picture = m_view->renderTable();
    auto *viewer = new OvImageViewer;
    viewer->setObjectName(QStringLiteral("tablePreview"));
    viewer->setImage(picture);
    viewer->setMinimumSize(picture.size().boundedTo(size() - QSize(60, 80)).expandedTo(QSize(320, 200)));
    OvFrameDialog dialog(this);
    dialog.setWindowTitle(tr("预览"));
    dialog.addButtons(OvFrameDialog::Ok);
    dialog.setResizeFlags(OvFrameDialog::ResizeFlags(OvFrameDialog::ResizeRight | OvFrameDialog::ResizeBottom));
    dialog.setMargin(20, 26, 20, 10);
    dialog.setCentralWidget(viewer, false);
    dialog.exec(this);
}

QString OvTableForm::loadFilter()
{
    QStringList patterns{QStringLiteral("*.ovmdtf")};
    for (const QString &suffix : SpreadsheetSource::workbookSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return tr("表格") + QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
}

QString OvTableForm::saveFilter()
{
    return tr("表格") + QStringLiteral("(*.ovmdtf)");
}

void OvTableForm::on_load_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("打开文件"), QStringLiteral("."), loadFilter());
    if (!path.isEmpty())
        loadPath(path);
}

void OvTableForm::on_save_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("保存文件"), QStringLiteral("."), saveFilter());
    if (!path.isEmpty())
        savePath(path);
}

void OvTableForm::loadPath(const QString &path)
{
    if (path.endsWith(QLatin1String(".ovmdtf"), Qt::CaseSensitive))
        m_view->loadFile(path);
    else
        m_view->importSpreadsheet(path);
    showColours();
    showCounts();
}

void OvTableForm::savePath(const QString &path)
{
    m_view->saveFile(path);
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
    return true;
}

bool OvTableForm::setRowHeight(int height)
{
    if (height < 1 || height > OvTableState::maxSectionSize)
        return false;
    if (!OvTableCellLimit::checkSide(this, qint64(height) * m_view->rowCount(), tr("表格的高度不能超过%1像素")))
        return false;
    m_view->setDefaultRowHeight(height);
    m_rowHeight->setText(QString::number(height));
    return true;
}

bool OvTableForm::setColumnWidth(int width)
{
    if (width < 1 || width > OvTableState::maxSectionSize)
        return false;
    if (!OvTableCellLimit::checkSide(this, qint64(width) * m_view->columnCount(), tr("表格的宽度不能超过%1像素")))
        return false;
    m_view->setDefaultColumnWidth(width);
    m_columnWidth->setText(QString::number(width));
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
