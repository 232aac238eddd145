// The thumbnail grid on a real media library with the stand-in tiles:
// columns and the add tile, pre-plan numbers, the selection table through
// real clicks with modifiers, the arrow keys and Enter in a pre-plan group,
// drags of tiles through the real move command, and one layout per batch.
#include "MediaListTestSupport.h"

#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvTileGridLayout.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"
#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/mainwindow/OvTextTicker.h"

#include "support/OvBusRecorder.h"
#include "support/OvMenuCommandMessages.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace MediaLibraryWidgetsTest;

namespace {

struct GridTest : StagedLibraryTest
{

    void SetUp() override
    {
        StagedLibraryTest::SetUp();
        grid.setTileSize(138, 112);
        grid.resize(500, 600);
        grid.show();
    }
    // Items made and announced as the panel forwards them.
    QList<OvMediaItemBase *> timers(int count, OvMediaGroup *into = nullptr)
    {
        QList<OvMediaItemBase *> made;
        for (int i = 0; i < count; ++i)
            made.append(manager.addTimer(into ? into : media, QStringLiteral("t%1").arg(i), true));
        return made;
    }
    // Pre-plans of a pre-plan group below the pre-plans library, where the
    // library lists them for the arrow keys.
    QList<OvPrePlanMediaItem *> cues(int count)
    {
        if (!scene)
            scene = folder(QStringLiteral("scene"), prePlans);
        QList<OvPrePlanMediaItem *> made;
        for (int i = 0; i < count; ++i)
            made.append(prePlan(QStringLiteral("cue%1").arg(i), scene));
        return made;
    }
    // That many timers shown in the grid, announced in one batch.
    QList<OvMediaItemBase *> shownTimers(int count)
    {
        grid.setGroup(media, {});
        manager.beginBatch();
        const QList<OvMediaItemBase *> made = timers(count);
        for (OvMediaItemBase *item : made)
            grid.addMediaNode(item);
        manager.endBatch();
        settle();
        return made;
    }
    OvMediaGroup *scene = nullptr;
    QPair<int, int> cellOf(QWidget *widget) const
    {
        int row = -1, column = -1, rows = 0, columns = 0;
        const int index = grid.mediaLayout()->indexOf(widget);
        if (index >= 0)
            grid.mediaLayout()->getItemPosition(index, &row, &column, &rows, &columns);
        return {row, column};
    }
    OvMediaDisplayWidget *tile(OvMediaNode *node) const { return grid.tileOf(node); }
    void click(OvMediaNode *node, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(tile(node), button, modifiers, QPoint(20, 20));
    }
    QList<OvMediaNode *> selectedNodes() const
    {
        QList<OvMediaNode *> nodes;
        for (OvMediaDisplayWidget *chosen : grid.selectedNodes())
            nodes.append(chosen->node());
        return nodes;
    }
    OvMediaPlayContainer grid;
};

} // namespace

TEST_F(GridTest, ColumnsFollowTheWidthAndTheAddTileFollowsTheLastTile)
{
    const QList<OvMediaItemBase *> items = timers(7);
    grid.setGroup(media, {});
    EXPECT_EQ(grid.columns(), 3);
    EXPECT_EQ(grid.placedCount(), 7);
    EXPECT_EQ(cellOf(tile(items[4])), qMakePair(1, 1));
    EXPECT_EQ(cellOf(grid.addTile()), qMakePair(2, 1));
    EXPECT_TRUE(grid.addTile()->isVisible());
    EXPECT_EQ(grid.addTile()->text(), QStringLiteral("点击添加资源文件"));
    grid.resize(100, 600);
    EXPECT_EQ(grid.columns(), 1);
    EXPECT_EQ(cellOf(grid.addTile()), qMakePair(7, 0));

    for (int type : {4, 16, 64}) {
        OvMediaGroup *special = manager.createGroup(createGuid(), QStringLiteral("s"), type, nullptr, -1, false, true);
        grid.setGroup(special, {});
        EXPECT_FALSE(grid.addTile()->isVisible()) << type;
    }
    grid.setGroup(media, {});
    EXPECT_TRUE(grid.addTile()->isVisible());
    OvMsgEngine::instance()->sendSignal(OvMediaPlayContainer::ProjectClosing, false);
    EXPECT_EQ(grid.group(), nullptr);
    EXPECT_TRUE(grid.tiles().isEmpty());
    grid.setGroup(media, {});
    EXPECT_FALSE(grid.addTile()->isVisible()) << "no add tile between close and open";
    OvMsgEngine::instance()->sendSignal(OvMediaPlayContainer::ProjectOpening, false);
    grid.relayout();
    EXPECT_TRUE(grid.addTile()->isVisible());
}

