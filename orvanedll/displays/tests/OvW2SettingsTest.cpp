// The W2 processor as the output editor meets it: the cells laid over a W2
// output are the processor's split of the output's size, and the editor's
// W2 button opens the configuration page on the units that simulated
// serial links report; its switch and selector reach the unit, and the rows
// follow the unit's answers.
#include "MonitorEditFixture.h"

#include "displays/OvW2CfgDlg.h"
#include "displays/OvW2PortCells.h"
#include "widgets/OvToolButton.h"
#include "menus/OvMenuCommandTable.h"
#include "support/OvDialogAutoAnswer.h"
#include "w2/W2Frame.h"
#include "w2/W2SimulatedDevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

using namespace MonitorTest;

namespace W2SettingsTest {

QList<std::pair<QString, QRect>> cellsOf(int width, int height)
{
    QList<std::pair<QString, QRect>> cells;
    for (const OvW2PortCells::Cell &cell : OvW2PortCells::shared()->portRects(width, height))
        cells.append({cell.port, cell.area});
    return cells;
}

template <class Widget>
Widget *cellChild(QTableWidget *table, int row)
{
    QWidget *cell = table->cellWidget(row, 2);
    return cell ? cell->findChild<Widget *>() : nullptr;
}

TEST(W2PortCells, AW2OutputsCellsAreTheProcessorsSplitOfItsSize)
{
    ASSERT_FALSE(OvW2PortCells::isInstalled());
    EXPECT_EQ(cellsOf(3840, 2160),
              (QList<std::pair<QString, QRect>>{{"1", {0, 0, 1920, 1080}}, {"3", {1920, 0, 1920, 1080}},
                                                {"2", {0, 1080, 1920, 1080}}, {"4", {1920, 1080, 1920, 1080}}}));
    EXPECT_EQ(cellsOf(1920, 1080), (QList<std::pair<QString, QRect>>{{"all", {0, 0, 1920, 1080}}}));
}

TEST_F(MonitorEditTest, TheW2ButtonOpensThePageOnTheReportedUnitsAndItsRowsFollowTheUnits)
{
    W2SimulatedDevice inside(QStringLiteral("COM5"), 2, QSize(1920, 1080), true);
    W2SimulatedDevice outside(QStringLiteral("COM6"), 255, QSize(3840, 1080));
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();

    OvDialogAutoAnswer answers;
    bool checked = false;
    answers.run([&](QWidget *dialog) {
        auto *page = dialog->findChild<OvW2CfgDlg *>(QStringLiteral("OvW2CfgDlg"));
        ASSERT_TRUE(page);
        QTableWidget *table = page->table();
        // The built-in tab: one row for the unit on COM5, its switch ticked.
        EXPECT_EQ(page->tabBar()->currentIndex(), 0);
        EXPECT_TRUE(page->notify()->isHidden());
        ASSERT_EQ(table->rowCount(), 1);
        EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("      COM5"));
        EXPECT_EQ(table->item(0, 0)->data(OvW2CfgDlg::devIdRole).toString(), inside.devId());
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("       PSW2_2"));
        QCheckBox *box = cellChild<QCheckBox>(table, 0);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isChecked());
        // A click sends the off command; the unit's answer keeps the row off.
        box->click();
        EXPECT_EQ(inside.sent.last(), W2Frame::outputSwitch(false));
        EXPECT_FALSE(cellChild<QCheckBox>(table, 0)->isChecked());
        // The unit switches itself on again: the row follows without sending.
        const int sent = int(inside.sent.size());
        inside.setState(2, QSize(1920, 1080), true);
        EXPECT_TRUE(cellChild<QCheckBox>(table, 0)->isChecked());
        EXPECT_EQ(inside.sent.size(), sent);

