// The correction kind of a screen in the editor's layout panel: the kinds
// the box offers, what the panel shows for each, the Modify command that
// carries a kind change of an existing screen, and the correction request,
// which says that the warp and blend grid and the LED map have no editor in
// this build instead of doing nothing.
#include "MonitorEditFixture.h"

#include "displays/OvMonitorCommands.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include "support/OvWaitUntil.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

using namespace MonitorTest;

namespace {

struct EditCorrectionTest : MonitorEditTest
{
    OvMonitorEditWidget::Record openOnScreen(const QString &name)
    {
        open();
        const OvMonitorEditWidget::Record record = recordNamed(name);
        editor->selectRecord(record);
        return record;
    }
    // Screens A (current, of no correction) and B, each with its layout
    // rectangle.
    void openOnTwoScreens()
    {
        addScreen(QStringLiteral("B"), rect(500, 100, 200, 150));
        addScreen(QStringLiteral("A"), rect(0, 0, 400, 300));
        a = openOnScreen(QStringLiteral("A"));
        b = recordNamed(QStringLiteral("B"));
        ASSERT_TRUE(a && b && a->layoutRect && b->layoutRect);
    }
    void chooseKind(int kind)
    {
        QComboBox *box = editor->form().cmb_Correct;
        box->setCurrentIndex(box->findData(kind));
    }
    OvMonitorEditWidget::Record a, b;
};

} // namespace

TEST_F(EditCorrectionTest, TheKindBoxOffersEveryCorrectionKindAndIsShown)
{
    open(false);
    const QComboBox *box = editor->form().cmb_Correct;
    ASSERT_EQ(box->count(), 5);
    const QStringList texts{QStringLiteral("无"), QStringLiteral("四点编辑"), QStringLiteral("几何校正融合"),
                            QStringLiteral("异形LED"), QStringLiteral("Scalable融合")};
    for (int row = 0; row < box->count(); ++row) {
        EXPECT_EQ(box->itemData(row).toInt(), row);
        EXPECT_EQ(box->itemText(row), texts.at(row));
    }
    EXPECT_FALSE(editor->form().frame_Correct->isHidden());
}

TEST_F(EditCorrectionTest, AKindChangeOfAnExistingScreenRunsOneModifyAndThePanelFollows)
{
    struct Case
    {
        int kind;
        bool corners, correct, mergeFile;
    };
    const Case cases[] = {{1, true, false, false}, {2, false, true, false}, {3, false, true, false},
                          {4, false, false, true}, {0, false, false, false}};
    addScreen(QStringLiteral("A"), rect(0, 0, 400, 300));
    const OvMonitorEditWidget::Record record = openOnScreen(QStringLiteral("A"));
    OvMonitorItem *live = manager()->screens().first();
    const Ui::OvMonitorEditWidget &ui = editor->form();
    for (const Case &c : cases) {
        OvBusRecorder bus({OvMonitorCommands::outputModifiedMessage});
        chooseKind(c.kind);
        EXPECT_EQ(bus.ids.count(OvMonitorCommands::outputModifiedMessage), 1) << "kind " << c.kind;
        EXPECT_EQ(live->getInfo().transform, c.kind) << "the live screen took the kind through the command";
        EXPECT_EQ(record->info.transform, c.kind);
        EXPECT_EQ(record->layoutRect->isSpecialEdit(), c.kind == 1);
        EXPECT_EQ(ui.specialStacked->currentWidget() == ui.page_2, c.corners) << "kind " << c.kind;
        EXPECT_EQ(!ui.btn_Correct->isHidden(), c.correct) << "kind " << c.kind;
        EXPECT_EQ(ui.hasMergeRow() && !ui.frame_MergeFile->isHidden(), c.mergeFile) << "kind " << c.kind;
    }
}

