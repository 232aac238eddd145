// The thumbnail grid over groups far larger than a screen, on a real media
// library: tiles are made for the rows on screen as the wheel scrolls them
// in, their number stays bounded, and what a tile holds beyond its item
// (the selection, the focus, a pre-plan's number and shortcut) survives
// its rows leaving the screen and coming back.
#include "MediaListTestSupport.h"

#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"
#include "ui/medialibrary/OvTileGridLayout.h"

#include "support/OvBusRecorder.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include <QDir>

#include <QLabel>
#include <QMovie>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <qpa/qwindowsysteminterface.h>

using namespace MediaLibraryWidgetsTest;

namespace {

struct BigGridTest : StagedLibraryTest
{
    void SetUp() override
    {
        StagedLibraryTest::SetUp();
        grid.setTileSize(138, 112);
        // 3 columns of 114-pixel rows, 5 to 6 rows on screen.
        grid.resize(500, 600);
        grid.show();
    }
    QList<OvMediaItemBase *> timers(int count)
    {
        QList<OvMediaItemBase *> made;
        manager.beginBatch();
        for (int i = 0; i < count; ++i)
            made.append(manager.addTimer(media, QStringLiteral("t%1").arg(i), true));
        manager.endBatch();
        runPosted();
        return made;
    }
    QList<OvPrePlanMediaItem *> cues(int count)
    {
        OvMediaGroup *scene = folder(QStringLiteral("scene"), prePlans);
        QList<OvPrePlanMediaItem *> made;
        for (int i = 0; i < count; ++i)
            made.append(prePlan(QStringLiteral("cue%1").arg(i), scene));
        return made;
    }
    QScrollBar *bar() const { return grid.scrollArea()->verticalScrollBar(); }
    // Notches of the mouse wheel over the middle of the grid, through the
    // window system as a mouse gives them: to the widget under the point (a
    // tile, or the area between tiles), and from there up to the scroll area.
    void wheel(int notches)
    {
        const QPoint point(grid.width() / 2, grid.height() / 2);
        QWindowSystemInterface::handleWheelEvent(grid.windowHandle(), point, grid.mapToGlobal(point), QPoint(),
                                                 QPoint(0, -120 * notches));
        QWindowSystemInterface::flushWindowSystemEvents();
        runPosted();
    }
    // The placed items whose rows are on screen now.
    QList<OvMediaItemBase *> onScreen(const QList<OvMediaItemBase *> &placed) const
    {
        const QRect view(QPoint(0, bar()->value()), grid.scrollArea()->viewport()->size());
        QList<OvMediaItemBase *> seen;
        for (int i = 0; i < placed.size(); ++i) {
            const QRect cell = grid.mediaLayout()->cellRect(i / grid.columns(), i % grid.columns());
            if (view.intersects(cell))
                seen.append(placed[i]);
        }
        return seen;
    }
    // Every item on screen has its tile made, shown and bound to it, with
    // its name in its bar.
    void expectScreenComplete(const QList<OvMediaItemBase *> &placed)
    {
        const QList<OvMediaItemBase *> seen = onScreen(placed);
        ASSERT_FALSE(seen.isEmpty());
        for (OvMediaItemBase *item : seen) {
            auto *tile = static_cast<OvMediaPlayerWidget *>(grid.madeTileOf(item));
            ASSERT_TRUE(tile) << item->name().toStdString() << " at " << bar()->value();
            EXPECT_TRUE(tile->isVisible()) << item->name().toStdString();
            EXPECT_EQ(tile->node(), item);
            EXPECT_EQ(tile->bar()[OvMediaTileBar::Name].text, item->name());
        }
    }
    QList<OvMediaNode *> selectedNodes() const
    {
        QList<OvMediaNode *> nodes;
        for (OvMediaDisplayWidget *chosen : grid.selectedNodes())
            nodes.append(chosen->node());
        return nodes;
    }
    // Counts the tiles the product's factory makes while the test lasts.
    void countMadeTiles()
    {
        factory = OvMediaPlayContainer::tileFactory;
        OvMediaPlayContainer::tileFactory = [this](OvMediaGroup *group, OvMediaPlayContainer *view) {
            ++madeCount;
            return factory(group, view);
        };
    }
    void TearDown() override
    {
        if (factory)
            OvMediaPlayContainer::tileFactory = factory;
        StagedLibraryTest::TearDown();
    }
    OvMediaPlayContainer::TileFactory factory;
    int madeCount = 0;
    OvMediaPlayContainer grid;
};

} // namespace

