// The play-list body over a real media library: the resource tree of videos
// and pictures, the defaults of an added row, the editor that stores into
// the current row with the transition clamps, the same play time for later
// pictures, removing and moving rows, the name check, and the result in row
// order (a row whose media went left out).
#include "PlanDialogsTestSupport.h"

#include "ui/plan/OvPlayListSettingDlg.h"

#include "media/OvPlayListMediaItem.h"
#include "media/st_PlayListParam.h"
#include "shell/OvShellExtensions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>
#include <QTimeEdit>
#include <QTreeWidget>

namespace PlayListSettingDlgTest {

using Values = OvPlayListSettingDlg::RowValues;

struct PlayListDialog : PlanDialogsTest::LibraryFixture
{
    void SetUp() override
    {
        LibraryFixture::SetUp();
        clip = video(QStringLiteral("clip.one"), 8000);
        still = picture(QStringLiteral("still"), 5000);
        sub = manager.createGroup(createGuid(), QStringLiteral("Sub"), 1, media, -1, false, true);
        video(QStringLiteral("nested"), 1000, sub);
        manager.addNumClock(media, QStringLiteral("clock"));
        body.setParam(nullptr);
    }
    void add(OvMediaItemBase *item)
    {
        body.appendMediaItem(item);
    }
    QTreeWidgetItem *row(int index) const { return body.playTree()->topLevelItem(index); }
    void choose(int index)
    {
        body.playTree()->clearSelection();
        body.playTree()->setCurrentItem(row(index));
        row(index)->setSelected(true);
        body.onPlayTreeItemClicked(row(index), 0);
    }
    st_PlayListParam result()
    {
        st_PlayListParam list;
        body.getParam(&list);
        return list;
    }

    OvMediaItemBase *clip = nullptr;
    OvMediaItemBase *still = nullptr;
    OvMediaGroup *sub = nullptr;
    OvPlayListSettingDlg body;
};

TEST_F(PlayListDialog, TheResourceTreeHoldsVideosAndPicturesWithFolders)
{
    QTreeWidget *tree = body.mediaTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3) << "two media and the folder; the clock is left out";
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("clip.one.mp4"));
    EXPECT_EQ(tree->topLevelItem(0)->text(1), QStringLiteral("00:00:08"));
    EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("Sub"));
    EXPECT_EQ(tree->topLevelItem(2)->child(0)->text(0), QStringLiteral("nested.mp4"));
    EXPECT_EQ(body.nameEdit()->text(), QStringLiteral("播放列表1"));
    EXPECT_FALSE(body.editorFrame()->isVisibleTo(&body));
    EXPECT_TRUE(OvShellExtensions::shared().hasContent(QStringLiteral("OvPlayListSettingDlg")));
}

TEST_F(PlayListDialog, AnAddedRowHasItsDefaultsAndTheNextFreeNameIsProposed)
{
    OvMediaItemBase *blank = video(QStringLiteral("blank"), 0);
    add(blank);
    add(blank);
    const Values values = body.rowValues(0);
    EXPECT_EQ(values.durationMs, 60000);
    EXPECT_EQ(values.playTimeType, 1);
    EXPECT_EQ(values.times, 1);
    EXPECT_EQ(values.enterEffect, 1);
    EXPECT_EQ(values.leaveEffect, 0);
    EXPECT_DOUBLE_EQ(values.enterSeconds, 0.5);
    EXPECT_DOUBLE_EQ(values.leaveSeconds, 0.5);
    EXPECT_EQ(row(0)->text(1), QStringLiteral("[素材]blank.mp4"));
    EXPECT_EQ(row(0)->text(2), QStringLiteral("00:01:00"));
    EXPECT_EQ(body.playTree()->topLevelItemCount(), 2) << "the same video twice";
    add(clip);
    EXPECT_EQ(body.rowValues(2).durationMs, 8000);
    EXPECT_EQ(body.page(0).name->text(), QStringLiteral("clip.one")) << "without the part from its last dot";

    OvPlayListMediaItem::create(playLists, createGuid(), QStringLiteral("播放列表1"), {});
    OvPlayListSettingDlg second;
    EXPECT_EQ(second.nameEdit()->text(), QStringLiteral("播放列表2"));
}

