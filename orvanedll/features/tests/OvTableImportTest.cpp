// The spreadsheet import of the table view and its sheet picker: with a
// stand-in source for the paths of the import, and with workbooks written
// here by python3-openpyxl and read by the office suite.
#include "TableTestSupport.h"

#include "features/table/OvSelectSheetDlg.h"
#include "spreadsheet/OvLibreOfficeSpreadsheet.h"
#include "spreadsheet/SpreadsheetSource.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvTestWorkbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using TableTestSupport::rolesAt;
using TableTestSupport::textAt;

namespace OvTableImportTesting {

struct FakeSheet
{
    QSize size;
    QString html;
};

// A workbook of given sheets; `opened` is false for one that cannot be read.
class FakeSpreadsheet : public SpreadsheetSource
{
public:
    FakeSpreadsheet(bool opened, QVector<FakeSheet> sheets) : opened(opened), sheets(std::move(sheets)) {}
    bool open(const QString &path, int, QString *error) override
    {
        openedPaths().append(path);
        if (!opened)
            *error = QStringLiteral("damaged");
        return opened;
    }
    int sheetCount() const override { return sheets.size(); }
    QSize usedRangeSize(int sheet) const override { return sheets.value(sheet - 1).size; }
    QString usedRangeHtml(int sheet) const override { return sheets.value(sheet - 1).html; }
    static QStringList &openedPaths()
    {
        static QStringList paths;
        return paths;
    }

private:
    bool opened;
    QVector<FakeSheet> sheets;
};

// Installs a workbook stand-in for one test.
class FakeFactory
{
public:
    FakeFactory(bool opened, const QVector<FakeSheet> &sheets)
    {
        SpreadsheetSource::setFactory([=] { return std::make_unique<FakeSpreadsheet>(opened, sheets); });
    }
    ~FakeFactory() { SpreadsheetSource::setFactory(nullptr); }
};

QString gridHtml(int rows, int columns, const QString &stem)
{
    QString html = QStringLiteral("<table>");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < columns; ++c)
            html += QStringLiteral("<td>%1%2.%3</td>").arg(stem).arg(r).arg(c);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A styled 10 x 8 table with a merged block, recording undo steps.
void fillStyled(OvTableView &view)
{
    view.tableModel()->cells.insert(view.tableModel()->index(0, 0), TableTestSupport::styledRoles("before"));
    view.setSpanRect(QRect(2, 2, 2, 2));
    const_cast<QList<QRect> &>(view.spanList()).append(QRect(2, 2, 2, 2));
    view.setRowHeight(1, 44);
    view.startUndoRecording();
}

} // namespace OvTableImportTesting

TEST(OvTableImport, TheSheetReplacesTheTableAsOneStepAtItsOwnSize)
{
    using namespace OvTableImportTesting;
    OvTableView view;
    fillStyled(view);
    const QByteArray before = view.tableBytes();
    FakeFactory workbook(true, {{QSize(3, 5), gridHtml(5, 3, QStringLiteral("s"))}});
    OvDialogAutoAnswer none;
    view.importSpreadsheet(QStringLiteral("/some/folder/book.xlsx"));
    EXPECT_EQ(none.answered(), 0) << "one sheet needs no picker";
    EXPECT_EQ(FakeSpreadsheet::openedPaths().last(), QStringLiteral("/some/folder/book.xlsx")) << "paths keep their /";
    EXPECT_EQ(view.rowCount(), 5);
    EXPECT_EQ(view.columnCount(), 3);
    EXPECT_EQ(textAt(view, 4, 2), "s4.2");
    EXPECT_EQ(rolesAt(view, 0, 0).size(), 1) << "the sheet's texts with the default look";
    EXPECT_TRUE(view.spanList().isEmpty());
    EXPECT_EQ(view.rowHeight(1), 44) << "sizes stay";
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1);
    view.undoStack()->undo();
    EXPECT_EQ(view.tableBytes(), before) << "one undo brings the table back";
}