TEST_F(BigGridTest, AGroupOfThousandsMakesTilesForTheScreenOnlyAndTheWheelBringsTheRest)
{
    countMadeTiles();
    const QList<OvMediaItemBase *> made = timers(3000);
    grid.setGroup(media, {});
    runPosted();
    ASSERT_EQ(grid.placedCount(), 3000);
    EXPECT_LE(grid.tiles().size(), 8 * 3) << "the rows on screen and one either side";
    // The area is as tall as the 1,000 rows, so the scroll bar reaches them.
    EXPECT_GE(grid.tileHolder()->height(), 1000 * 114);
    EXPECT_GE(bar()->maximum(), 1000 * 114 - 600);
    expectScreenComplete(made);

    int turns = 0;
    while (bar()->value() < bar()->maximum() && turns < 5000) {
        wheel(10);
        ++turns;
        EXPECT_LE(grid.tiles().size(), grid.keptTiles()) << "at " << bar()->value();
        if (turns % 25 == 0)
            expectScreenComplete(made);
    }
    ASSERT_EQ(bar()->value(), bar()->maximum());
    expectScreenComplete(made);
    auto *last = static_cast<OvMediaPlayerWidget *>(grid.madeTileOf(made.last()));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->bar()[OvMediaTileBar::Name].text, QStringLiteral("t2999"));
    EXPECT_EQ(last->geometry().topLeft(), grid.mediaLayout()->cellRect(999, 2).topLeft());
    EXPECT_FALSE(grid.madeTileOf(made.first())) << "the first rows' tiles went long ago";
    EXPECT_LE(made.size() ? madeCount : 0, grid.keptTiles() + 8 * 3 + 3) << "tiles serve again, few are made";

    // Back to the top: the first rows are made again, complete.
    while (bar()->value() > 0 && turns < 10000) {
        wheel(-25);
        ++turns;
    }
    expectScreenComplete(made);
}

TEST_F(BigGridTest, APageDownMovesTheTilesOnScreenOntoTheNextRowsAndLeavesTheSelectedOne)
{
    const QList<OvMediaItemBase *> made = timers(3000);
    grid.setGroup(media, {});
    runPosted();
    QPointer<OvMediaDisplayWidget> chosen = grid.tileOf(made[1]);
    ASSERT_TRUE(chosen);
    QTest::mouseClick(chosen, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(selectedNodes(), QList<OvMediaNode *>{made[1]});
    countMadeTiles();
    const auto expectEachShownTileAtItsCell = [&] {
        QList<QPoint> cells;
        for (OvMediaDisplayWidget *tile : grid.tiles()) {
            if (!tile->isVisible())
                continue;
            const int index = made.indexOf(static_cast<OvMediaItemBase *>(tile->node()));
            ASSERT_GE(index, 0) << "a shown tile is bound to an item of the group";
            const QRect cell = grid.mediaLayout()->cellRect(index / grid.columns(), index % grid.columns());
            EXPECT_EQ(tile->geometry().topLeft(), cell.topLeft()) << made[index]->name().toStdString();
            EXPECT_FALSE(cells.contains(cell.topLeft())) << "two tiles at one cell";
            cells.append(cell.topLeft());
        }
    };
    // A page at a time to the end, as a click in the scroll bar's groove
    // pages: every row on screen complete after each page.
    int pages = 0;
    while (bar()->value() < bar()->maximum() && pages < 1000) {
        bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        runPosted();
        ++pages;
        if (pages % 20 == 0 || bar()->value() == bar()->maximum()) {
            expectScreenComplete(made);
            expectEachShownTileAtItsCell();
        }
    }
    ASSERT_EQ(bar()->value(), bar()->maximum());
    EXPECT_GT(pages, 100);
    // Made at most: the rows of a view one or two rows taller than the
    // first, and one for the selected tile, which stays with its item.
    EXPECT_LE(madeCount, 2 * grid.columns() + 1) << "the tiles that left the screen serve the rows coming on";
    EXPECT_LE(grid.tiles().size(), grid.keptTiles());
    // The selected tile was never taken for another row.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->node(), made[1]);
    EXPECT_EQ(chosen->displayFlag(), 1);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[1]});
    // Back at the top, its own tile is where it was.
    while (bar()->value() > 0 && pages < 2000) {
        bar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        runPosted();
        ++pages;
    }
    expectScreenComplete(made);
    expectEachShownTileAtItsCell();
    EXPECT_EQ(grid.madeTileOf(made[1]), chosen.data());
}