        // The external tab: the unit on COM6 with its reported resolution chosen.
        page->tabBar()->setCurrentIndex(1);
        EXPECT_FALSE(page->notify()->isHidden());
        ASSERT_EQ(table->rowCount(), 1);
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("W2_3840*1080"));
        QComboBox *selector = cellChild<QComboBox>(table, 0);
        ASSERT_TRUE(selector);
        EXPECT_EQ(selector->currentText(), QStringLiteral("3840*1080"));
        selector->setCurrentIndex(3);
        EXPECT_EQ(outside.sent.last(), W2Frame::resolution(3));
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("W2_7680*1080")) << "the unit's answer";
        EXPECT_EQ(cellChild<QComboBox>(table, 0)->currentText(), QStringLiteral("7680*1080"));

        checked = true;
        auto *frame = qobject_cast<OvFrameDialog *>(dialog);
        frame = frame ? frame : dialog->findChild<OvFrameDialog *>();
        ASSERT_TRUE(frame);
        frame->button(OvFrameDialog::Close)->click();
    });
    editor->selectRecord(recordNamed(QStringLiteral("O1")));
    ASSERT_TRUE(editor->form().btnW2Setting->isEnabled());
    editor->form().btnW2Setting->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(inside.sent.first(), W2Frame::statusQuery());
}

TEST(W2CfgDlg, OpeningAndClosingThePageEachRescanTheSerialPorts)
{
    int rescans = 0;
    OvW2CfgDlg::rescanSerialPorts = [&rescans] { ++rescans; };
    {
        OvW2CfgDlg page;
        EXPECT_EQ(rescans, 1);
    }
    EXPECT_EQ(rescans, 2);
    OvW2CfgDlg::rescanSerialPorts = nullptr;
}

TEST(W2CfgDlg, AnExternalUnitReportingNoSizeShowsItsTextInsteadOfTheSelector)
{
    W2SimulatedDevice outside(QStringLiteral("COM3"), 255, QSize(0, 0));
    OvW2CfgDlg page;
    ASSERT_EQ(page.table()->rowCount(), 0) << "no built-in unit";
    page.tabBar()->setCurrentIndex(1);
    ASSERT_EQ(page.table()->rowCount(), 1);
    EXPECT_EQ(page.table()->item(0, 1)->text(), QStringLiteral("W2_0*0"));
    ASSERT_TRUE(page.table()->item(0, 2));
    EXPECT_EQ(page.table()->item(0, 2)->text(), QStringLiteral("0*0"));
    EXPECT_TRUE(cellChild<QComboBox>(page.table(), 0)->isHidden());

    // A built-in unit appearing while the external tab is shown changes nothing there.
    W2SimulatedDevice inside(QStringLiteral("COM4"), 1, QSize(1920, 1080));
    EXPECT_EQ(page.table()->rowCount(), 1);
    page.tabBar()->setCurrentIndex(0);
    ASSERT_EQ(page.table()->rowCount(), 1);
    EXPECT_EQ(page.table()->item(0, 1)->text(), QStringLiteral("       PSW2_1"));
}

TEST(W2CfgDlg, ItsMenuCommandOpensThePageTitledAsTheEditorsButtonDoes)
{
    OvW2PortCells::registerMenuCommand();
    ASSERT_TRUE(hasMenuCommand(OvW2PortCells::settingsMenuCommand));
    W2SimulatedDevice inside(QStringLiteral("COM2"), 1, QSize(1920, 1080), true);
    OvDialogAutoAnswer answers;
    QString title;
    int rows = -1;
    answers.run([&](QWidget *dialog) {
        auto *frame = qobject_cast<OvFrameDialog *>(dialog);
        frame = frame ? frame : dialog->findChild<OvFrameDialog *>();
        ASSERT_TRUE(frame);
        title = frame->windowTitle();
        if (auto *page = dialog->findChild<OvW2CfgDlg *>())
            rows = page->table()->rowCount();
        frame->button(OvFrameDialog::Close)->click();
    });
    runMenuCommand(OvW2PortCells::settingsMenuCommand);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(title, QStringLiteral("W2配置"));
}

} // namespace W2SettingsTest