TEST_F(GridTest, PrePlansAreNumberedInGroupOrderHiddenOnesCounted)
{
    const QList<OvPrePlanMediaItem *> made = cues(4);
    made[1]->setVisible(false);
    grid.setGroup(scene, {});
    EXPECT_EQ(grid.addTile()->text(), QStringLiteral("保存预案"));
    EXPECT_EQ(grid.placedCount(), 3);
    QList<int> numbers;
    for (OvPrePlanMediaItem *cue : made)
        numbers.append(static_cast<OvMediaPlayerWidget *>(tile(cue))->prePlanNumber());
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4}));
    EXPECT_FALSE(tile(made[1])->isVisible());
    EXPECT_EQ(cellOf(tile(made[2])), qMakePair(0, 1));
}

TEST_F(GridTest, ClicksSelectAsTheSelectionTableSays)
{
    const QList<OvMediaItemBase *> items = timers(7);
    grid.setGroup(media, {});
    click(items[1]);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{items[1]});
    EXPECT_EQ(tile(items[1])->displayFlag(), 1);
    click(items[3], Qt::ControlModifier);
    EXPECT_EQ(selectedNodes(), (QList<OvMediaNode *>{items[1], items[3]}));
    click(items[1], Qt::ControlModifier);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{items[3]}) << "Ctrl on a selected tile removes it";
    EXPECT_EQ(tile(items[1])->displayFlag(), 0);

    click(items[1]);
    click(items[5], Qt::ShiftModifier);
    EXPECT_EQ(selectedNodes(), (QList<OvMediaNode *>{items[1], items[2], items[3], items[4], items[5]}));
    for (int i : {1, 2, 3, 4, 5})
        EXPECT_EQ(tile(items[i])->displayFlag(), 1) << i;
    // A right release on one of the selected keeps them all.
    click(items[3], Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(selectedNodes().size(), 5);
    click(items[6], Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{items[6]});

    click(items[2]);
    click(items[2], Qt::ShiftModifier);
    EXPECT_TRUE(selectedNodes().isEmpty() || tile(items[2])->displayFlag() == 0)
        << "Shift on the anchor itself leaves nothing marked";
    EXPECT_EQ(tile(items[2])->displayFlag(), 0);

    OvMediaGroup *tools = manager.createGroup(createGuid(), QStringLiteral("tools"), 16, nullptr, -1, false, true);
    const QList<OvMediaItemBase *> toolItems = timers(3, tools);
    grid.setGroup(tools, {});
    click(toolItems[0]);
    click(toolItems[2], Qt::ControlModifier);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{toolItems[2]}) << "a plain click in a tools group";
}