TEST_F(BigGridTest, AFilterPlacesOnlyWhatItAcceptsAndMakesNoTileOffScreen)
{
    const QList<OvMediaItemBase *> made = timers(3000);
    grid.setGroup(media, {});
    runPosted();
    const int fullRange = bar()->maximum();
    grid.setGroup(media, [](OvMediaItemBase *item) { return item->name().endsWith(QLatin1Char('7')); });
    runPosted();
    ASSERT_EQ(grid.placedCount(), 300);
    EXPECT_LT(bar()->maximum(), fullRange / 5);
    EXPECT_LE(grid.tiles().size(), grid.keptTiles());
    QList<OvMediaItemBase *> accepted;
    for (OvMediaItemBase *item : made)
        if (item->name().endsWith(QLatin1Char('7')))
            accepted.append(item);
    expectScreenComplete(accepted);
    for (OvMediaDisplayWidget *tile : grid.tiles()) {
        const QString name = tile->mediaItem()->name();
        if (!name.endsWith(QLatin1Char('7'))) {
            EXPECT_FALSE(tile->isVisible()) << name.toStdString();
        }
    }
    // A tile asked for off screen is made at its cell, hidden.
    OvMediaDisplayWidget *far = grid.tileOf(accepted[250]);
    ASSERT_TRUE(far);
    EXPECT_FALSE(far->isVisible());
    EXPECT_EQ(far->geometry().topLeft(), grid.mediaLayout()->cellRect(250 / 3, 250 % 3).topLeft());
    EXPECT_FALSE(grid.tileOf(prePlans)) << "a node of another group gets no tile";
}

TEST_F(BigGridTest, TheSelectionAndItsMarksOutliveItsRowsLeavingTheScreen)
{
    const QList<OvMediaItemBase *> made = timers(1500);
    grid.setGroup(media, {});
    runPosted();
    QPointer<OvMediaDisplayWidget> first = grid.tileOf(made[1]);
    QPointer<OvMediaDisplayWidget> second = grid.tileOf(made[4]);
    ASSERT_TRUE(first && second);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseClick(second, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 20));
    ASSERT_EQ(selectedNodes(), (QList<OvMediaNode *>{made[1], made[4]}));

    // Far down, with many more tiles made and dropped meanwhile.
    for (int turn = 0; turn < 200 && bar()->value() < bar()->maximum(); ++turn)
        wheel(10);
    ASSERT_GT(bar()->value(), 300 * 114);
    ASSERT_TRUE(first && second) << "selected tiles are kept";
    EXPECT_EQ(first->displayFlag(), 1);
    EXPECT_EQ(second->displayFlag(), 1);

    // A Shift click down here takes in every item between, on screen or not.
    const QList<OvMediaItemBase *> seen = onScreen(made);
    ASSERT_FALSE(seen.isEmpty());
    OvMediaItemBase *end = seen.first();
    const int endIndex = made.indexOf(end);
    QTest::mouseClick(grid.madeTileOf(end), Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 20));
    const QList<OvMediaNode *> range = selectedNodes();
    ASSERT_EQ(range.size(), endIndex - 4 + 1) << "from the anchor to the clicked one";
    EXPECT_EQ(range.first(), made[4]);
    EXPECT_EQ(range.last(), end);
    for (OvMediaDisplayWidget *tile : grid.selectedNodes())
        EXPECT_EQ(tile->displayFlag(), 1);
    EXPECT_EQ(first->displayFlag(), 0) << "outside the range";

    // A plain click leaves one selected; the grid lets the others go again.
    QTest::mouseClick(grid.madeTileOf(end), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{end});
    wheel(-3);
    EXPECT_LE(grid.tiles().size(), grid.keptTiles());
    // Back up, the item selected first shows no mark.
    while (bar()->value() > 0)
        wheel(-50);
    OvMediaDisplayWidget *again = grid.madeTileOf(made[1]);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->displayFlag(), 0);
    EXPECT_TRUE(grid.madeTileOf(end)) << "the current tile stays";
}