// The merge-file row is made the first time a screen of that correction is
// current: below the correction row and after its button in the tab order,
// with its texts, its file field read-only and showing the screen's file;
// hidden again for another kind.
TEST_F(EditCorrectionTest, TheMergeFileRowIsMadeWhenAScreenOfThatCorrectionFirstShowsIt)
{
    // B's merge file is known to the output manager, A has none.
    st_MonitorInfoStru wall = record(QStringLiteral("B"), rect(500, 100, 200, 150), false);
    wall.guid = QStringLiteral("{scr-B}");
    wall.scalable = QStringLiteral("/data/wall.ol");
    manager()->addScreen(wall);
    addScreen(QStringLiteral("A"), rect(0, 0, 400, 300));
    openOnScreen(QStringLiteral("A"));
    const OvMonitorEditWidget::Record b = recordNamed(QStringLiteral("B"));
    ASSERT_TRUE(b);
    const Ui::OvMonitorEditWidget &ui = editor->form();
    EXPECT_FALSE(ui.hasMergeRow());
    EXPECT_EQ(editor->findChild<QFrame *>(QStringLiteral("frame_MergeFile")), nullptr);

    chooseKind(4);
    ASSERT_TRUE(ui.hasMergeRow());
    EXPECT_EQ(editor->findChild<QFrame *>(QStringLiteral("frame_MergeFile")), ui.frame_MergeFile);
    ASSERT_TRUE(OvTest::waitUntil([&] {
        return ui.frame_MergeFile->isVisible() && ui.frame_MergeFile->y() > ui.frame_Correct->y()
               && ui.specialStacked->y() > ui.frame_MergeFile->y();
    }));
    EXPECT_EQ(ui.label_27->text(), QStringLiteral("融合文件:"));
    EXPECT_EQ(ui.btn_MergeFile->text(), QStringLiteral("选择"));
    EXPECT_TRUE(ui.edit_MergeFile->isReadOnly());
    EXPECT_EQ(ui.btn_Correct->nextInFocusChain(), ui.edit_MergeFile);
    EXPECT_EQ(ui.edit_MergeFile->nextInFocusChain(), ui.btn_MergeFile);
    EXPECT_TRUE(ui.edit_MergeFile->text().isEmpty());

    editor->selectRecord(b);
    EXPECT_TRUE(ui.frame_MergeFile->isHidden()) << "B has no merge-file correction";
    chooseKind(4);
    EXPECT_EQ(ui.edit_MergeFile->text(), QStringLiteral("/data/wall.ol"));
}

