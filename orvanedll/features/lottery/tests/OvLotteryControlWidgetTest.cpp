// The live prize-draw panel on a real draw and its lottery program file:
// what it shows by draw state, the winners it lists, what the bus messages
// do to it, and what its controls send (and that loading them sends
// nothing).
#include "LotteryPanelsTestSupport.h"

#include "features/lottery/OvLotteryControlWidget.h"

#include "smallwidgets/OvTableWidget.h"
#include "support/OvBusRecorder.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>

namespace LotteryPanelsTest {

using OvUILIB::OvToolButton;

struct Panel
{
    OvLotteryControlWidget widget;
    QComboBox *showType = widget.findChild<QComboBox *>(QStringLiteral("showType"));
    QComboBox *awards = widget.findChild<QComboBox *>(QStringLiteral("awards"));
    OvToolButton *pick = widget.findChild<OvToolButton *>(QStringLiteral("pick"));
    OvToolButton *addOne = widget.findChild<OvToolButton *>(QStringLiteral("addOne"));
    OvToolButton *reset = widget.findChild<OvToolButton *>(QStringLiteral("reset"));
    QLabel *info = widget.findChild<QLabel *>(QStringLiteral("info"));
    OvTableWidget *table = widget.findChild<OvTableWidget *>(QStringLiteral("tableView"));
    QStringList winnerRows() const
    {
        QStringList rows;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            rows.append(table->model()->index(row, 0).data().toString() + QLatin1Char(' ') +
                        table->model()->index(row, 1).data().toString());
        return rows;
    }
    OvToolButton *giveUpButton() const { return table->findChild<OvToolButton *>(QStringLiteral("giveUp")); }
};

const QVector<st_LotterySetting::Prize> threePrizes{
    {QStringLiteral("特等奖"), 1, 0}, {QStringLiteral("一等奖"), 2, 0}, {QStringLiteral("二等奖"), 3, 0}};

using OvLotteryControlWidgetTest = DrawFixture;

TEST_F(OvLotteryControlWidgetTest, StartsUnboundAndDisabledAndControlsDoNothingUnbound)
{
    Panel panel;
    EXPECT_FALSE(panel.widget.isEnabled());
    EXPECT_TRUE(panel.info->isHidden());
    EXPECT_EQ(panel.pick->text(), QStringLiteral("抽奖(F7)"));
    EXPECT_EQ(panel.showType->count(), 3);
    // Nothing bound: the export writes nothing.
    panel.widget.exportRecordsTo(dir.path());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(OvLotteryControlWidgetTest, ADrawWithoutPrizesCannotBePickedAndSaysWhy)
{
    const struct {
        int participants;
        const char *reason;
    } cases[] = {{3, "该奖项已全部抽完"}, {0, "无可参与人员"}};
    for (const auto &c : cases) {
        makeDraw(c.participants, {});
        Panel panel;
        select(file.get());
        EXPECT_TRUE(panel.widget.isEnabled());
        EXPECT_EQ(panel.awards->count(), 0);
        EXPECT_FALSE(panel.pick->isEnabled()) << c.reason;
        EXPECT_FALSE(panel.info->isHidden());
        EXPECT_EQ(panel.info->text(), QString::fromUtf8(c.reason));
    }
}

TEST_F(OvLotteryControlWidgetTest, BindingShowsTheFileAndTheDrawAndSendsNothing)
{
    makeDraw(4, threePrizes);
    ASSERT_TRUE(draw->changePrize(QStringLiteral("一等奖")));
    file->setLotteryDisplayMode(2);
    Panel panel;
    OvBusRecorder bus({OvLotteryControlWidget::PrizesChanged, OvLotteryControlWidget::DisplayModeChanged});
    select(file.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.showType->currentIndex(), 2);
    EXPECT_EQ(panel.awards->currentIndex(), 1);
    EXPECT_EQ(panel.awards->currentText(), QStringLiteral("一等奖[剩余2名]"));
    EXPECT_TRUE(panel.pick->isEnabled());
    EXPECT_TRUE(panel.info->isHidden());
    // Loading the boxes was no choice of the operator's.
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_EQ(draw->currentPrize(), QStringLiteral("一等奖"));

    // The operator's own choices go out as commands.
    panel.awards->setCurrentIndex(2);
    EXPECT_EQ(draw->currentPrize(), QStringLiteral("二等奖"));
    panel.showType->setCurrentIndex(1);
    EXPECT_EQ(file->lotteryDisplayMode(), 1);
}

TEST_F(OvLotteryControlWidgetTest, PickFollowsTheDrawStateAndListsTheNewestWinnerFirst)
{
    makeDraw(6, threePrizes);
    Panel panel;
    select(file.get());
    ASSERT_TRUE(panel.pick->isEnabled());
    panel.pick->click();
    // Speeding up: the box is locked and pick waits for the roll.
    EXPECT_EQ(draw->state(), 1);
    panel.widget.refreshState();
    EXPECT_FALSE(panel.pick->isEnabled());
    EXPECT_FALSE(panel.awards->isEnabled());
    EXPECT_EQ(panel.pick->text(), QStringLiteral("抽奖(F7)"));
    ASSERT_TRUE(waitState(2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.pick->isEnabled());
    EXPECT_FALSE(panel.awards->isEnabled());
    EXPECT_EQ(panel.pick->text(), QStringLiteral("停止(F7)"));
    panel.pick->click();
    EXPECT_EQ(draw->state(), 3);
    panel.widget.refreshState();
    EXPECT_FALSE(panel.pick->isEnabled());
    EXPECT_EQ(panel.pick->text(), QStringLiteral("停止(F7)"));
    ASSERT_TRUE(waitState(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.pick->text(), QStringLiteral("抽奖(F7)"));
    EXPECT_TRUE(panel.awards->isEnabled());
    // The only place of 特等奖 is taken.
    EXPECT_FALSE(panel.pick->isEnabled());
    EXPECT_EQ(panel.info->text(), QStringLiteral("该奖项已全部抽完"));
    EXPECT_EQ(panel.awards->currentText(), QStringLiteral("特等奖[剩余0名]"));

    panel.awards->setCurrentIndex(1);
    drawOnce();
    QCoreApplication::processEvents();
    const QVector<st_LotteryRecord> records = draw->records(false);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(panel.winnerRows(), (QStringList{QStringLiteral("一等奖 ") + st_LotterySetting::personName(records[1].person),
                                               QStringLiteral("特等奖 ") + st_LotterySetting::personName(records[0].person)}));
    // The newest winner is current and carries the one give-up button.
    EXPECT_EQ(panel.table->currentIndex().row(), 0);
    EXPECT_EQ(panel.table->findChildren<OvToolButton *>(QStringLiteral("giveUp")).size(), 1);
}

TEST_F(OvLotteryControlWidgetTest, GivingUpAWinnerAnsweredYesFreesThePlaceAndHidesTheRecord)
{
    makeDraw(5, threePrizes);
    Panel panel;
    select(file.get());
    drawOnce();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel.winnerRows().size(), 1);
    const QString winner = draw->records(false).first().person;

    OvDialogAutoAnswer answers;
    QString question;
    answer(answers, QStringLiteral("否"), &question);
    panel.giveUpButton()->click();
    EXPECT_TRUE(question.contains(QStringLiteral("弃奖后，该中奖纪录作废")));
    EXPECT_FALSE(draw->records(true).first().givenUp);

    answer(answers, QStringLiteral("是"), nullptr);
    panel.giveUpButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(draw->records(true).first().givenUp);
    EXPECT_EQ(draw->records(true).first().person, winner);
    EXPECT_TRUE(panel.winnerRows().isEmpty());
    EXPECT_EQ(panel.giveUpButton(), nullptr);
    EXPECT_TRUE(panel.pick->isEnabled());
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(OvLotteryControlWidgetTest, ResetAsksFirstAndOnlyYesResets)
{
    makeDraw(5, threePrizes);
    Panel panel;
    select(file.get());
    drawOnce();
    QCoreApplication::processEvents();
    OvDialogAutoAnswer answers;
    QString question;
    answer(answers, QStringLiteral("否"), &question);
    panel.reset->click();
    EXPECT_TRUE(question.contains(QStringLiteral("重置后所有抽奖纪录作废")));
    EXPECT_EQ(draw->records(true).size(), 1);
    answer(answers, QStringLiteral("是"), nullptr);
    panel.reset->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(draw->records(true).isEmpty());
    EXPECT_TRUE(panel.winnerRows().isEmpty());
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(OvLotteryControlWidgetTest, OneMorePlaceReachesTheDrawAndTheBox)
{
    makeDraw(3, threePrizes);
    Panel panel;
    select(file.get());
    panel.addOne->click();
    EXPECT_EQ(draw->setting(false).prizes.first().total, 2);
    EXPECT_EQ(panel.awards->currentText(), QStringLiteral("特等奖[剩余2名]"));
}

TEST_F(OvLotteryControlWidgetTest, AnotherFileOfTheSameDrawKeepsTheListsAndClosingUnbinds)
{
    makeDraw(5, threePrizes);
    Panel panel;
    select(file.get());
    drawOnce();
    QCoreApplication::processEvents();
    std::unique_ptr<OvProgramLotteryItem> second = makeFile();
    second->setLotteryDisplayMode(1);
    QSignalSpy winnerResets(panel.table->model(), &QAbstractItemModel::modelReset);
    QSignalSpy prizeResets(panel.awards->model(), &QAbstractItemModel::modelReset);
    select(second.get());
    EXPECT_EQ(panel.showType->currentIndex(), 1);
    EXPECT_EQ(winnerResets.count(), 0);
    EXPECT_EQ(prizeResets.count(), 0);
    EXPECT_EQ(panel.widget.programItem(), second.get());

    select(nullptr);
    EXPECT_FALSE(panel.widget.isEnabled());
    select(second.get());
    OvMsgEngine::instance()->sendSignal(OvLotteryControlWidget::ProjectClosing, false);
    EXPECT_EQ(panel.widget.lottery(), nullptr);
    EXPECT_EQ(panel.widget.programItem(), nullptr);
    EXPECT_EQ(panel.awards->count(), 0);
    // The winners stay shown until another file is selected.
    EXPECT_EQ(panel.winnerRows().size(), 1);
}

// The application writes light text: the boxes draw it on a dark field of
// their own, enabled or not, instead of on the platform's light one.
TEST_F(OvLotteryControlWidgetTest, TheBoxesDrawTheirTextOnADarkField)
{
    makeDraw(3, threePrizes);
    Panel panel;
    select(file.get());
    panel.widget.resize(365, 363);
    for (bool enabled : {true, false}) {
        panel.widget.setEnabled(enabled);
        for (QComboBox *box : {panel.showType, panel.awards}) {
            const QImage picture = box->grab().toImage();
            int dark = 0;
            int light = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const int lightness = qGray(picture.pixel(x, y));
                    dark += lightness < 64 ? 1 : 0;
                    light += lightness > 110 ? 1 : 0;
                }
            const int all = picture.width() * picture.height();
            EXPECT_GT(dark, all / 2) << qPrintable(box->objectName()) << " enabled " << enabled;
            EXPECT_GT(light, 20) << qPrintable(box->objectName()) << " enabled " << enabled;
        }
    }
}

TEST_F(OvLotteryControlWidgetTest, ADrawThatGoesAwayIsLetGo)
{
    makeDraw(3, threePrizes);
    Panel panel;
    select(file.get());
    file.reset();
    draw.reset();
    EXPECT_EQ(panel.widget.lottery(), nullptr);
    EXPECT_FALSE(panel.widget.isEnabled());
    EXPECT_EQ(panel.awards->count(), 0);
    panel.widget.refreshState();
    panel.widget.onAwardChanage();
}

TEST_F(OvLotteryControlWidgetTest, ExportWritesTheRecordFileAndReportsAFolderItCannotWrite)
{
    makeDraw(5, threePrizes);
    Panel panel;
    select(file.get());
    drawOnce();
    panel.widget.exportRecordsTo(dir.path());
    const QStringList written = QDir(dir.path()).entryList({QStringLiteral("抽奖纪录*.txt")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile text(dir.filePath(written.first()));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString expected = QStringLiteral("特等奖\r\n") + QString(26, QLatin1Char('-')) + QStringLiteral("\r\n") +
                             st_LotterySetting::personName(draw->records(true).first().person) + QStringLiteral("\r\n");
    EXPECT_EQ(text.readAll(), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());

    OvDialogAutoAnswer answers;
    QString warning;
    answer(answers, QStringLiteral("确认"), &warning);
    panel.widget.exportRecordsTo(dir.filePath(QStringLiteral("no-such-folder")));
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(warning.contains(QStringLiteral("no-such-folder"))) << qPrintable(warning);
}

} // namespace LotteryPanelsTest
