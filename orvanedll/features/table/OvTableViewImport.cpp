// The spreadsheet import of the table view: one sheet of a workbook, read
// by the spreadsheet layer, pasted as HTML into a table built aside from
// the current one; the table is replaced only when that succeeded, as one
// undo step. The clipboard is never used.
#include "features/table/OvTableView.h"

#include "features/table/OvSelectSheetDlg.h"
#include "features/table/OvTableCellLimit.h"
#include "features/table/OvTableModel.h"

#include "spreadsheet/SpreadsheetSource.h"

#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"

#include <QApplication>

namespace OvTableViewImporting {

void tell(QWidget *parent, const QString &text)
{
    OvTipDlg::information(parent, QCoreApplication::translate("OvTableView", "提示"), text, OvFrameDialog::Ok);
}

// The sheet to import: 1 for one sheet, else the picker's choice; 0 when the
// picker was closed without its button.
int chosenSheet(int sheets)
{
    if (sheets <= 1)
        return 1;
    OvSelectSheetDlg picker(sheets);
    picker.setStyleSheet(QStringLiteral("background:#0b0b0b;"));
    return picker.exec() == QDialog::Accepted ? picker.selectedSheet() : 0;
}

// The office suite takes a second or two: the pointer says the window waits.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

bool openWorkbook(SpreadsheetSource *source, const QString &path, QString *error)
{
    WaitCursor waiting;
    return source->open(path, OvTableCellLimit::maxCells, error);
}

} // namespace OvTableViewImporting

void OvTableView::importSpreadsheet(const QString &path)
{
    using namespace OvTableViewImporting;
    const QString cannotOpen = tr("无法打开Excel");
    std::unique_ptr<SpreadsheetSource> source = SpreadsheetSource::create();
    QString error;
    if (!source || !openWorkbook(source.get(), path, &error)) {
        qCWarning(lcOrvane) << "table: the workbook" << path << "cannot be imported:" << error;
        tell(this, cannotOpen);
        return;
    }
    if (source->sheetCount() < 1) {
        tell(this, tr("Excel文档中没有可导入的内容"));
        return;
    }
    const int sheet = chosenSheet(source->sheetCount());
    if (sheet < 1)
        return;
    const QSize used = source->usedRangeSize(sheet);
    QWidget *window = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    if (!used.isValid() || qint64(used.width()) * used.height() > OvTableCellLimit::maxCells) {
        OvTableCellLimit::refuse(window, tr("内容过大，无法导入！！"));
        return;
    }
    const QString html = source->usedRangeHtml(sheet);
    if (html.size() >= maxHtmlLength) {
        OvTableCellLimit::refuse(window, tr("内容过大，无法导入！！"));
        return;
    }
    // The new table: this one's sizes and colours, no cells, no merges, then
    // the sheet at the first cell and exactly its size. A hidden child, so
    // that its tips stand over this window.
    OvTableView aside(this);
    aside.hide();
    OvTableState emptied = state();
    emptied.cells.clear();
    emptied.spans.clear();
    aside.setState(emptied);
    const QSize pasted = aside.pasteHtml(html, aside.model_->index(0, 0));
    if (!pasted.isValid()) {
        qCWarning(lcOrvane) << "table: sheet" << sheet << "of" << path << "gave no table";
        tell(this, cannotOpen);
        return;
    }
    aside.setRowCount(pasted.height());
    aside.setColumnCount(pasted.width());
    recordEdit([&] { setState(aside.state()); });
}