TEST_F(BigGridTest, TheArrowsWalkIntoRowsNotMadeAndARemadeTileShowsItsNumberAndShortcut)
{
    grid.resize(500, 300);
    const QList<OvPrePlanMediaItem *> made = cues(330);
    made[0]->setShortcut(QStringLiteral("Ctrl+F9"));
    made[1]->setCacheState(3);
    made[2]->setCacheState(2);
    OvMediaGroup *scene = static_cast<OvMediaGroup *>(made[0]->parent());
    grid.setGroup(scene, {});
    runPosted();
    ASSERT_EQ(grid.columns(), 3);
    QPointer<OvMediaDisplayWidget> firstTile = grid.tileOf(made[0]);
    EXPECT_EQ(firstTile->shortCutText(), QStringLiteral("Ctrl+F9"));
    // Down the first column, one key press a row, to the last row.
    QTest::mouseClick(firstTile, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    OvBusRecorder bus({OvMediaPlayContainer::CurrentItemChanged});
    for (int row = 1; row < 110; ++row) {
        OvMediaDisplayWidget *current = grid.selectedNodes().value(0);
        ASSERT_TRUE(current);
        QTest::keyClick(current, Qt::Key_Down);
        ASSERT_EQ(selectedNodes(), QList<OvMediaNode *>{made[row * 3]}) << row;
        OvMediaDisplayWidget *now = grid.selectedNodes().value(0);
        EXPECT_TRUE(now->isVisible()) << row;
        EXPECT_TRUE(grid.scrollArea()->viewport()->rect().intersects(
            QRect(now->mapTo(grid.scrollArea()->viewport(), QPoint(0, 0)), now->size())))
            << "scrolled into view, row " << row;
        EXPECT_EQ(static_cast<OvMediaPlayerWidget *>(now)->prePlanNumber(), row * 3 + 1);
        EXPECT_LE(grid.tiles().size(), grid.keptTiles());
    }
    EXPECT_EQ(bus.pointers.last(), static_cast<void *>(static_cast<OvMediaItemBase *>(made[327])));
    QTest::keyClick(grid.selectedNodes().value(0), Qt::Key_Down);
    EXPECT_EQ(selectedNodes(), QList<OvMediaNode *>{made[327]}) << "no row below";
    // Enter on a tile that served other pre-plans on the way opens this one:
    // the tile names its own pre-plan the current one as it opens it.
    OvBusRecorder opening({OvMediaPlayContainer::StartPrePlan, OvMediaPlayContainer::CurrentItemChanged});
    QTest::keyClick(grid.selectedNodes().value(0), Qt::Key_Return);
    ASSERT_EQ(opening.ids, (QList<int>{OvMediaPlayContainer::CurrentItemChanged, OvMediaPlayContainer::StartPrePlan,
                                       OvMediaPlayContainer::CurrentItemChanged}));
    EXPECT_EQ(opening.pointers[0], static_cast<void *>(static_cast<OvMediaItemBase *>(made[327])));
    EXPECT_EQ(opening.pointers[1], static_cast<void *>(grid.madeTileOf(made[327])));
    EXPECT_TRUE(!firstTile || firstTile->node() != made[0]) << "the first tile was let go on the way down";

    // Back at the top by the wheel, the first pre-plan's new tile shows what
    // the first one did.
    for (int turn = 0; turn < 400 && bar()->value() > 0; ++turn)
        wheel(-20);
    auto *remade = static_cast<OvMediaPlayerWidget *>(grid.madeTileOf(made[0]));
    ASSERT_TRUE(remade);
    EXPECT_TRUE(remade->isVisible());
    EXPECT_EQ(remade->prePlanNumber(), 1);
    EXPECT_EQ(remade->shortCutText(), QStringLiteral("Ctrl+F9"));
    EXPECT_EQ(remade->bar()[OvMediaTileBar::Name].text, QStringLiteral("cue0"));
    // The loaded one shows its mark, the loading one its animation.
    auto *loaded = static_cast<OvMediaPlayerWidget *>(grid.madeTileOf(made[1]));
    auto *loading = static_cast<OvMediaPlayerWidget *>(grid.madeTileOf(made[2]));
    ASSERT_TRUE(loaded && loading);
    EXPECT_FALSE(loaded->bar()[OvMediaTileBar::LoadingState].picture.isNull());
    EXPECT_TRUE(loading->bar()[OvMediaTileBar::LoadingState].picture.isNull());
    ASSERT_TRUE(loading->loadingMovie());
    EXPECT_EQ(loading->loadingMovie()->state(), QMovie::Running);
    ASSERT_TRUE(loading->previewIfMade());
    EXPECT_TRUE(loading->preview()->loadingLabel()->isVisibleTo(loading));
}

TEST_F(BigGridTest, AnItemRemovedOffScreenIsDroppedWithoutATileAndTheRowsCloseUp)
{
    const QList<OvMediaItemBase *> made = timers(900);
    grid.setGroup(media, {});
    runPosted();
    ASSERT_FALSE(grid.madeTileOf(made[600]));
    // As the panel forwards the library's word that the item left its group.
    ASSERT_TRUE(manager.removeItem(made[600]));
    EXPECT_TRUE(grid.dropMediaNode(made[600])) << "the grid showed it";
    EXPECT_FALSE(grid.dropMediaNode(prePlan(QStringLiteral("elsewhere")))) << "never shown here";
    runPosted();
    EXPECT_EQ(grid.placedCount(), 899);
    OvMediaDisplayWidget *next = grid.tileOf(made[601]);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->geometry().topLeft(), grid.mediaLayout()->cellRect(200, 0).topLeft());
}