TEST_F(PlayListDialog, TheTransitionClampTable)
{
    const struct
    {
        const char *what;
        bool pictureRow;
        double enter, leave; // set in this order first
        const char *edit;    // "leave=<s>", "duration=<s>", "count"
        double wantEnter, wantLeave;
    } rows[] = {
        {"a leave that would not fit snaps back", true, 3.0, 2.0, "leave=2.5", 3.0, 2.0},
        {"a leave that fits is kept", true, 3.0, 1.0, "leave=2.0", 3.0, 2.0},
        {"a shorter duration drops the leave", true, 3.0, 2.0, "duration=4", 3.0, 0.0},
        {"and cuts the enter", true, 3.0, 2.0, "duration=2", 2.0, 0.0},
        {"a video's duration limits it too", false, 3.0, 2.0, "duration=2", 2.0, 0.0},
        {"an enter that would not fit snaps back", false, 3.0, 2.0, "enter=7", 3.0, 2.0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        OvPlayListSettingDlg dialog;
        dialog.setParam(nullptr);
        dialog.appendMediaItem(r.pictureRow ? still : clip);
        const OvPlayListSettingDlg::PageControls &page = dialog.page(r.pictureRow ? 1 : 0);
        page.duration->setTime(QTime(0, 0, 5));
        page.enterLength->setValue(r.enter);
        page.leaveLength->setValue(r.leave);
        const QString edit = QString::fromUtf8(r.edit);
        const double number = edit.section(QLatin1Char('='), 1).toDouble();
        if (edit.startsWith(QLatin1String("leave")))
            page.leaveLength->setValue(number);
        else if (edit.startsWith(QLatin1String("enter")))
            page.enterLength->setValue(number);
        else
            page.duration->setTime(QTime(0, 0, int(number)));
        const Values values = dialog.rowValues(0);
        EXPECT_DOUBLE_EQ(values.enterSeconds, r.wantEnter);
        EXPECT_DOUBLE_EQ(values.leaveSeconds, r.wantLeave);
        EXPECT_DOUBLE_EQ(page.enterLength->value(), r.wantEnter);
        EXPECT_DOUBLE_EQ(page.leaveLength->value(), r.wantLeave);
    }
}

TEST_F(PlayListDialog, ChoosingTheCountModeAfterTheLengthsStillKeepsThemWithinTheDuration)
{
    OvMediaItemBase *shortClip = video(QStringLiteral("short"), 800);
    add(shortClip);
    // 0.8 s holds no whole second: the defaults of 0.5 s each do not fit.
    body.byCountButton()->click();
    const Values values = body.rowValues(0);
    EXPECT_EQ(values.playTimeType, 0);
    EXPECT_LE(qRound(values.enterSeconds * 1000) + qRound(values.leaveSeconds * 1000), 0);
}

TEST_F(PlayListDialog, ACountedRowShowsItsCountAndShowingRowsChangesNothing)
{
    add(clip);
    add(still);
    choose(0);
    body.byCountButton()->click();
    body.timesBox()->setValue(3);
    EXPECT_EQ(row(0)->text(2), QStringLiteral("3次"));
    EXPECT_TRUE(body.timesBox()->isEnabled());
    EXPECT_FALSE(body.page(0).duration->isEnabled());
    const Values first = body.rowValues(0);
    const Values second = body.rowValues(1);
    choose(1);
    EXPECT_EQ(body.pages()->currentIndex(), 1);
    choose(0);
    EXPECT_EQ(body.pages()->currentIndex(), 0);
    EXPECT_EQ(body.rowValues(0).playTimeType, first.playTimeType);
    EXPECT_EQ(body.rowValues(0).times, 3);
    EXPECT_EQ(body.rowValues(1).durationMs, second.durationMs);
    EXPECT_EQ(body.rowValues(1).enterSeconds, second.enterSeconds);
    const st_PlayListParam list = result();
    ASSERT_EQ(list.entries.size(), 2);
    EXPECT_EQ(list.entries.at(0).playTimeType, 0);
    EXPECT_EQ(list.entries.at(0).times, 3);
    EXPECT_EQ(list.entries.at(1).resourceid, still->safeId());
    EXPECT_EQ(list.entries.at(1).enterDuration, 500);
    EXPECT_EQ(list.entries.at(1).leaveDuration, 500);
    EXPECT_TRUE(list.entries.at(1).path.isEmpty());
}

TEST_F(PlayListDialog, TheSamePlayTimeGoesToLaterPicturesOnly)
{
    for (OvMediaItemBase *item : {still, clip, still, clip, still})
        add(item);
    body.samePlayTimeBox()->setChecked(true);
    choose(2);
    body.page(1).duration->setTime(QTime(0, 0, 8));
    QList<qint64> got;
    for (int i = 0; i < 5; ++i)
        got << body.rowValues(i).durationMs;
    EXPECT_EQ(got.at(0), 5000) << "earlier rows are left alone";
    EXPECT_EQ(got.at(1), 8000) << "the clip keeps its own";
    EXPECT_EQ(got.at(2), 8000);
    EXPECT_EQ(got.at(3), 8000) << "the clip keeps its own";
    EXPECT_EQ(got.at(4), 8000);
    EXPECT_EQ(row(4)->text(2), QStringLiteral("00:00:08"));
    EXPECT_TRUE(result().useSamePlayTime);
}

TEST_F(PlayListDialog, RemovingAndMovingRows)
{
    add(clip);
    add(still);
    add(clip);
    body.show();
    choose(1);
    EXPECT_TRUE(body.editorFrame()->isVisible());
    body.onMoveUp();
    EXPECT_EQ(body.rowValues(0).guid, still->safeId());
    body.onMoveUp();
    EXPECT_EQ(body.rowValues(0).guid, still->safeId()) << "the first row does not go up";
    row(0)->setSelected(true);
    row(2)->setSelected(true);
    body.onMoveToLeft();
    ASSERT_EQ(body.playTree()->topLevelItemCount(), 1);
    EXPECT_EQ(body.playTree()->currentItem(), row(0));
    EXPECT_TRUE(row(0)->isSelected());
    EXPECT_TRUE(body.editorFrame()->isVisible());
    row(0)->setSelected(true);
    body.onMoveToLeft();
    EXPECT_FALSE(body.editorFrame()->isVisible());
}

TEST_F(PlayListDialog, TheNameCheckAndTheNameReturnedAsTyped)
{
    auto *dialog = new OvPlayListSettingDlg;
    OvFrameDialog frame(QStringLiteral("添加播放列表"), dialog, OvFrameDialog::Ok | OvFrameDialog::Cancel);
    for (const char *name : {"", "   ", " Loop "}) {
        dialog->nameEdit()->setText(QString::fromUtf8(name));
        const bool blank = QString::fromUtf8(name).trimmed().isEmpty();
        EXPECT_EQ(frame.button(OvFrameDialog::Ok)->isEnabled(), !blank) << name;
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("tip"))->isVisibleTo(dialog), blank) << name;
    }
    st_PlayListParam list;
    dialog->getParam(&list);
    EXPECT_EQ(list.name, QStringLiteral(" Loop "));
}

