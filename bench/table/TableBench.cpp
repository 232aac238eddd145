// Times are the median of repeated runs, each side in the same process and
// the same run, and printed with their ratio: the table's own work over the
// bare work it cannot do without (the stream of the role maps; the grid and
// texts drawn once; Qt's HTML reader for a paste; the office suite's own
// conversion for a workbook's read).
#include "features/table/OvTableModel.h"
#include "features/table/OvTableView.h"

#include "spreadsheet/OvLibreOfficeSpreadsheet.h"
#include "undo/OvMirrorRetreat.h"

#include <QApplication>
#include <QBrush>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace TableBench {

constexpr int kRows = 40;
constexpr int kColumns = 50;
constexpr int kRepeats = 31;

OvTableRoleMap styled(int row, int column)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10 + (row + column) % 8);
    OvTableRoleMap roles;
    roles.insert(Qt::DisplayRole, QStringLiteral("R%1C%2").arg(row).arg(column));
    roles.insert(Qt::FontRole, font);
    roles.insert(Qt::TextAlignmentRole, int(Qt::AlignCenter));
    roles.insert(Qt::BackgroundRole, QBrush(QColor(row * 5, column * 4, 90)));
    roles.insert(Qt::ForegroundRole, QBrush(Qt::white));
    roles.insert(Qt::UserRole + 1, (row + column) % 2 == 0);
    return roles;
}

void fill(OvTableView &view)
{
    view.setRowCount(kRows);
    view.setColumnCount(kColumns);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            view.tableModel()->cells.insert(view.tableModel()->index(row, column), styled(row, column));
}

double medianMs(const std::function<void()> &work, int repeats = kRepeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void snapshot(OvTableView &view)
{
    QByteArray kept;
    const double table = medianMs([&] {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        view.writeTable(out);
        kept = bytes;
    });
    // The bare side: the same role maps, keyed by position, through Qt's own
    // map writer.
    QMap<QPair<int, int>, OvTableRoleMap> maps;
    for (auto it = view.tableModel()->cells.constBegin(); it != view.tableModel()->cells.constEnd(); ++it)
        maps.insert(qMakePair(it.key().row(), it.key().column()), it.value());
    const double bare = medianMs([&] {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << maps;
    });
    std::printf("snapshot of %d styled cells: writeTable %.3f ms, bare QDataStream %.3f ms, ratio %.2f (goal <= 1.5)\n",
                kRows * kColumns, table, bare, table / bare);

    // What the undo stack keeps after 20 edits: one snapshot each.
    view.startUndoRecording();
    for (int i = 0; i < OvMirrorRetreat::defaultLimit; ++i)
        view.setDefaultRowHeight(31 - i % 2); // ends at 30, as the bare grid
    std::printf("memory of %d kept snapshots: %.2f MiB (%d bytes each)\n", OvMirrorRetreat::defaultLimit,
                OvMirrorRetreat::defaultLimit * kept.size() / 1048576.0, kept.size());
}

void picture(OvTableView &view)
{
    QImage shown;
    const double table = medianMs([&] { shown = view.renderTable(); });
    const QSize size = shown.size();
    const double bare = medianMs([&] {
        QImage bareImage(size, QImage::Format_ARGB32_Premultiplied);
        bareImage.fill(Qt::black);
        QPainter painter(&bareImage);
        painter.setPen(Qt::white);
        for (int row = 0; row <= kRows; ++row)
            painter.drawLine(0, row * 30, size.width(), row * 30);
        for (int column = 0; column <= kColumns; ++column)
            painter.drawLine(column * 80, 0, column * 80, size.height());
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const QRect cell(column * 80 + 1, row * 30 + 1, 79, 29);
                painter.fillRect(cell, QColor(row * 5, column * 4, 90));
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPointSize(10 + (row + column) % 8);
                painter.setFont(font);
                painter.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("R%1C%2").arg(row).arg(column));
            }
        }
    });
    std::printf("picture of %d x %d cells (%dx%d): renderTable %.2f ms, bare QPainter %.2f ms, ratio %.2f (goal <= 2)\n",
                kRows, kColumns, size.width(), size.height(), table, bare, table / bare);
}

// A 40 x 50 HTML table of texts, as a spreadsheet puts it on the clipboard.
QString htmlTable()
{
    QString html = QStringLiteral("<html><body><table>");
    for (int row = 0; row < kRows; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < kColumns; ++column)
            html += QStringLiteral("<td>R%1C%2</td>").arg(row).arg(column);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

void paste()
{
    const QString html = htmlTable();
    OvTableView view;
    const double table = medianMs([&] { view.pasteHtml(html, view.tableModel()->index(0, 0)); });
    const double bare = medianMs([&] {
        QTextDocument document;
        document.setHtml(html);
    });
    std::printf("paste of a %d-cell HTML table: pasteHtml %.2f ms, bare QTextDocument::setHtml %.2f ms, ratio %.2f "
                "(goal <= 1.5)\n",
                kRows * kColumns, table, bare, table / bare);
}

void workbook()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys\nwb=openpyxl.Workbook();ws=wb.active\n"
                                                       "for r in range(1,51):\n  for c in range(1,41): ws.cell(r,c,r*c)\n"
                                                       "wb.save(sys.argv[1])\n"),
                  path});
    python.waitForFinished(60000);
    const QString office = OvLibreOfficeSpreadsheet::officeProgram();
    if (python.exitCode() != 0 || office.isEmpty()) {
        std::printf("workbook read: skipped (no python3-openpyxl or LibreOffice)\n");
        return;
    }
    constexpr int repeats = 5;
    int rows = 0;
    const double layer = medianMs(
        [&] {
            OvLibreOfficeSpreadsheet book;
            QString error;
            if (book.open(path, 2000, &error))
                rows = book.usedRangeSize(1).height();
        },
        repeats);
    // The bare side: the suite's own conversion of the same file, in a fresh
    // profile each time as the layer has.
    int run = 0;
    const double bare = medianMs(
        [&] {
            const QString profile = folder.filePath(QStringLiteral("bare-profile-%1").arg(run++));
            QProcess soffice;
            soffice.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("html"),
                                   QStringLiteral("--outdir"), folder.filePath(QStringLiteral("bare")), path});
            soffice.waitForFinished(120000);
        },
        repeats);
    std::printf("read of a 50 x 40 .xlsx (%d rows): the layer %.0f ms, bare soffice --convert-to html %.0f ms, ratio %.2f "
                "(goal <= 2)\n",
                rows, layer, bare, layer / bare);
}

} // namespace TableBench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OvTableView view;
    view.setDefaultColumnWidth(80);
    TableBench::fill(view);
    TableBench::snapshot(view);
    TableBench::picture(view);
    TableBench::paste();
    TableBench::workbook();
    return 0;
}
