// The table editor: it shows the stored table and hands back the edited one
// in the table stream, converts the first editor's bytes, keeps counts and
// sizes within what a table item can store, and its dialog gives an
// accepted table to the item through the setting command.
#include "TableTestSupport.h"

#include "features/table/OvTableEditDialog.h"
#include "features/table/OvTableForm.h"
#include "media/OvTableData.h"
#include "media/OvTableEditorPage.h"
#include "media/OvTableMediaItem.h"
#include "media/OvTableState.h"

#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QUuid>

namespace OvTableFormTesting {

OvTableData oldTwoByThree()
{
    OvTableData table;
    table.rowHeights = {30, 50};
    table.columnWidths = {100, 200, 60};
    table.texts = QStringList{"a", "b", "c", "d", "e", "f"};
    return table;
}

QByteArray styledTable()
{
    OvTableView view;
    view.tableModel()->cells.insert(view.tableModel()->index(0, 0), TableTestSupport::styledRoles("styled"));
    TableTestSupport::setText(view, 1, 2, QStringLiteral("f"));
    view.setRowHeight(1, 50);
    return view.tableBytes();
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

} // namespace OvTableFormTesting

TEST(OvTableForm, ShowsTheStoredTableAndHandsItBackUnchanged)
{
    using namespace OvTableFormTesting;
    const QByteArray stored = styledTable();
    OvTableForm form(stored);
    EXPECT_TRUE(form.loadError().isEmpty());
    EXPECT_EQ(field(form, "rowCount"), "10");
    EXPECT_EQ(field(form, "columnCount"), "8");
    EXPECT_EQ(TableTestSupport::textAt(*form.tableView(), 1, 2), "f");
    EXPECT_EQ(form.tableData(), stored);
    EXPECT_EQ(OvTableForm::renderTablePicture(form.tableData()), form.tablePicture());
    OvTableForm second(form.tableData());
    EXPECT_EQ(second.tableData(), form.tableData());
    EXPECT_EQ(form.tableView()->undoStack()->position(), 0) << "opening is no undo step";
    EXPECT_TRUE(form.tableView()->undoStack()->isRecording());
}

TEST(OvTableForm, OldBytesAreConvertedAndDamagedBytesShowTheNewTable)
{
    using namespace OvTableFormTesting;
    OvTableForm old(oldTwoByThree().toBytes());
    EXPECT_EQ(field(old, "rowCount"), "2");
    EXPECT_EQ(field(old, "columnCount"), "3");
    EXPECT_EQ(TableTestSupport::textAt(*old.tableView(), 1, 2), "f");
    EXPECT_EQ(old.tablePicture().size(), QSize(361, 81));
    EXPECT_FALSE(OvTableData::hasOldMagic(old.tableData()));

    for (const QByteArray &bytes : {QByteArray(), QByteArray("\x4f\x76\x54\x62 cut", 8), QByteArray("junk")}) {
        OvTableForm form(bytes);
        EXPECT_EQ(form.tableData(), OvTableState().toBytes());
        EXPECT_EQ(form.tablePicture().size(), QSize(641, 301));
        EXPECT_EQ(form.loadError().isEmpty(), bytes.isEmpty());
    }
}

TEST(OvTableForm, CountsAndSizesBeyondWhatTheItemStoresAreRefusedWithATip)
{
    using namespace OvTableFormTesting;
    OvTableForm form{QByteArray()};
    OvDialogAutoAnswer tips;
    ASSERT_TRUE(form.setColumnWidth(20));
    ASSERT_TRUE(form.setRowHeight(10));
    typeInto(form, "columnCount", 50);
    typeInto(form, "rowCount", 40);
    EXPECT_EQ(form.tableView()->rowCount(), 40) << "2000 cells are allowed";
    EXPECT_EQ(form.tableView()->columnCount(), 50);
    EXPECT_EQ(tips.answered(), 0);

    struct Case { const char *name; int value; };
    const Case refused[] = {
        {"rowCount", 41},     // 2050 cells
        {"columnCount", 51},  // 2040 cells
        {"rowHeight", 420},   // 16800 pixels high
        {"columnWidth", 400}, // 20000 pixels wide
    };
    for (const Case &c : refused) {
        tips.clickButton(QStringLiteral("确认"));
        typeInto(form, c.name, c.value);
        EXPECT_EQ(tips.pending(), 0) << c.name << " " << c.value << " shows a tip";
    }
    EXPECT_EQ(tips.timedOut(), 0);
    EXPECT_EQ(form.tableView()->rowCount(), 40) << "a refused value changes nothing";
    EXPECT_EQ(form.tableView()->rowHeight(39), 10);
    EXPECT_EQ(form.tableView()->columnWidth(49), 20);
    OvTableState stored;
    EXPECT_TRUE(OvTableState::fromBytes(form.tableData(), stored));
}

TEST(OvTableForm, RowsAndColumnsAreInsertedBesideTheCurrentCellAndOneAlwaysStays)
{
    using namespace OvTableFormTesting;
    OvTableForm form(oldTwoByThree().toBytes());
    OvTableView *view = form.tableView();
    TableTestSupport::makeCurrent(*view, 1, 1);
    ASSERT_TRUE(form.insertRowBeside(true));
    ASSERT_TRUE(form.insertColumnBeside(false));
    EXPECT_EQ(view->rowHeight(1), 30) << "a new row takes the default height";
    EXPECT_EQ(view->rowHeight(2), 50);
    EXPECT_EQ(view->columnWidth(2), 100);
    EXPECT_EQ(view->columnWidth(3), 60);
    EXPECT_EQ(TableTestSupport::textAt(*view, 2, 3), "f");
    EXPECT_EQ(field(form, "rowCount"), "3");
    EXPECT_EQ(field(form, "columnCount"), "4");

    view->selectAll();
    form.deleteSelectedRows();
    view->selectAll(); // deleting rows ends the selection
    form.deleteSelectedColumns();
    EXPECT_EQ(view->rowCount(), 1);
    EXPECT_EQ(view->columnCount(), 1);
    EXPECT_EQ(field(form, "rowCount"), "1");
}

TEST(OvTableEditDialog, OkGivesTheEditedTableToTheItemAndCancelKeepsIt)
{
    using namespace OvTableFormTesting;
    ASSERT_TRUE(OvTableEditorPage::isInstalled()) << "the editors area installs the dialog when loaded";
    OvTableMediaItem item(QUuid::createUuid().toString(), oldTwoByThree().toBytes());
    const QByteArray before = item.tableData();
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(361, 81)) << "old bytes draw converted";

