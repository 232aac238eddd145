// The correction kind of a screen in the editor's layout panel: the kinds
// the box offers, what the panel shows for each, the Modify command that
// carries a kind change of an existing screen, and the correction request,
// which says that the warp and blend grid and the LED map have no editor in
// this build instead of doing nothing.
#include "MonitorEditFixture.h"

#include "displays/OvMonitorCommands.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include <QComboBox>
#include <QPushButton>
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
    void chooseKind(int kind)
    {
        QComboBox *box = editor->form().cmb_Correct;
        box->setCurrentIndex(box->findData(kind));
    }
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
        EXPECT_EQ(!ui.frame_MergeFile->isHidden(), c.mergeFile) << "kind " << c.kind;
    }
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
