// The table editor: it shows the stored table and hands back the edited one,
// keeps counts and sizes within what a table item can store, and its dialog
// gives an accepted table to the item through the setting command.
#include "features/table/OvTableEditDialog.h"
#include "features/table/OvTableForm.h"
#include "media/OvTableData.h"
#include "media/OvTableMediaItem.h"

#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QUuid>

namespace {

OvTableData twoByThree()
{
    OvTableData table;
    table.rowHeights = {30, 50};
    table.columnWidths = {100, 200, 60};
    table.texts = QStringList{"a", "b", "c", "d", "e", "f"};
    return table;
}

QTableWidget *cellsOf(OvTableForm &form)
{
    return form.findChild<QTableWidget *>("tableView");
}

QString field(OvTableForm &form, const char *name)
{
    return form.findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

// Types into a size field and finishes the edit, as the user does.
void typeInto(OvTableForm &form, const char *name, int value)
{
    auto *edit = form.findChild<QLineEdit *>(QString::fromLatin1(name));
    edit->setText(QString::number(value));
    emit edit->editingFinished();
}

} // namespace

TEST(OvTableForm, ShowsTheStoredTableAndHandsItBackUnchanged)
{
    const OvTableData stored = twoByThree();
    OvTableForm form(stored.toBytes());
    EXPECT_EQ(field(form, "rowCount"), "2");
    EXPECT_EQ(field(form, "columnCount"), "3");
    EXPECT_EQ(cellsOf(form)->item(1, 2)->text(), "f");

    OvTableData back;
    ASSERT_TRUE(OvTableData::fromBytes(form.tableData(), back));
    EXPECT_EQ(back.rowHeights, stored.rowHeights);
    EXPECT_EQ(back.columnWidths, stored.columnWidths);
    EXPECT_EQ(back.texts, stored.texts);
    EXPECT_EQ(form.tablePicture(), stored.picture());
    EXPECT_EQ(OvTableForm::renderTablePicture(form.tableData()), form.tablePicture());

    // A second form built from the first one's bytes shows the same table.
    OvTableForm second(form.tableData());
    EXPECT_EQ(second.tableData(), form.tableData());
}

TEST(OvTableForm, EmptyOrDamagedBytesShowTheDefaultTable)
{
    const QByteArray defaultBytes = OvTableData::defaultTable().toBytes();
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\x4f\x76\x54\x62 cut", 8)}) {
        OvTableForm form(bytes);
        EXPECT_EQ(form.tableData(), defaultBytes);
        EXPECT_EQ(form.tablePicture().size(), QSize(360, 120));
    }
}

TEST(OvTableForm, CountsAndSizesBeyondWhatTheItemStoresAreRefusedWithATip)
{
    OvTableForm form{QByteArray()};
    OvDialogAutoAnswer tips;
    ASSERT_TRUE(form.setColumnWidth(20));
    ASSERT_TRUE(form.setRowHeight(10));
    typeInto(form, "columnCount", 50);
    typeInto(form, "rowCount", 40);
    EXPECT_EQ(cellsOf(form)->rowCount(), 40) << "2000 cells are allowed";
    EXPECT_EQ(cellsOf(form)->columnCount(), 50);
    EXPECT_EQ(tips.answered(), 0);

    struct Case { const char *name; int value; };
    const Case refused[] = {
        {"rowCount", 41},     // 2050 cells
        {"columnCount", 51},  // 2040 cells
        {"rowHeight", 300},   // 12000 pixels high
        {"columnWidth", 200}, // 10000 pixels wide
    };
    for (const Case &c : refused) {
        tips.clickButton(QStringLiteral("确认"));
        typeInto(form, c.name, c.value);
        EXPECT_EQ(tips.pending(), 0) << c.name << " " << c.value << " shows a tip";
    }
    EXPECT_EQ(tips.timedOut(), 0);
    OvTableData table = form.table();
    EXPECT_EQ(table.rowHeights, QVector<int>(40, 10)) << "a refused value changes nothing";
    EXPECT_EQ(table.columnWidths, QVector<int>(50, 20));

    // More than 64 rows or columns is refused even with few cells.
    ASSERT_TRUE(form.setColumnCount(2));
    tips.clickButton(QStringLiteral("确认"));
    EXPECT_FALSE(form.setRowCount(65));
    EXPECT_EQ(tips.pending(), 0);
    EXPECT_EQ(cellsOf(form)->rowCount(), 40);
    OvTableData stored;
    EXPECT_TRUE(OvTableData::fromBytes(form.tableData(), stored));
}