TEST_F(PlayListDialog, AnOpenedPlayListShowsItsFlagsAndEntries)
{
    st_PlayListParam::_PlayItemInfo counted;
    counted.resourceid = clip->safeId();
    counted.playTimeType = 0;
    counted.times = 3;
    counted.enterDuration = 300;
    st_PlayListParam::_PlayItemInfo timed;
    timed.resourceid = still->safeId();
    timed.playTimeType = 1;
    timed.llPlayDuration = 4000;
    OvPlayListMediaItem *list = OvPlayListMediaItem::create(playLists, createGuid(), QStringLiteral("Loop"),
                                                            {counted, timed});
    ASSERT_NE(list, nullptr);
    list->setMatchingSystemTime(true);
    list->setUseSamePlayTime(true);
    OvPlayListSettingDlg opened;
    opened.setParam(list);
    EXPECT_TRUE(opened.matchingSystemTimeBox()->isChecked());
    EXPECT_TRUE(opened.samePlayTimeBox()->isChecked());
    EXPECT_EQ(opened.nameEdit()->text(), QStringLiteral("Loop"));
    QTreeWidget *rows = opened.playTree();
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(0)->text(2), QStringLiteral("3次"));
    EXPECT_EQ(rows->topLevelItem(1)->text(2), QStringLiteral("00:00:04"));
    EXPECT_TRUE(rows->selectedItems().isEmpty());
    EXPECT_DOUBLE_EQ(opened.rowValues(0).enterSeconds, 0.3);
    st_PlayListParam out;
    opened.getParam(&out);
    ASSERT_EQ(out.entries.size(), 2);
    EXPECT_EQ(out.entries.at(0).enterDuration, 300) << "0.3 s gives 300 ms, not 299";
    EXPECT_EQ(out.entries.at(1).llPlayDuration, 4000);
    EXPECT_TRUE(out.matchingSystemTime);
    EXPECT_TRUE(out.useSamePlayTime);
}

TEST_F(PlayListDialog, ARowWhoseMediaWentIsLeftOutOfTheResult)
{
    OvMediaItemBase *gone = video(QStringLiteral("gone"));
    add(clip);
    add(gone);
    ASSERT_TRUE(manager.removeItem(gone));
    const st_PlayListParam list = result();
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries.at(0).resourceid, clip->safeId());
    choose(1);
    EXPECT_FALSE(body.editorFrame()->isVisibleTo(&body)) << "nothing to edit of a row whose media went";
}

} // namespace PlayListSettingDlgTest
