// What the tile does with the mouse and the bus: presses and releases for
// the grid's selection, a double click that plays a media item in the
// program editor or opens a pre-plan, the grid's Enter message, the
// pre-plan play button on hover, and the name line that scrolls while a
// pre-plan is in use.
#include "MediaTileTestSupport.h"


#include "msgbus/OvDataEvent.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

using namespace MediaTileTest;

namespace OvMediaPlayerWidgetEventsTest {

TEST_F(TileTest, PressesAndReleasesOverThePreviewTellTheGridAndGoNoFurther)
{
    OvMediaPlayerWidget *tile = tileFor(mediaFile(QStringLiteral("clip"), MT_Video));
    QSignalSpy presses(tile, &OvMediaPlayerWidget::itemMousePresseSignal);
    QSignalSpy releases(tile, &OvMediaPlayerWidget::itemMouseReleaseSignal);
    QTest::mousePress(tile->preview(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(tile->preview(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mousePress(tile->preview(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(tile->preview(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(presses.count(), 2);
    ASSERT_EQ(releases.count(), 2);
    EXPECT_TRUE(releases.at(0).first().toBool());
    EXPECT_FALSE(releases.at(1).first().toBool());
}

TEST_F(TileTest, ADoubleClickOnAMediaTileHandsTheItemToTheProgramEditor)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    OvMediaPlayerWidget *tile = tileFor(item);
    OvBusRecorder bus({OvMediaPlayerWidget::MediaDoubleClicked});
    QTest::mouseDClick(tile->preview(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.ids.size() == 1; }, 10000));
    EXPECT_EQ(bus.ids, QList<int>{OvMediaPlayerWidget::MediaDoubleClicked});
}

TEST_F(TileTest, APrePlanOpensOnDoubleClickOnTheGridsEnterAndFromItsPlayButton)
{
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    OvMediaPlayerWidget *tile = tileFor(item);
    OvBusRecorder bus({OvMediaDisplayWidget::CurrentPrePlan});
    QTest::mouseDClick(tile->preview(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.pointers.size() == 1; }, 10000)) << "the pre-plan page is told";
    EXPECT_EQ(bus.pointers[0], static_cast<void *>(item));

    OvMediaPlayerWidget *other = tileFor(prePlan(QStringLiteral("other")));
    OvMsgEngine::instance()->sendPointer(OvMediaPlayerWidget::OpenCurrentTile, static_cast<void *>(tile), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.pointers.size() == 2; }, 10000));
    OvTest::turnEventsFor(50);
    ASSERT_EQ(bus.pointers.size(), 2) << "only the tile the message names opens";
    EXPECT_EQ(bus.pointers[1], static_cast<void *>(item));
    (void)other;

    view.show();
    tile->show();
    EXPECT_FALSE(shown(tile, QStringLiteral("btnPreplanPlay")));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(tile, &enter);
    EXPECT_TRUE(shown(tile, QStringLiteral("btnPreplanPlay")));
    EXPECT_EQ(part(tile, OvMediaTileBar::PrePlanPlay).toolTip, QStringLiteral("播放预案"));
    QSignalSpy presses(tile, &OvMediaPlayerWidget::itemMousePresseSignal);
    QSignalSpy releases(tile, &OvMediaPlayerWidget::itemMouseReleaseSignal);
    clickPart(tile, QStringLiteral("btnPreplanPlay"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.pointers.size() == 3; }, 10000));
    EXPECT_EQ(presses.count(), 1) << "the button's own, not a press on the tile";
    EXPECT_EQ(releases.count(), 0) << "a button click leaves the selection alone";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &leave);
    EXPECT_FALSE(shown(tile, QStringLiteral("btnPreplanPlay")));
}

TEST_F(TileTest, TheSelectionFrameIsDrawnWhenSelected)
{
    OvMediaPlayerWidget *tile = tileFor(mediaFile(QStringLiteral("clip"), MT_Video));
    tile->setSelected(1);
    const QImage on = tile->grab().toImage();
    EXPECT_EQ(QColor(on.pixel(1, tile->height() / 2)), QColor(38, 135, 254));
    tile->setSelected(0);
    const QImage off = tile->grab().toImage();
    EXPECT_NE(QColor(off.pixel(1, tile->height() / 2)), QColor(38, 135, 254));
}

TEST_F(TileTest, TheEditButtonOpensTheEditorAndTheDeleteButtonDeletesTheSelection)
{
    OvMediaPlayerWidget *clock = tileFor(manager.addNumClock(media, QStringLiteral("clock")));
    OvDialogAutoAnswer answers;
    answers.pressKey(Qt::Key_Escape);
    clickPart(clock, QStringLiteral("btnEdit"));
    EXPECT_EQ(answers.answered(), 1) << "the clock's editor (or its notice) opened";

    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    item->setInitState(IS_Ready);
    OvMediaPlayerWidget *tile = tileFor(item);
    view.select({tile});
    QSignalSpy releases(tile, &OvMediaPlayerWidget::itemMouseReleaseSignal);
    clickPart(tile, QStringLiteral("btnDelete"));
    EXPECT_TRUE(manager.isAlive(item)) << "the click is queued";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.isAlive(item); }, 10000));
    ASSERT_GE(releases.count(), 1);
    EXPECT_FALSE(releases.first().first().toBool());
}