TEST(OvTableForm, RowsAndColumnsAreInsertedBesideTheCurrentCellAndOneAlwaysStays)
{
    OvTableForm form(twoByThree().toBytes());
    QTableWidget *cells = cellsOf(form);
    cells->setCurrentCell(1, 1);
    ASSERT_TRUE(form.insertRowBeside(true));
    ASSERT_TRUE(form.insertColumnBeside(false));
    OvTableData table = form.table();
    EXPECT_EQ(table.rowHeights, (QVector<int>{30, 30, 50})) << "a new row takes the first row's height";
    EXPECT_EQ(table.columnWidths, (QVector<int>{100, 200, 100, 60}));
    EXPECT_EQ(table.texts, (QStringList{"a", "b", "", "c", "", "", "", "", "d", "e", "", "f"}));
    EXPECT_EQ(field(form, "rowCount"), "3");
    EXPECT_EQ(field(form, "columnCount"), "4");

    cells->selectAll();
    form.deleteSelectedRows();
    form.deleteSelectedColumns();
    EXPECT_EQ(cells->rowCount(), 1);
    EXPECT_EQ(cells->columnCount(), 1);
    EXPECT_EQ(field(form, "rowCount"), "1");
}

TEST(OvTableEditDialog, OkGivesTheEditedTableToTheItemAndCancelKeepsIt)
{
    ASSERT_TRUE(OvTableEditorPage::isInstalled()) << "the editors area installs the dialog when loaded";
    OvTableMediaItem item(QUuid::createUuid().toString(), twoByThree().toBytes());
    const QByteArray before = item.tableData();

    OvDialogAutoAnswer answer;
    answer.run([](QWidget *dialog) {
        auto *form = dialog->findChild<OvTableForm *>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->size(), QSize(1000, 600));
        form->findChild<QTableWidget *>("tableView")->item(0, 0)->setText("changed");
        OvDialogAutoAnswer::click(dialog, QStringLiteral("取消"));
    });
    EXPECT_FALSE(item.editTable(nullptr));
    EXPECT_EQ(item.tableData(), before);

    answer.run([](QWidget *dialog) {
        auto *form = dialog->findChild<OvTableForm *>();
        form->findChild<QTableWidget *>("tableView")->item(0, 0)->setText("changed");
        ASSERT_TRUE(form->setRowHeight(100));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_TRUE(item.editTable(nullptr));
    EXPECT_EQ(answer.timedOut(), 0);
    OvTableData applied;
    ASSERT_TRUE(OvTableData::fromBytes(item.tableData(), applied));
    EXPECT_EQ(applied.texts.value(0), "changed");
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(360, 200));
}

TEST(OvTableEditDialog, OkWaitsWhileATextIsTooLongToStore)
{
    OvTableMediaItem item(QUuid::createUuid().toString());
    const QByteArray before = item.tableData();
    OvDialogAutoAnswer answer;
    answer.run([](QWidget *dialog) {
        dialog->findChild<QTableWidget *>("tableView")->setItem(
            0, 0, new QTableWidgetItem(QString(OvTableData::maxText + 1, QLatin1Char('x'))));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("取消"));
    });
    answer.clickButton(QStringLiteral("确认")); // the tip
    EXPECT_FALSE(item.editTable(nullptr));
    EXPECT_EQ(answer.answered(), 2);
    EXPECT_EQ(answer.timedOut(), 0);
    EXPECT_EQ(item.tableData(), before);
}