    OvDialogAutoAnswer answer;
    answer.run([](QWidget *dialog) {
        auto *form = dialog->findChild<OvTableForm *>();
        ASSERT_NE(form, nullptr);
        // 1000 x 600 where the screen holds it, else what it leaves.
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(60, 140);
        EXPECT_EQ(form->size(), QSize(1000, 600).boundedTo(room));
        EXPECT_TRUE(QRect(QPoint(), QGuiApplication::primaryScreen()->availableGeometry().size())
                        .contains(QRect(QPoint(), dialog->size())))
            << "the dialog fits the screen";
        TableTestSupport::setText(*form->tableView(), 0, 0, QStringLiteral("changed"));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("取消"));
    });
    EXPECT_FALSE(item.editTable(nullptr));
    EXPECT_EQ(item.tableData(), before);

    answer.run([](QWidget *dialog) {
        auto *form = dialog->findChild<OvTableForm *>();
        TableTestSupport::setText(*form->tableView(), 0, 0, QStringLiteral("changed"));
        ASSERT_TRUE(form->setRowHeight(100));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_TRUE(item.editTable(nullptr));
    EXPECT_EQ(answer.timedOut(), 0);
    OvTableState applied;
    ASSERT_TRUE(OvTableState::fromBytes(item.tableData(), applied));
    EXPECT_EQ(applied.cells.value(qMakePair(0, 0)).value(Qt::DisplayRole).toString(), "changed");
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(361, 201));
    EXPECT_EQ(tablePictureOf(item.tableData()), OvTableForm::renderTablePicture(item.tableData()));
}

TEST(OvTableEditDialog, DamagedStoredBytesAreToldAndCancelKeepsThem)
{
    OvTableMediaItem item(QUuid::createUuid().toString());
    item.applyTableData(QByteArray("damaged table bytes"));
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("确认")); // the tip
    answer.clickButton(QStringLiteral("取消"));
    EXPECT_FALSE(item.editTable(nullptr));
    EXPECT_EQ(answer.answered(), 2);
    EXPECT_EQ(answer.timedOut(), 0);
    EXPECT_EQ(item.tableData(), QByteArray("damaged table bytes"));
}