TEST_F(BigGridTest, ATileServingAnotherItemShowsOnlyThatItem)
{
    // Failed clips (red names, durations, delete buttons) between timers
    // and pre-plan-free rows: a tile that served one kind shows the next
    // item as a new tile would.
    QList<OvMediaItemBase *> made;
    manager.beginBatch();
    for (int i = 0; i < 1200; ++i) {
        if (i % 3 == 0) {
            OvMediaItemBase *clip = manager.addMediaFile(media, QStringLiteral("clip%1").arg(i), MT_Video,
                                                         QStringLiteral("/missing/clip%1.mp4").arg(i), 16);
            made.append(clip);
        } else {
            made.append(manager.addTimer(media, QStringLiteral("t%1").arg(i), true));
        }
    }
    manager.endBatch();
    settle();
    for (int i = 0; i < made.size(); i += 3)
        made[i]->setInitState(IS_Failed);
    grid.setGroup(media, {});
    runPosted();
    const auto expectTilesTrue = [&] {
        for (OvMediaItemBase *item : onScreen(made)) {
            auto *tile = static_cast<OvMediaPlayerWidget *>(grid.madeTileOf(item));
            ASSERT_TRUE(tile);
            const bool clip = item->mediaType() == MT_Video;
            EXPECT_EQ(tile->bar()[OvMediaTileBar::Name].text, item->name());
            EXPECT_EQ(tile->bar()[OvMediaTileBar::Name].colour, clip ? QColor(Qt::red) : QColor(Qt::white))
                << item->name().toStdString();
            EXPECT_EQ(tile->controlsMask() & OvMediaPlayerWidget::ProgressBit, clip ? OvMediaPlayerWidget::ProgressBit : 0)
                << item->name().toStdString();
            EXPECT_EQ(tile->displayFlag(), 0);
            EXPECT_FALSE(tile->previewIfMade()) << item->name().toStdString();
        }
    };
    expectTilesTrue();
    // Scrolled by one row at a time, each tile set free lands on an item of
    // another kind.
    countMadeTiles();
    for (int turn = 0; turn < 150; ++turn) {
        wheel(4);
        if (turn % 10 == 0)
            expectTilesTrue();
    }
    EXPECT_LE(madeCount, grid.keptTiles()) << "tiles set free serve again";
    // Looked at: the rows far down, each tile with its own item's look.
    QDir().mkpath(OvTest::buildDir() + QStringLiteral("/view-shots"));
    EXPECT_TRUE(grid.grab().save(OvTest::buildDir() + QStringLiteral("/view-shots/grid-tiles-served-again.png")));
    expectTilesTrue();
    EXPECT_LE(grid.tiles().size(), grid.keptTiles());
}