TEST_F(GridTest, ArrowsWalkThePrePlansAndEnterStartsTheCurrentOne)
{
    const QList<OvPrePlanMediaItem *> made = cues(6);
    grid.setGroup(scene, {});
    ASSERT_EQ(grid.columns(), 3);
    click(made[0]);
    OvBusRecorder bus({OvMediaPlayContainer::StartPrePlan, OvMediaPlayContainer::CurrentItemChanged});
    QTest::keyClick(tile(made[0]), Qt::Key_Right);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[1]});
    QTest::keyClick(tile(made[1]), Qt::Key_Down);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[4]});
    QTest::keyClick(tile(made[4]), Qt::Key_Down);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[4]}) << "no row below";
    QTest::keyClick(tile(made[4]), Qt::Key_Left);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[3]});
    EXPECT_EQ(tile(made[4])->displayFlag(), 0);
    bus.ids.clear();
    bus.pointers.clear();
    QTest::keyClick(tile(made[3]), Qt::Key_Return);
    // The tile opens its pre-plan while 1013 is delivered and names it the
    // current one at once, before the recorder, subscribed later, hears 1013.
    ASSERT_EQ(bus.ids, (QList<int>{OvMediaPlayContainer::CurrentItemChanged, OvMediaPlayContainer::StartPrePlan,
                                   OvMediaPlayContainer::CurrentItemChanged}));
    EXPECT_EQ(bus.pointers[0], static_cast<void *>(static_cast<OvMediaItemBase *>(made[3])));
    EXPECT_EQ(bus.pointers[1], static_cast<void *>(tile(made[3])));
    EXPECT_EQ(bus.pointers[2], static_cast<void *>(static_cast<OvMediaItemBase *>(made[3])));
}

TEST_F(GridTest, ATileDraggedOntoAnotherMovesTheSelectionBeforeOrAfterIt)
{
    const QList<OvMediaItemBase *> items = timers(4);
    grid.setGroup(media, {});
    click(items[3]);
    OvBusRecorder bus({OvMediaContainerBase::MediaItemsAdded});
    QWidget *target = tile(items[1]);
    const QPoint leftHalf = grid.mapFromGlobal(target->mapToGlobal(QPoint(10, 30)));
    QMimeData *data = OvMediaDragFormat::write({items[3]}, OvMediaDragFormat::Source::Tile);
    QDragEnterEvent enter(leftHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enter);
    QDragMoveEvent move(leftHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &move);
    const QRect marker = grid.dropMarker()->geometry();
    EXPECT_TRUE(grid.dropMarker()->isVisible());
    EXPECT_EQ(marker.width(), 2);
    EXPECT_EQ(marker.x(), grid.mapFromGlobal(target->mapToGlobal(QPoint(0, 0))).x() - 2);
    QDropEvent drop(leftHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &drop);
    EXPECT_FALSE(grid.dropMarker()->isVisible());
    QStringList names;
    for (OvMediaItemBase *item : media->collectMediaItems({}, false))
        names.append(item->name());
    EXPECT_EQ(names, (QStringList{"t0", "t3", "t1", "t2"}));
    EXPECT_EQ(cellOf(tile(items[3])), qMakePair(0, 1)) << "the grid follows the library";
    runPosted();
    EXPECT_EQ(bus.ids, QList<int>{OvMediaContainerBase::MediaItemsAdded});

    // The right half of the last tile puts it after.
    const QPoint rightHalf = grid.mapFromGlobal(tile(items[2])->mapToGlobal(QPoint(120, 30)));
    QDragEnterEvent enterAgain(rightHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enterAgain);
    QDragMoveEvent again(rightHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &again);
    QDropEvent dropAfter(rightHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &dropAfter);
    names.clear();
    for (OvMediaItemBase *item : media->collectMediaItems({}, false))
        names.append(item->name());
    EXPECT_EQ(names, (QStringList{"t0", "t1", "t2", "t3"}));
    delete data;
}

TEST_F(GridTest, ABatchOfAdditionsIsLaidOutOnce)
{
    grid.setGroup(media, {});
    const int before = grid.relayoutCount();
    manager.beginBatch();
    for (OvMediaItemBase *item : timers(100))
        grid.addMediaNode(item);
    EXPECT_EQ(grid.relayoutCount(), before);
    manager.endBatch();
    settle();
    EXPECT_EQ(grid.relayoutCount(), before + 1);
    EXPECT_EQ(grid.placedCount(), 100);
}

TEST_F(GridTest, TimedStartsAreLeftToTheScheduleSoTwoGridsNeverOpenTwice)
{
    cues(1);
    OvMediaPlayContainer second;
    grid.setGroup(scene, {});
    second.setGroup(scene, {});
    for (OvMediaPlayContainer *view : {&grid, &second})
        EXPECT_FALSE(OvMsgEngine::instance()->isSubscribed(view, 1007));
}