TEST(OvTableImport, FailuresAreToldAndLeaveTheTableAndNoStep)
{
    using namespace OvTableImportTesting;
    const struct
    {
        const char *name;
        bool opened;
        QVector<FakeSheet> sheets;
        const char *told; // empty: nothing is shown
    } cases[] = {
        {"a damaged workbook", false, {}, "无法打开Excel"},
        {"51 x 40", true, {{QSize(40, 51), QString()}}, "内容过大，无法导入！！"},
        {"HTML of two million characters", true,
         {{QSize(1, 1), QStringLiteral("<table><tr><td>x</td></tr></table>") + QString(2000000, QLatin1Char(' '))}},
         "内容过大，无法导入！！"},
        {"a sheet without a table", true, {{QSize(1, 1), QStringLiteral("<p>x</p>")}}, "无法打开Excel"},
        {"no sheets", true, {}, "没有可导入的内容"},
    };
    for (const auto &c : cases) {
        OvTableView view;
        fillStyled(view);
        const QByteArray before = view.tableBytes();
        FakeFactory workbook(c.opened, c.sheets);
        OvDialogAutoAnswer tips;
        QString told;
        TableTestSupport::confirmTip(tips, &told);
        view.importSpreadsheet(QStringLiteral("book.xlsx"));
        EXPECT_EQ(tips.answered(), 1) << c.name;
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << c.name << ": " << qPrintable(told);
        EXPECT_EQ(view.tableBytes(), before) << c.name;
        EXPECT_EQ(TableTestSupport::undoSteps(view), 0) << c.name;
    }
}

TEST(OvTableImport, ThePickerOffersEverySheetAndClosingItImportsNothing)
{
    using namespace OvTableImportTesting;
    OvTableView view;
    fillStyled(view);
    const QByteArray before = view.tableBytes();
    FakeFactory workbook(true, {{QSize(1, 1), gridHtml(1, 1, "one")},
                                {QSize(2, 2), QStringLiteral("<table><tr><td rowspan=2 colspan=2>two</td></tr><tr></tr></table>")},
                                {QSize(1, 1), gridHtml(1, 1, "three")}});
    OvDialogAutoAnswer picker;
    int maximum = 0;
    QString sentence;
    picker.run([&](QWidget *dialog) {
        auto *box = dialog->findChild<QSpinBox *>(QStringLiteral("spinBox"));
        maximum = box->maximum();
        sentence = TableTestSupport::dialogText(dialog);
        EXPECT_EQ(box->value(), 1);
        EXPECT_EQ(dialog->windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
        EXPECT_EQ(dialog->styleSheet(), QStringLiteral("background:#0b0b0b;"));
        box->setValue(2);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("pushButton"));
    });
    view.importSpreadsheet(QStringLiteral("book.ods"));
    EXPECT_EQ(picker.answered(), 1);
    EXPECT_EQ(maximum, 3);
    EXPECT_EQ(sentence, QStringLiteral("Excel文档有3页,选择导入的页数!"));
    EXPECT_EQ(textAt(view, 0, 0), "two") << "sheet 2 lands";
    EXPECT_EQ(view.spanList(), QList<QRect>{QRect(0, 0, 2, 2)}) << "a merged range is one block";
    EXPECT_EQ(view.rowCount(), 2);

    OvTableView other;
    fillStyled(other);
    picker.pressKey(Qt::Key_Escape);
    other.importSpreadsheet(QStringLiteral("book.ods"));
    EXPECT_EQ(picker.answered(), 2);
    EXPECT_EQ(other.tableBytes(), before) << "Escape imports nothing";
    EXPECT_EQ(TableTestSupport::undoSteps(other), 0);
}

TEST(OvSelectSheetDlg, TheBoxRunsFromOneToTheSheetCount)
{
    for (int sheets : {3, 150}) {
        OvSelectSheetDlg picker(sheets);
        auto *box = picker.findChild<QSpinBox *>(QStringLiteral("spinBox"));
        EXPECT_EQ(box->minimum(), 1);
        EXPECT_EQ(box->maximum(), sheets);
        box->setValue(sheets + 1);
        EXPECT_EQ(picker.selectedSheet(), sheets) << "a number past the sheets cannot be entered";
        EXPECT_EQ(picker.size(), QSize(212, 125));
    }
}