// The drawn parts answer the mouse as their widgets did: a button takes
// its own press and release, a release off the button clicks nothing, a
// disabled button and the labels leave the click to the tile, and every
// part shows its own tool tip and hover look.
TEST_F(TileTest, DrawnPartsTakeTheMouseAsTheirWidgetsDid)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    item->setInitState(IS_Ready);
    OvMediaPlayerWidget *tile = tileFor(item);
    view.select({tile});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy releases(tile, &OvMediaPlayerWidget::itemMouseReleaseSignal);
    QSignalSpy presses(tile, &OvMediaPlayerWidget::itemMousePresseSignal);
    const QRect remove = tile->partRect(QStringLiteral("btnDelete"));
    ASSERT_FALSE(remove.isEmpty());

    // Pressed on delete, let go beside it: nothing is deleted or selected.
    QTest::mousePress(tile, Qt::LeftButton, Qt::NoModifier, remove.center());
    QTest::mouseRelease(tile, Qt::LeftButton, Qt::NoModifier, remove.topLeft() - QPoint(8, 8));
    settle();
    EXPECT_TRUE(manager.isAlive(item));
    EXPECT_EQ(releases.count(), 0);
    EXPECT_EQ(presses.count(), 0);

    // A click on the name is a click on the tile.
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->partRect(QStringLiteral("label_filename_2")).center());
    ASSERT_EQ(releases.count(), 1);
    EXPECT_TRUE(releases.last().first().toBool());

    // While the item opens, delete is disabled: a click on it selects the
    // tile, and its tool tip tells why.
    item->setInitState(IS_Initialising);
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, remove.center());
    settle();
    EXPECT_TRUE(manager.isAlive(item));
    ASSERT_EQ(releases.count(), 2);
    EXPECT_TRUE(releases.last().first().toBool());
    QHelpEvent help(QEvent::ToolTip, remove.center(), tile->mapToGlobal(remove.center()));
    QCoreApplication::sendEvent(tile, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("素材正在加载，加载完成后才能删除"));
    const QPoint onName = tile->partRect(QStringLiteral("label_filename_2")).center();
    QHelpEvent nameHelp(QEvent::ToolTip, onName, tile->mapToGlobal(onName));
    QCoreApplication::sendEvent(tile, &nameHelp);
    EXPECT_TRUE(QToolTip::text().startsWith(item->name()));
    QToolTip::hideText();

    // The hover look: the pointer over the stop button draws its other frame.
    const QRect stop = tile->partRect(QStringLiteral("btnStop"));
    ASSERT_FALSE(stop.isEmpty());
    const QImage idle = tile->grab(stop).toImage();
    QTest::mouseMove(tile, stop.center());
    QMouseEvent over(QEvent::MouseMove, stop.center(), tile->mapToGlobal(stop.center()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(tile, &over);
    EXPECT_NE(tile->grab(stop).toImage(), idle);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &leave);
    EXPECT_EQ(tile->grab(stop).toImage(), idle);
}

} // namespace OvMediaPlayerWidgetEventsTest