TEST_F(GridTest, TheAddTileAndTheSizeButtonsRunTheirCommands)
{
    QList<int> panel;
    grid.setMenuExecHandler([&panel](int id) { panel.append(id); });
    // Nobody enters these ids in the menu-command table: they go out on the
    // bus, where the panels take them.
    OvMenuCommandMessages sent;
    QList<int> &table = sent.ids;
    OvMediaGroup *lists = manager.createGroup(createGuid(), QStringLiteral("lists"), 2, nullptr, -1, false, true);
    grid.setGroup(lists, {});
    EXPECT_EQ(grid.addTile()->text(), QStringLiteral("点击添加播放列表"));
    grid.addTile()->click();
    OvMediaGroup *subPrograms = manager.createGroup(createGuid(), QStringLiteral("sub"), 4, nullptr, -1, false, true);
    grid.setGroup(subPrograms, {});
    grid.onAddResourceLabelClicked();
    EXPECT_EQ(panel, (QList<int>{1395, 1384}));

    cues(2);
    grid.setGroup(scene, {});
    manager.setSelectedIndex(0);
    grid.addTile()->click();
    EXPECT_EQ(table, QList<int>{1399});
    EXPECT_EQ(manager.selectedIndex(), 0) << "the insert place comes back after the save";

    grid.setThumbViewSliderVisible(true);
    auto *bigger = grid.findChild<QAbstractButton *>(QStringLiteral("btnAdd"));
    auto *smaller = grid.findChild<QAbstractButton *>(QStringLiteral("btnSub"));
    ASSERT_TRUE(bigger && smaller);
    table.clear();
    bigger->click();
    bigger->click();
    bigger->click();
    smaller->click();
    EXPECT_EQ(table.mid(0, 2), (QList<int>{4131, 4131})) << "the slider's step, then the button's";
    EXPECT_EQ(table.last(), 4131);
    EXPECT_TRUE(table.contains(4130));
    EXPECT_TRUE(grid.menuVisibled(4130));
    grid.setGroup(media, {});
    EXPECT_FALSE(grid.menuVisibled(4130)) << "zoom entries for pre-plan groups only";
}

TEST_F(GridTest, AnOpeningPrePlanBecomesTheSelection)
{
    const QList<OvPrePlanMediaItem *> made = cues(3);
    grid.setGroup(scene, {});
    click(made[0]);
    OvMsgEngine::instance()->sendMessage(OvMediaPlayContainer::PrePlanOpening,
                                         std::make_pair(&real, static_cast<OvPrePlanMediaItem *>(made[2])), false);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[2]});
    EXPECT_EQ(tile(made[0])->displayFlag(), 0);
    EXPECT_EQ(tile(made[2])->displayFlag(), 1);
    EXPECT_EQ(manager.selectedIndex(), 2);
    // A payload of another kind is ignored.
    OvMsgEngine::instance()->sendMessage(OvMediaPlayContainer::PrePlanOpening, QStringLiteral("x"), false);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[2]});
    endPrePlanSwitch();
}

TEST_F(GridTest, TilesDrawTheirBarsWithoutChildWidgets)
{
    // 500 x 600 with tiles of 138 x 112: 3 columns, about 5 rows on screen.
    grid.setGroup(media, {});
    manager.beginBatch();
    for (OvMediaItemBase *item : timers(90))
        grid.addMediaNode(item);
    manager.endBatch();
    settle();
    ASSERT_EQ(grid.placedCount(), 90);
    int withChildren = 0;
    for (OvMediaItemBase *item : media->collectMediaItems({}, false))
        withChildren += !tile(item)->findChildren<QWidget *>().isEmpty();
    EXPECT_EQ(withChildren, 0) << "a tile only looked at is one widget";
    grid.scrollArea()->verticalScrollBar()->setValue(grid.scrollArea()->verticalScrollBar()->maximum());
    settle();
    // A tile on screen is painted with its bar: its name is in it.
    auto *last = static_cast<OvMediaPlayerWidget *>(tile(media->collectMediaItems({}, false).last()));
    EXPECT_FALSE(last->partRect(QStringLiteral("label_filename_2")).isEmpty());
    EXPECT_EQ(last->bar()[OvMediaTileBar::Name].text, QStringLiteral("t89"));
}