TEST_F(BigGridTest, ATileDraggedFarDownMovesItsOwnItem)
{
    const QList<OvMediaItemBase *> made = timers(900);
    grid.setGroup(media, {});
    runPosted();
    // Far enough that the tiles on screen all served earlier rows.
    for (int turn = 0; turn < 120; ++turn)
        wheel(5);
    const QList<OvMediaItemBase *> seen = onScreen(made);
    ASSERT_GE(seen.size(), 6);
    OvMediaItemBase *moving = seen[4];
    OvMediaItemBase *target = seen[1];
    QWidget *source = grid.madeTileOf(moving);
    QWidget *onto = grid.madeTileOf(target);
    ASSERT_TRUE(source && onto);
    QTest::mouseClick(source, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(selectedNodes(), QList<OvMediaNode *>{moving});
    const QPoint leftHalf = grid.mapFromGlobal(onto->mapToGlobal(QPoint(10, 30)));
    QMimeData *data = OvMediaDragFormat::write({moving}, OvMediaDragFormat::Source::Tile);
    QDragEnterEvent enter(leftHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enter);
    QDragMoveEvent move(leftHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &move);
    EXPECT_TRUE(grid.dropMarker()->isVisible());
    QDropEvent drop(leftHalf, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &drop);
    delete data;
    runPosted();
    const QList<OvMediaItemBase *> order = media->collectMediaItems({}, false);
    EXPECT_EQ(order.indexOf(moving) + 1, order.indexOf(target)) << "moved before the tile it was dropped on";
    EXPECT_EQ(order.size(), 900);
    // The grid follows: the moved item's tile sits in the target's old cell.
    const int at = order.indexOf(moving);
    OvMediaDisplayWidget *tile = grid.tileOf(moving);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->geometry().topLeft(), grid.mediaLayout()->cellRect(at / 3, at % 3).topLeft());
}

TEST_F(BigGridTest, TilesSetFreeServeAnotherGroupAtTheNewSizeAndGoWithTheProject)
{
    timers(900);
    grid.setGroup(media, {});
    runPosted();
    for (int turn = 0; turn < 150; ++turn)
        wheel(5);
    // A size step, then another group: every tile it shows has the new size
    // and shows an item of that group.
    grid.setTileSize(185, 150);
    grid.relayout();
    OvMediaGroup *other = manager.createGroup(createGuid(), QStringLiteral("other"), 1, nullptr, -1, false, true);
    QList<OvMediaItemBase *> others;
    manager.beginBatch();
    for (int i = 0; i < 300; ++i)
        others.append(manager.addTimer(other, QStringLiteral("o%1").arg(i), true));
    manager.endBatch();
    runPosted();
    grid.setGroup(other, {});
    runPosted();
    ASSERT_EQ(grid.columns(), 2);
    ASSERT_EQ(grid.placedCount(), 300);
    for (int turn = 0; turn < 40; ++turn)
        wheel(5);
    const QList<OvMediaItemBase *> seen = onScreen(others);
    ASSERT_FALSE(seen.isEmpty());
    for (OvMediaItemBase *item : seen) {
        auto *tile = static_cast<OvMediaPlayerWidget *>(grid.madeTileOf(item));
        ASSERT_TRUE(tile) << item->name().toStdString();
        EXPECT_EQ(tile->size(), QSize(185, 150));
        EXPECT_EQ(tile->bar()[OvMediaTileBar::Name].text, item->name());
    }
    for (OvMediaDisplayWidget *tile : grid.tiles())
        EXPECT_EQ(tile->node()->parent(), other) << "no tile of the first group stays";

    // The project closes: every tile leaves at once, those set free too,
    // each hidden and bound to nothing, and goes over the next turns.
    OvMsgEngine::instance()->sendSignal(OvMediaPlayContainer::ProjectClosing, false);
    // (Tiles dropped earlier go with their own deferred deletion.)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(grid.tiles().isEmpty());
    for (OvMediaPlayerWidget *tile : grid.tileHolder()->findChildren<OvMediaPlayerWidget *>()) {
        EXPECT_FALSE(tile->isVisible());
        EXPECT_EQ(tile->node(), nullptr);
    }
    EXPECT_TRUE(OvTest::turnEventsUntil(
        [&] { return grid.tileHolder()->findChildren<OvMediaPlayerWidget *>().isEmpty(); }));
    OvMsgEngine::instance()->sendSignal(OvMediaPlayContainer::ProjectOpening, false);
}