TEST(OvTableImport, WorkbooksWrittenByAnotherProgramImportThroughTheOfficeSuite)
{
    using namespace OvTableImportTesting;
    QTemporaryDir folder;
    if (OvLibreOfficeSpreadsheet::officeProgram().isEmpty() ||
        !OvTest::writeWorkbook(folder.filePath(QStringLiteral("probe.xlsx")), QString()))
        GTEST_SKIP() << "no LibreOffice or python3-openpyxl";
    const QString one = folder.filePath(QStringLiteral("one.xlsx"));
    const QString three = folder.filePath(QStringLiteral("three.xlsx"));
    const QString damaged = folder.filePath(QStringLiteral("damaged.xlsx"));
    ASSERT_TRUE(OvTest::writeWorkbook(one, QStringLiteral("for r in range(1,51):\n"
                                                  "  for c in range(1,41): ws.cell(r,c,'%d.%d'%(r,c))\n"
                                                  "ws.merge_cells('B2:C3')\n")));
    ASSERT_TRUE(OvTest::writeWorkbook(three, QStringLiteral("ws['A1']='first'\n"
                                                    "two=wb.create_sheet('Two'); two['A1']='second'; two['B2']='2.2'\n"
                                                    "big=wb.create_sheet('Three')\n"
                                                    "for r in range(1,52):\n"
                                                    "  for c in range(1,41): big.cell(r,c,r)\n")));
    {
        QFile source(one);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile cut(damaged);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(source.readAll().left(600));
    }
    OvTableView view;
    fillStyled(view);
    OvDialogAutoAnswer none;
    view.importSpreadsheet(one);
    EXPECT_EQ(none.answered(), 0);
    EXPECT_EQ(view.rowCount(), 50) << "50 x 40 imports";
    EXPECT_EQ(view.columnCount(), 40);
    EXPECT_EQ(textAt(view, 49, 39), "50.40");
    EXPECT_EQ(textAt(view, 1, 1), "2.2");
    EXPECT_EQ(view.spanList(), QList<QRect>{QRect(1, 1, 2, 2)}) << "the merged range is one block";

    OvDialogAutoAnswer answers;
    const auto pick = [&answers](int sheet) {
        answers.run([sheet](QWidget *dialog) {
            auto *box = dialog->findChild<QSpinBox *>(QStringLiteral("spinBox"));
            EXPECT_EQ(box->maximum(), 3);
            box->setValue(sheet);
            OvDialogAutoAnswer::click(dialog, QStringLiteral("pushButton"));
        });
    };
    pick(2);
    view.importSpreadsheet(three);
    EXPECT_EQ(textAt(view, 0, 0), "second") << "sheet 2 lands";
    EXPECT_EQ(view.rowCount(), 2);
    EXPECT_EQ(view.columnCount(), 2);
    EXPECT_TRUE(view.spanList().isEmpty());

    const QByteArray imported = view.tableBytes();
    QString told;
    pick(3);
    TableTestSupport::confirmTip(answers, &told);
    view.importSpreadsheet(three);
    EXPECT_TRUE(told.contains(QStringLiteral("内容过大，无法导入！！"))) << "sheet 3 is 51 x 40: " << qPrintable(told);
    EXPECT_EQ(view.tableBytes(), imported);

    TableTestSupport::confirmTip(answers, &told);
    view.importSpreadsheet(damaged);
    EXPECT_TRUE(told.contains(QStringLiteral("无法打开Excel"))) << qPrintable(told);
    EXPECT_EQ(view.tableBytes(), imported) << "a damaged zip changes nothing";
    EXPECT_EQ(answers.answered(), 4);
    EXPECT_EQ(answers.timedOut(), 0);
}