TEST_F(GridTest, OnlyTheRowsOnScreenAreShownAndEveryPlacedTileKeepsItsCell)
{
    // 500 x 600 with tiles of 138 x 112: 3 columns, 5 to 6 rows on screen.
    const QList<OvMediaItemBase *> made = shownTimers(90);
    ASSERT_EQ(grid.placedCount(), 90);
    const auto shownRows = [&] {
        QList<int> rows;
        for (int i = 0; i < made.size(); ++i)
            if (tile(made[i])->isVisible() && !rows.contains(i / 3))
                rows.append(i / 3);
        return rows;
    };
    const QList<int> top = shownRows();
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.first(), 0);
    EXPECT_LE(top.size(), 8) << "the rows on screen and one more";
    EXPECT_EQ(cellOf(tile(made[89])), qMakePair(29, 2)) << "a hidden tile keeps its cell";
    EXPECT_EQ(tile(made[89])->geometry().topLeft(), tile(made[2])->geometry().topLeft() + QPoint(0, 29 * 114));

    QScrollBar *bar = grid.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    const QList<int> bottom = shownRows();
    EXPECT_TRUE(bottom.contains(29));
    EXPECT_FALSE(bottom.contains(0));
    // A click on a tile that came on screen selects it as any other.
    click(made[88]);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[88]});

    // The current tile stays shown (it keeps the focus) when the rows go.
    bar->setValue(0);
    settle();
    EXPECT_TRUE(tile(made[88])->isVisible());
    EXPECT_FALSE(tile(made[85])->isVisible());
    // Selecting a tile off screen scrolls to it and shows it.
    grid.setCurrentNode(made[60]);
    settle();
    EXPECT_TRUE(tile(made[60])->isVisible());
    EXPECT_GT(bar->value(), 0);
}

TEST_F(GridTest, AFilterAndItsReturnMoveOnlyTheTilesItConcerns)
{
    const QList<OvMediaItemBase *> made = shownTimers(12);
    QList<OvMediaDisplayWidget *> before;
    for (OvMediaItemBase *item : made)
        before.append(tile(item));
    // Every second item, then all again: the same tiles, at their cells.
    grid.setGroup(media, [&](OvMediaItemBase *item) { return made.indexOf(item) % 2 == 0; });
    settle();
    EXPECT_EQ(grid.placedCount(), 6);
    EXPECT_EQ(cellOf(tile(made[4])), qMakePair(0, 2));
    EXPECT_EQ(cellOf(tile(made[1])), qMakePair(-1, -1));
    EXPECT_FALSE(tile(made[1])->isVisible());
    grid.setGroup(media, {});
    settle();
    EXPECT_EQ(grid.placedCount(), 12);
    for (int i = 0; i < made.size(); ++i) {
        EXPECT_EQ(tile(made[i]), before[i]) << "reused, not made again";
        EXPECT_EQ(cellOf(tile(made[i])), qMakePair(i / 3, i % 3));
    }
}

TEST_F(GridTest, ATileFarDownShowsWhatItWasTold)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), true);
    grid.resize(500, 130);
    QList<OvPrePlanMediaItem *> made = cues(30);
    grid.setGroup(scene, {});
    settle();
    auto *far = static_cast<OvMediaPlayerWidget *>(tile(made.last()));
    EXPECT_FALSE(far->previewIfMade());
    made.last()->setCacheState(2);
    far->setCompactMode(true);
    grid.scrollArea()->verticalScrollBar()->setValue(grid.scrollArea()->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(far->bar()[OvMediaTileBar::Type].text, QStringLiteral("30"));
    ASSERT_TRUE(far->loadingMovie());
    EXPECT_EQ(far->loadingMovie()->state(), QMovie::Running);
    ASSERT_TRUE(far->previewIfMade()) << "the loading animation needs the preview's widget";
    EXPECT_TRUE(far->preview()->loadingLabel()->isVisibleTo(far));
    EXPECT_EQ(far->bar().barRect().height(), 30);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanIDShow"));
}
