// What the tile does with the mouse and the bus: presses and releases for
// the grid's selection, a double click that plays a media item in the
// program editor or opens a pre-plan, the grid's Enter message, the
// pre-plan play button on hover, and the name line that scrolls while a
// pre-plan is in use.
#include "MediaTileTestSupport.h"

#include "ui/medialibrary/OvMediaPlayerWidgetUi.h"

#include "msgbus/OvDataEvent.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QMouseEvent>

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.ids.size() == 1; }, 2000));
    EXPECT_EQ(bus.ids, QList<int>{OvMediaPlayerWidget::MediaDoubleClicked});
}

TEST_F(TileTest, APrePlanOpensOnDoubleClickOnTheGridsEnterAndFromItsPlayButton)
{
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    OvMediaPlayerWidget *tile = tileFor(item);
    OvBusRecorder bus({OvMediaDisplayWidget::CurrentPrePlan});
    QTest::mouseDClick(tile->preview(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.pointers.size() == 1; }, 2000)) << "the pre-plan page is told";
    EXPECT_EQ(bus.pointers[0], static_cast<void *>(item));

    OvMediaPlayerWidget *other = tileFor(prePlan(QStringLiteral("other")));
    OvMsgEngine::instance()->sendPointer(OvMediaPlayerWidget::OpenCurrentTile, static_cast<void *>(tile), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.pointers.size() == 2; }, 2000));
    QTest::qWait(50);
    ASSERT_EQ(bus.pointers.size(), 2) << "only the tile the message names opens";
    EXPECT_EQ(bus.pointers[1], static_cast<void *>(item));
    (void)other;

    view.show();
    tile->show();
    EXPECT_FALSE(tile->prePlanPlayButton()->isVisible());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(tile, &enter);
    EXPECT_TRUE(tile->prePlanPlayButton()->isVisible());
    QSignalSpy presses(tile, &OvMediaPlayerWidget::itemMousePresseSignal);
    tile->prePlanPlayButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.pointers.size() == 3; }, 2000));
    EXPECT_EQ(presses.count(), 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &leave);
    EXPECT_FALSE(tile->prePlanPlayButton()->isVisible());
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
    clock->form().btnEdit->click();
    EXPECT_EQ(answers.answered(), 1) << "the clock's editor (or its notice) opened";

    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    item->setInitState(IS_Ready);
    OvMediaPlayerWidget *tile = tileFor(item);
    view.select({tile});
    QSignalSpy releases(tile, &OvMediaPlayerWidget::itemMouseReleaseSignal);
    tile->form().btnDelete->click();
    EXPECT_TRUE(manager.isAlive(item)) << "the click is queued";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.isAlive(item); }, 5000));
    ASSERT_GE(releases.count(), 1);
    EXPECT_FALSE(releases.first().first().toBool());
}

} // namespace OvMediaPlayerWidgetEventsTest
