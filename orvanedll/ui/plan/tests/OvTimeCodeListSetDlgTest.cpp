// The time-code sequence body over a real pre-plan library: the tree of
// pre-plans, rows added without time and timed by a click or an import,
// moves that keep each row's time, the name checks against the stored
// sequences, and the result in row order without the pre-plans that went.
#include "PlanDialogsTestSupport.h"

#include "ui/plan/OvTimeCodeListSetDlg.h"
#include "ui/plan/OvTimeCodeTimeEditWidegt.h"

#include "commands/OvTimeCodeManager.h"
#include "control/external/st_TimeCodeSequenceStru.h"
#include "shell/OvShellExtensions.h"

#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

namespace TimeCodeListSetDlgTest {

using PlanDialogsTest::SeenBox;

struct TimeCodeDialog : PlanDialogsTest::LibraryFixture
{
    void SetUp() override
    {
        LibraryFixture::SetUp();
        cues = manager.createGroup(createGuid(), QStringLiteral("Cues"), 8, prePlans, -1, false, true);
        hidden = manager.createGroup(createGuid(), QStringLiteral("Hidden"), 8, prePlans, -1, false, true);
        hidden->setVisible(false);
        opening = prePlan(QStringLiteral("Opening"));
        finale = prePlan(QStringLiteral("Finale"), cues);
        prePlan(QStringLiteral("Secret"), hidden);
    }
    void openWith(const st_TimeCodeSequenceStru &record)
    {
        st_TimeCodeSequenceStru copy = record;
        body.setParam(&copy);
    }
    void addByDoubleClick(OvPrePlanMediaItem *item)
    {
        QTreeWidget *tree = body.mediaTree();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == item->name()) {
                tree->clearSelection();
                (*it)->setSelected(true);
                body.onMediaTreeItemDoubleClicked(*it, 0);
            }
    }
    QList<qint64> times() const
    {
        QList<qint64> all;
        for (int row = 0; row < body.playTree()->topLevelItemCount(); ++row)
            all << body.timeWidgetOf(row)->timeMs();
        return all;
    }
    st_TimeCodeSequenceStru result()
    {
        st_TimeCodeSequenceStru record;
        record.guid = QStringLiteral("{kept}");
        body.getParam(&record);
        return record;
    }

    OvMediaGroup *cues = nullptr;
    OvMediaGroup *hidden = nullptr;
    OvPrePlanMediaItem *opening = nullptr;
    OvPrePlanMediaItem *finale = nullptr;
    OvTimeCodeListSetDlg body;
};

TEST_F(TimeCodeDialog, TheTreeHoldsTheVisiblePrePlansAndRowsComeFromTheRecord)
{
    openWith({QStringLiteral(" Night"), QString(),
              {{finale->safeId(), 3723004}, {createGuid(), 5}, {media->safeId(), 6}, {opening->safeId(), -1}}});
    QTreeWidget *tree = body.mediaTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2) << "Cues, Opening; Hidden left out";
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Cues"));
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Finale"));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Opening"));
    ASSERT_EQ(body.playTree()->topLevelItemCount(), 2) << "entries that name no pre-plan are dropped";
    EXPECT_EQ(body.playTree()->topLevelItem(0)->text(1), QStringLiteral("[Cues]Finale"));
    EXPECT_EQ(times(), (QList<qint64>{3723004, -1}));
    EXPECT_EQ(body.timeWidgetOf(0)->timeEdit()->time(), QTime(1, 2, 3, 4));
    EXPECT_TRUE(body.timeWidgetOf(1)->noTimeLabel()->isVisibleTo(body.timeWidgetOf(1)));
    const st_TimeCodeSequenceStru out = result();
    EXPECT_EQ(out.name, QStringLiteral(" Night"));
    EXPECT_EQ(out.guid, QStringLiteral("{kept}"));
    EXPECT_EQ(out.items, (QList<st_TimeCodeSequenceStru::Item>{{finale->safeId(), 3723004}, {opening->safeId(), -1}}));
}

TEST_F(TimeCodeDialog, AddedRowsHaveNoTimeUntilClickedAndMovesKeepTheirTimes)
{
    openWith({QStringLiteral("序列1"), QString(), {}});
    addByDoubleClick(opening);
    addByDoubleClick(opening);
    addByDoubleClick(finale);
    EXPECT_EQ(times(), (QList<qint64>{-1, -1, -1})) << "the same pre-plan twice gives two rows";
    body.show();
    QTest::mouseClick(body.timeWidgetOf(1), Qt::LeftButton);
    EXPECT_EQ(times(), (QList<qint64>{-1, 0, -1}));
    EXPECT_EQ(body.timeWidgetOf(1)->timeEdit()->time(), QTime(0, 0));

    QTreeWidget *rows = body.playTree();
    rows->setCurrentItem(rows->topLevelItem(0));
    body.onMoveUp();
    EXPECT_EQ(times(), (QList<qint64>{-1, 0, -1})) << "the first row does not go up";
    rows->setCurrentItem(rows->topLevelItem(1));
    body.onMoveDown();
    EXPECT_EQ(times(), (QList<qint64>{-1, -1, 0}));
    EXPECT_EQ(body.prePlanOf(2), opening);
    EXPECT_EQ(rows->currentItem(), rows->topLevelItem(2));
    body.onMoveDown();
    EXPECT_EQ(times(), (QList<qint64>{-1, -1, 0})) << "the last row does not go down";
    rows->topLevelItem(0)->setSelected(true);
    body.onMoveToLeft();
    EXPECT_EQ(body.prePlanOf(0), finale);
}

