// The table editor form's controls: they follow the current cell without
// an edit, apply to the selection one undo step per choice, the counts'
// warnings, the menus, merge, preview, and where load sends a path.
#include "TableTestSupport.h"

#include "features/clock/OvColorButton.h"
#include "features/table/OvTableForm.h"
#include "features/table/OvTableFormPictures.h"
#include "spreadsheet/SpreadsheetSource.h"

#include "dialogs/OvFrameDialog.h"
#include "smallwidgets/OvMenu.h"
#include "viewers/OvImageViewer.h"
#include "widgets/OvToolButton.h"

#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using TableTestSupport::makeCurrent;
using TableTestSupport::rolesAt;
using TableTestSupport::selectBlock;
using TableTestSupport::textAt;

namespace OvTableEditorFormTesting {

template <class Widget = QAbstractButton>
Widget *control(OvTableForm &form, const char *name)
{
    auto *widget = form.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QFont fontAt(OvTableForm &form, int row, int column)
{
    OvTableView &view = *form.tableView();
    return view.model()->data(view.model()->index(row, column), Qt::FontRole).value<QFont>();
}

int alignmentAt(OvTableForm &form, int row, int column)
{
    OvTableView &view = *form.tableView();
    return view.model()->data(view.model()->index(row, column), Qt::TextAlignmentRole).toInt();
}

int steps(OvTableForm &form)
{
    return TableTestSupport::undoSteps(*form.tableView());
}

// Records the path the import was asked for instead of reading it.
class PathRecorder : public SpreadsheetSource
{
public:
    bool open(const QString &path, int, QString *error) override
    {
        paths().append(path);
        *error = QStringLiteral("recorded only");
        return false;
    }
    int sheetCount() const override { return 0; }
    QSize usedRangeSize(int) const override { return QSize(); }
    QString usedRangeHtml(int) const override { return QString(); }
    static QStringList &paths()
    {
        static QStringList recorded;
        return recorded;
    }
};

} // namespace OvTableEditorFormTesting

TEST(OvTableEditorForm, ControlsFollowTheCurrentCellWithoutAnEdit)
{
    using namespace OvTableEditorFormTesting;
    OvTableView source;
    QFont big(QStringLiteral("DejaVu Sans"), 20);
    big.setItalic(true);
    source.tableModel()->cells.insert(source.tableModel()->index(2, 3),
                                      OvTableRoleMap{{Qt::FontRole, big},
                                                     {Qt::TextAlignmentRole, int(Qt::AlignRight | Qt::AlignTop)},
                                                     {OvTableState::wrapRole, true}});
    OvTableForm form(source.tableBytes());
    makeCurrent(*form.tableView(), 2, 3);
    EXPECT_EQ(control<QComboBox>(form, "fontSize")->currentText(), "20");
    EXPECT_EQ(control<QFontComboBox>(form, "font")->currentFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(control(form, "italic")->isChecked());
    EXPECT_FALSE(control(form, "bold")->isChecked());
    EXPECT_TRUE(control(form, "autoLine")->isChecked());
    EXPECT_TRUE(control(form, "alignRight")->isChecked());
    EXPECT_TRUE(control(form, "alignTop")->isChecked());
    EXPECT_FALSE(control(form, "alignHCenter")->isChecked());

    makeCurrent(*form.tableView(), 0, 0);
    EXPECT_EQ(control<QComboBox>(form, "fontSize")->currentText(), "12") << "a fresh cell shows the defaults";
    EXPECT_FALSE(control(form, "italic")->isChecked());
    EXPECT_FALSE(control(form, "autoLine")->isChecked());
    EXPECT_TRUE(control(form, "alignHCenter")->isChecked()) << "a fresh cell is centred (132)";
    EXPECT_TRUE(control(form, "alignVCenter")->isChecked());
    EXPECT_EQ(steps(form), 0) << "following the current cell is no edit";
    EXPECT_EQ(form.tableData(), source.tableBytes());
}

TEST(OvTableEditorForm, FormatsApplyToTheSelectionOneStepPerChoice)
{
    using namespace OvTableEditorFormTesting;
    OvTableView source;
    QFont boldOne(QStringLiteral("DejaVu Serif"), 18);
    boldOne.setBold(true);
    source.tableModel()->cells.insert(source.tableModel()->index(0, 1), OvTableRoleMap{{Qt::FontRole, boldOne}});
    OvTableForm form(source.tableBytes());
    OvTableView &view = *form.tableView();
    selectBlock(view, 0, 0, 1, 3);
    control(form, "bold")->click();
    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(fontAt(form, 0, column).bold()) << "a mixed selection becomes all bold, column " << column;
    EXPECT_EQ(fontAt(form, 0, 1).family(), QStringLiteral("DejaVu Serif")) << "family and size stay";
    EXPECT_EQ(fontAt(form, 0, 1).pointSize(), 18);
    EXPECT_EQ(fontAt(form, 0, 0).pointSize(), 12);
    EXPECT_EQ(steps(form), 1);

    // Typing a size applies it once it is finished, not at every keystroke.
    QComboBox *size = control<QComboBox>(form, "fontSize");
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("24"));
    EXPECT_EQ(fontAt(form, 0, 0).pointSize(), 12) << "nothing while typing";
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(fontAt(form, 0, 2).pointSize(), 24);
    emit size->lineEdit()->editingFinished();
    EXPECT_EQ(steps(form), 2) << "one step for the choice, none for finishing it again";

    control(form, "alignLeft")->click();
    EXPECT_EQ(alignmentAt(form, 0, 0), 0x81) << "left with the centre's vertical part kept";
    control(form, "alignLeft")->click();
    EXPECT_EQ(steps(form), 3) << "the checked button again changes nothing";
    control(form, "alignBottom")->click();
    EXPECT_EQ(alignmentAt(form, 0, 2), 0x41);
    control(form, "autoLine")->click();
    EXPECT_TRUE(rolesAt(view, 0, 2).value(OvTableState::wrapRole).toBool());

    auto *background = form.findChild<OvColorButton *>(QStringLiteral("backColor"));
    background->setColor(QColor(0, 0, 255));
    emit background->clicked();
    EXPECT_EQ(rolesAt(view, 0, 1).value(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(view.backgroundColor(), QColor(0, 0, 255));
    auto *text = form.findChild<OvColorButton *>(QStringLiteral("fontColor"));
    view.clearSelection();
    const int before = steps(form);
    text->setColor(QColor(255, 0, 0));
    emit text->clicked();
    EXPECT_EQ(view.textColor(), QColor(255, 0, 0)) << "without a selection the view's colour still changes";
    EXPECT_FALSE(rolesAt(view, 0, 1).contains(Qt::ForegroundRole));
    EXPECT_EQ(steps(form), before);
    auto *grid = form.findChild<OvColorButton *>(QStringLiteral("bordColor"));
    grid->setColor(QColor(255, 0, 0));
    emit grid->clicked();
    EXPECT_EQ(view.gridColor(), QColor(255, 0, 0));
    EXPECT_EQ(OvTableForm::renderTablePicture(form.tableData()), form.tablePicture());
}

TEST(OvTableEditorForm, CountsWarnMenusInsertAndDeleteAndMergeSplits)
{
    using namespace OvTableEditorFormTesting;
    OvTableForm form{QByteArray()};
    OvTableView &view = *form.tableView();
    auto *columns = control<QLineEdit>(form, "columnCount");
    columns->setText(QStringLiteral("50"));
    emit columns->editingFinished();
    auto *rows = control<QLineEdit>(form, "rowCount");
    rows->setText(QStringLiteral("41"));
    OvDialogAutoAnswer tips;
    QString told;
    TableTestSupport::confirmTip(tips, &told);
    emit rows->editingFinished();
    EXPECT_TRUE(told.contains(QStringLiteral("单元格数量不能高于2000"))) << qPrintable(told);
    EXPECT_EQ(view.rowCount(), 10);
    EXPECT_EQ(rows->text(), "41") << "the field keeps what was typed";

    makeCurrent(view, 1, 1);
    auto *insert = form.findChild<QPushButton *>(QStringLiteral("insert"))->menu();
    auto *erase = form.findChild<QPushButton *>(QStringLiteral("erase"))->menu();
    ASSERT_NE(qobject_cast<OvMenu *>(insert), nullptr);
    emit qobject_cast<OvMenu *>(insert)->clicked(QStringLiteral("前插入行"));
    EXPECT_EQ(view.rowCount(), 11);
    EXPECT_EQ(rows->text(), "11") << "the field follows the view";
    emit qobject_cast<OvMenu *>(insert)->clicked(QStringLiteral("后插入列"));
    EXPECT_EQ(view.columnCount(), 51);
    selectBlock(view, 0, 0, 2, 1);
    emit qobject_cast<OvMenu *>(erase)->clicked(QStringLiteral("删除列"));
    EXPECT_EQ(view.columnCount(), 50);
    EXPECT_EQ(columns->text(), "50");

    selectBlock(view, 2, 2, 2, 2);
    form.findChild<QPushButton *>(QStringLiteral("merge"))->click();
    EXPECT_EQ(view.spanList(), QList<QRect>{QRect(2, 2, 2, 2)});
    form.findChild<QPushButton *>(QStringLiteral("merge"))->click();
    EXPECT_TRUE(view.spanList().isEmpty());
    view.undoStack()->undo();
    EXPECT_EQ(view.spanList(), QList<QRect>{QRect(2, 2, 2, 2)});
    view.undoStack()->undo();
    view.undoStack()->undo();
    EXPECT_EQ(columns->text(), "51") << "an undo shows its counts";
    EXPECT_EQ(tips.timedOut(), 0);
}

TEST(OvTableEditorForm, LoadSendsTableFilesToTheReaderAndOtherNamesToTheImport)
{
    using namespace OvTableEditorFormTesting;
    SpreadsheetSource::setFactory([] { return std::make_unique<PathRecorder>(); });
    QTemporaryDir folder;
    OvTableForm saved{QByteArray()};
    TableTestSupport::setText(*saved.tableView(), 0, 0, QStringLiteral("from the file"));
    saved.tableView()->setRowCount(3);
    const QString file = folder.filePath(QStringLiteral("table.ovmdtf"));
    saved.savePath(file);
    QFile::copy(file, folder.filePath(QStringLiteral("TABLE.OVMDTF")));

    OvTableForm form{QByteArray()};
    form.loadPath(file);
    EXPECT_EQ(textAt(*form.tableView(), 0, 0), "from the file");
    EXPECT_EQ(control<QLineEdit>(form, "rowCount")->text(), "3");
    EXPECT_EQ(steps(form), 1) << "loading is one undo step";
    OvDialogAutoAnswer tip;
    tip.clickButton(QStringLiteral("确认"));
    form.loadPath(folder.filePath(QStringLiteral("TABLE.OVMDTF")));
    EXPECT_EQ(PathRecorder::paths().value(0), folder.filePath(QStringLiteral("TABLE.OVMDTF")))
        << "the suffix is compared as written";
    EXPECT_EQ(tip.answered(), 1) << "the import says it could not open it";
    SpreadsheetSource::setFactory(nullptr);
    EXPECT_EQ(OvTableForm::loadFilter(), QStringLiteral("表格(*.ovmdtf *.xlsx *.xls *.xlt *.wks *.ods)"));
    EXPECT_EQ(OvTableForm::saveFilter(), QStringLiteral("表格(*.ovmdtf)"));
}

TEST(OvTableEditorForm, PreviewShowsTheTablePictureAndEveryControlTakesFocus)
{
    using namespace OvTableEditorFormTesting;
    OvTableForm form{QByteArray()};
    OvDialogAutoAnswer preview;
    QString title;
    bool viewer = false;
    preview.run([&](QWidget *dialog) {
        auto *frame = dialog->findChild<OvFrameDialog *>();
        title = frame ? frame->windowTitle() : dialog->windowTitle();
        viewer = dialog->findChild<OvImageViewer *>() != nullptr;
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    const QByteArray before = form.tableData();
    form.findChild<QPushButton *>(QStringLiteral("scan"))->click();
    EXPECT_EQ(preview.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("预览"));
    EXPECT_TRUE(viewer);
    EXPECT_EQ(form.tableData(), before) << "the preview changes nothing";

    QStringList reached;
    for (QWidget *widget = form.nextInFocusChain(); widget != &form; widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            reached << widget->objectName() << (widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
    }
    for (const char *name : {"font", "fontSize", "bold", "italic", "underline", "autoLine", "backColor", "fontColor",
                             "bordColor", "alignLeft", "alignHCenter", "alignRight", "alignTop", "alignVCenter",
                             "alignBottom", "rowCount", "rowHeight", "columnCount", "columnWidth", "insert", "erase",
                             "merge", "scan", "load", "save", "tableView"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << " is reached with Tab";
}

TEST(OvTableEditorForm, FormatButtonsHaveTheirStripsDrawnWhereTheResourcesLackThem)
{
    for (const char *stem : {"wenzijiacu", "wenzixieti", "wenzixiahuaxian", "wenzizuoduiqi", "wenzijuzhong",
                             "wenziyouduiqi", "wenzishang", "wenzizhong", "wenzixia"}) {
        const QImage unchecked = OvTableFormPictures::drawnStrip(QString::fromLatin1(stem), false);
        const QImage checked = OvTableFormPictures::drawnStrip(QString::fromLatin1(stem), true);
        EXPECT_EQ(unchecked.size(), QSize(4 * 26, 22)) << stem;
        EXPECT_NE(unchecked, checked) << stem;
        EXPECT_NE(unchecked.copy(0, 0, 26, 22), unchecked.copy(26, 0, 26, 22)) << stem << ": disabled differs";
    }
    EXPECT_NE(OvTableFormPictures::drawnStrip(QStringLiteral("wenzizuoduiqi"), false),
              OvTableFormPictures::drawnStrip(QStringLiteral("wenziyouduiqi"), false));
}