// The four-corner page is made the first time it is about to show, with
// its texts and ranges, its fields bound to the current screen's layout
// rectangle and to each other screen's as it becomes current.
TEST_F(EditCorrectionTest, TheFourCornerPageIsMadeWhenItFirstShowsAndBindsEveryScreen)
{
    using namespace OvPointRectGeometry;
    ASSERT_NO_FATAL_FAILURE(openOnTwoScreens());
    const Ui::OvMonitorEditWidget &ui = editor->form();
    EXPECT_EQ(ui.specialStacked->currentWidget(), ui.page);
    EXPECT_FALSE(ui.hasVertexPage()) << "a screen of no correction leaves the page unmade";
    EXPECT_EQ(editor->findChild<QSpinBox *>(QStringLiteral("spin_p1_x")), nullptr);

    chooseKind(1);
    ASSERT_TRUE(ui.hasVertexPage());
    ASSERT_EQ(ui.specialStacked->currentWidget(), ui.page_2);
    ASSERT_TRUE(OvTest::waitUntil([&] { return ui.spin_p4_y->isVisible() && ui.frame_8->height() == 26; }));
    EXPECT_EQ(editor->findChild<QSpinBox *>(QStringLiteral("spin_p1_x")), ui.spin_p1_x);
    const QLabel *const texts[3] = {ui.label, ui.label_19, ui.label_20};
    const char *const expected[3] = {"顶点1:", "X", "Y"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(texts[i]->text(), QString::fromUtf8(expected[i]));
    for (QSpinBox *box : {ui.spin_p1_x, ui.spin_p3_x}) {
        EXPECT_EQ(box->minimum(), -49920);
        EXPECT_EQ(box->maximum(), 49920);
    }
    for (QSpinBox *box : {ui.spin_p2_y, ui.spin_p4_y}) {
        EXPECT_EQ(box->minimum(), -27904);
        EXPECT_EQ(box->maximum(), 27904);
    }

    // The current screen's corners show, and a field moves its corner.
    const PointRect corners = a->layoutRect->dstRect();
    EXPECT_EQ(ui.spin_p3_x->value(), int(corners.pt[BottomRight].x));
    EXPECT_EQ(ui.spin_p3_y->value(), int(corners.pt[BottomRight].y));
    ui.spin_p2_y->setValue(30);
    EXPECT_EQ(int(a->layoutRect->dstRect().pt[TopRight].y), 30);
    EXPECT_EQ(int(a->layoutRect->dstRect().pt[TopLeft].y), int(corners.pt[TopLeft].y)) << "one corner moved";

    // A screen loaded before the page was made is bound to it as well.
    editor->selectRecord(b);
    const PointRect other = b->layoutRect->dstRect();
    EXPECT_EQ(ui.spin_p1_x->value(), int(other.pt[TopLeft].x));
    EXPECT_EQ(ui.spin_p4_y->value(), int(other.pt[BottomLeft].y));
}

// A field edited while one screen is current leaves nothing behind on the
// other screens: a corner typed for the next screen moves that corner, not
// the value the position field shows.
TEST_F(EditCorrectionTest, AFieldEditedForOneScreenDoesNotStealTheNextScreensCornerEdit)
{
    using namespace OvPointRectGeometry;
    ASSERT_NO_FATAL_FAILURE(openOnTwoScreens());
    const Ui::OvMonitorEditWidget &ui = editor->form();
    ui.fieldEditor(QStringLiteral("spin_right_x"))->setValue(40);
    EXPECT_EQ(int(a->layoutRect->dstRect().pt[TopLeft].x), 40);
    EXPECT_EQ(int(b->layoutRect->dstRect().pt[TopLeft].x), 500) << "only the current screen moves";

    editor->selectRecord(b);
    chooseKind(1);
    ASSERT_EQ(ui.specialStacked->currentWidget(), ui.page_2);
    EXPECT_EQ(ui.spin_p1_x->value(), 500);
    ui.spin_p1_x->setValue(520);
    EXPECT_EQ(int(b->layoutRect->dstRect().pt[TopLeft].x), 520);
    EXPECT_EQ(int(b->layoutRect->dstRect().pt[BottomRight].x), 700) << "one corner moved";
    EXPECT_EQ(int(a->layoutRect->dstRect().pt[TopLeft].x), 40);
}

TEST_F(EditCorrectionTest, AKindChangeOfAnAddedScreenStaysInTheEditorUntilApply)
{
    open();
    editor->onAddScreenItem();
    const OvMonitorEditWidget::Record added = editor->currentRecord();
    ASSERT_TRUE(added && added->screen);
    OvBusRecorder bus({OvMonitorCommands::outputModifiedMessage});
    chooseKind(4);
    EXPECT_TRUE(bus.ids.isEmpty()) << "no command for a screen that exists only in the editor";
    EXPECT_EQ(added->item->getInfo().transform, 4);
    EXPECT_EQ(manager()->screenCount(), 0);
    editor->onApply();
    ASSERT_EQ(manager()->screenCount(), 1);
    EXPECT_EQ(manager()->screens().first()->getInfo().transform, 4) << "Apply creates the screen with its kind";
}

TEST_F(EditCorrectionTest, TheCorrectionOfAWarpOrLedScreenSaysItsEditorIsNotInThisBuild)
{
    const QList<QPair<int, QString>> cases{{2, QStringLiteral("几何校正与融合编辑")}, {3, QStringLiteral("异形LED编辑")}};
    addScreen(QStringLiteral("A"), rect(0, 0, 400, 300));
    openOnScreen(QStringLiteral("A"));
    for (const auto &c : cases) {
        chooseKind(c.first);
        OvDialogAutoAnswer answers;
        QStringList texts;
        recordBox(answers, texts);
        editor->form().btn_Correct->click();
        ASSERT_EQ(answers.answered(), 1) << "kind " << c.first;
        EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(c.second)) << qPrintable(texts.join(QLatin1Char('|')));
    }
}

TEST_F(EditCorrectionTest, TheCorrectionRequestOfOtherKindsOrWithoutAScreenShowsNothing)
{
    addOutput(QStringLiteral("O"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("A"), rect(0, 0, 400, 300));
    openOnScreen(QStringLiteral("A"));
    OvDialogAutoAnswer answers;
    answers.setTimeout(300);
    for (int kind : {0, 1, 4}) {
        chooseKind(kind);
        editor->onScrrenCorrect();
    }
    editor->selectRecord(recordNamed(QStringLiteral("O")));
    chooseKind(2);
    editor->onScrrenCorrect();
    EXPECT_EQ(answers.answered() + answers.timedOut(), 0);
}