TEST_F(TimeCodeDialog, TheImportTimesTheRowsInOrderAndSaysWhatItSkipped)
{
    const struct
    {
        const char *text;
        int rows;
        QList<qint64> times;
        const char *told;
    } cases[] = {
        {"name\ttime\nA\t01:02:03:004\n01:02:03:04\nA,01:02:03:004\n", 3, {3723004, 3723004, 123004},
         "导入 3 个时间，跳过 1 行"},
        {"25:00:00:000\n00:00:05:000\n", 2, {5000, -1}, "导入 1 个时间，跳过 1 行"},
        {"00:00:01:000\n00:00:02:000\n00:00:03:000\n", 2, {1000, 2000}, "导入 3 个时间，跳过 0 行"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        OvTimeCodeListSetDlg dialog;
        st_TimeCodeSequenceStru record{QStringLiteral("s"), QString(), {}};
        for (int i = 0; i < c.rows; ++i)
            record.items.append({opening->safeId(), -1});
        dialog.setParam(&record);
        const QString path = dir.filePath(QStringLiteral("times.csv"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text);
        out.close();
        EXPECT_TRUE(dialog.importTimes(path));
        QList<qint64> got;
        for (int row = 0; row < c.rows; ++row)
            got << dialog.timeWidgetOf(row)->timeMs();
        EXPECT_EQ(got, c.times);
        EXPECT_EQ(dialog.importLabel()->text(), QString::fromUtf8(c.told));
    }
    EXPECT_FALSE(body.importTimes(dir.filePath(QStringLiteral("missing.csv"))));
}

TEST_F(TimeCodeDialog, TheNameIsCheckedAgainstTheOtherSequences)
{
    OvTimeCodeManager::instance()->appendOrder(TimeCodePreplansOrder__(QStringLiteral("Show"), createGuid()));
    OvTimeCodeManager::instance()->appendOrder(TimeCodePreplansOrder__(QStringLiteral("Other"), createGuid()));
    const struct
    {
        const char *previous;
        const char *name;
        const char *refusal;
    } rows[] = {
        {"", "   ", "序列名称为空"},
        {"", "Show", "与其他时间码序列名称相同"},
        {"", " Show", ""},
        {"", "show", ""},
        {"Show", "Show", ""},
        {"Show", "Other", "与其他时间码序列名称相同"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto *dialog = new OvTimeCodeListSetDlg(QString::fromUtf8(row.previous));
        OvFrameDialog frame(QStringLiteral("编辑时间序列码"), dialog, OvFrameDialog::Ok | OvFrameDialog::Cancel);
        dialog->nameEdit()->setText(QString::fromUtf8(row.name));
        const bool blank = QString::fromUtf8(row.name).trimmed().isEmpty();
        EXPECT_EQ(dialog->tipLabel()->isVisibleTo(dialog), blank);
        EXPECT_EQ(frame.button(OvFrameDialog::Ok)->isEnabled(), !blank);
        QList<SeenBox> seen;
        const bool accepted = *row.refusal == 0;
        if (!accepted)
            answers.run(PlanDialogsTest::noteBox(seen));
        EXPECT_EQ(dialog->onOk(), accepted);
        if (accepted)
            continue;
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first().title, QStringLiteral("保存时间码序列"));
        EXPECT_TRUE(seen.first().texts.contains(QString::fromUtf8(row.refusal)));
    }
    OvTimeCodeManager::instance()->clear();
}

TEST_F(TimeCodeDialog, ARowWhosePrePlanWentIsLeftOutAndTheBodyIsRegistered)
{
    OvPrePlanMediaItem *gone = prePlan(QStringLiteral("Gone"));
    openWith({QStringLiteral("s"), QString(), {{gone->safeId(), 1000}, {opening->safeId(), 2000}}});
    manager.removeItem(gone);
    EXPECT_EQ(result().items, (QList<st_TimeCodeSequenceStru::Item>{{opening->safeId(), 2000}}));
    EXPECT_TRUE(OvShellExtensions::shared().hasContent(QStringLiteral("OvTimeCodeListSetDlg")));
}

TEST(TimeCodeTimeCell, ATimeBeyondOneDayIsShownWithinTheDayAndKeptAsGiven)
{
    OvTimeCodeTimeEditWidegt cell;
    cell.setTimeMs(90000000);
    EXPECT_EQ(cell.timeMs(), 90000000);
    EXPECT_EQ(cell.timeEdit()->time(), QTime(1, 0));
    cell.setTimeMs(5LL * 86400000 + 1);
    EXPECT_EQ(cell.timeEdit()->time(), QTime(0, 0, 0, 1)) << "computed in 64 bits";
    cell.setTimeMs(-1);
    EXPECT_TRUE(cell.noTimeLabel()->isVisibleTo(&cell));
    EXPECT_FALSE(cell.timeEdit()->isVisibleTo(&cell));
    EXPECT_EQ(cell.noTimeLabel()->text(), QStringLiteral("--:--:--:---"));
}

} // namespace TimeCodeListSetDlgTest
