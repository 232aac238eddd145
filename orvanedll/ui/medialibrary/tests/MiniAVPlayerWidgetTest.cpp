// The tile's preview: where pictures go, what it paints for each state and
// over a pre-plan, and its libmpv player driven through the tile's controls
// (seeks to the frame, back to the start, the end of the media, mute, sound
// without picture, a file the player cannot open).
#include "MediaTileTestSupport.h"

#include "ui/mainwindow/OvPlayProgressBar.h"

#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QLabel>
#include <QPainter>

using namespace MediaTileTest;

namespace MiniAVPlayerWidgetTest {

struct PlacementCase
{
    QSize picture, preview;
    QRect expected;
};

class Placement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, CentresSmallPicturesShrinksTheSixtyIconAndStretchesTheRest)
{
    const PlacementCase c = GetParam();
    EXPECT_EQ(MiniAVPlayerWidget::pictureRect(c.picture, c.preview), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, Placement,
    ::testing::Values(PlacementCase{{60, 60}, {50, 40}, QRect(2, -2, 45, 45)},
                      PlacementCase{{60, 60}, {100, 80}, QRect(20, 10, 60, 60)},
                      PlacementCase{{200, 120}, {160, 90}, QRect(0, 0, 160, 90)},
                      PlacementCase{{160, 90}, {160, 120}, QRect(0, 0, 160, 120)},
                      PlacementCase{{61, 61}, {50, 50}, QRect(0, 0, 50, 50)},
                      PlacementCase{{31, 20}, {100, 81}, QRect(34, 30, 31, 20)}));

struct PreviewTest : TileTest
{
    QImage shot(QWidget *widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(PreviewTest, AReadyItemShowsItsThumbnailOnItsTypeColourAndAnOpeningItemSaysLoading)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    item->setInitState(IS_Ready);
    QPixmap thumbnail(60, 60);
    thumbnail.fill(QColor(255, 0, 255));
    item->setThumbnail(thumbnail, false);
    MiniAVPlayerWidget preview(nullptr);
    preview.resize(100, 80);
    preview.setMediaItem(item);
    QImage image = shot(&preview);
    EXPECT_EQ(item->initState(), IS_Ready);
    EXPECT_EQ(QColor(image.pixel(2, 2)), item->typeColor());
    EXPECT_EQ(item->thumbnail().size(), QSize(60, 60));
    EXPECT_EQ(QColor(item->thumbnail().toImage().pixel(30, 30)), QColor(255, 0, 255));
    EXPECT_EQ(QColor(image.pixel(50, 40)), QColor(255, 0, 255));
    EXPECT_EQ(QColor(image.pixel(19, 40)), item->typeColor()) << "drawn at its own size, centred";
    EXPECT_EQ(QColor(image.pixel(79, 40)), QColor(255, 0, 255));
    EXPECT_EQ(QColor(image.pixel(80, 40)), item->typeColor());

    preview.resize(50, 40);
    image = shot(&preview);
    EXPECT_EQ(QColor(image.pixel(2, 20)), QColor(255, 0, 255)) << "the 45 x 45 copy starts at x 2";
    EXPECT_EQ(QColor(image.pixel(48, 20)), item->typeColor());
    EXPECT_EQ(item->thumbnail().size(), QSize(60, 60)) << "the item's picture keeps its size";

    item->setInitState(IS_Initialising);
    preview.resize(300, 120);
    image = shot(&preview);
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::black));
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += QColor(image.pixel(x, y)).lightness() > 200;
    EXPECT_GT(white, 50) << "the loading text";
    EXPECT_EQ(QColor(image.pixel(150, 60)).rgb() == QColor(255, 0, 255).rgb(), false) << "no thumbnail";
}

TEST_F(PreviewTest, AFailedItemShowsTheDamagedPictureAtItsSizeWhateverPaintedBefore)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    item->setInitState(IS_Failed);
    const QPixmap damaged(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_sunhuaiwenjian.png"));
    ASSERT_FALSE(damaged.isNull());
    MiniAVPlayerWidget small(nullptr), large(nullptr);
    small.resize(40, 30);
    small.setMediaItem(item);
    shot(&small);
    large.resize(damaged.width() + 40, damaged.height() + 40);
    large.setMediaItem(item);
    const QImage image = shot(&large);
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::black));
    QImage alone(damaged.size(), QImage::Format_RGB32);
    alone.fill(Qt::black);
    QPainter(&alone).drawPixmap(0, 0, damaged);
    EXPECT_EQ(image.copy(20, 20, damaged.width(), damaged.height()), alone) << "the shared picture keeps its size";
}

TEST_F(PreviewTest, APrePlanShowsItsStageShortcutEndModeAndSoundMarks)
{
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    item->setShortcut(QStringLiteral("F5"));
    manager.setRealPrePlan(item);
    MiniAVPlayerWidget preview(nullptr);
    preview.resize(185, 120);
    preview.setMediaItem(item);
    const QImage image = shot(&preview);
    const QImage output = QImage(QStringLiteral(":/mediaitem/Resources/mediaItem/iconPrePlanOutput.png"));
    ASSERT_FALSE(output.isNull());
    // The top-right corner holds the output mark (zh_cn by default).
    const QColor corner(image.pixel(185 - output.width() / 2, 3));
    EXPECT_GT(corner.red(), 150);
    EXPECT_LT(corner.blue(), 120);
    const QImage key(QStringLiteral(":/mediaitem/Resources/mediaItem/btn_kuaijiejian_dis_nor_hover_press.png"));
    EXPECT_NE(QColor(image.pixel(2, 120 - key.height() + 3)), item->typeColor()) << "the shortcut key picture";
    EXPECT_EQ(item->endModeMark(), 4);
    EXPECT_NE(QColor(image.pixel(8, 8)), item->typeColor()) << "the loop mark";
    EXPECT_TRUE(item->isAudioDisabled());
    EXPECT_NE(QColor(image.pixel(8, 28)), item->typeColor()) << "the sound-off mark";
    manager.setRealPrePlan(nullptr);
    manager.setPreeditPrePlan(item);
    const QImage edit = shot(&preview);
    EXPECT_GT(QColor(edit.pixel(185 - output.width() / 2, 3)).blue(), 150) << "the pre-edit mark";
}

struct PlayerTest : TileTest
{
    OvMediaPlayerWidget *videoTile()
    {
        const QString clip = shortClip();
        EXPECT_FALSE(clip.isEmpty());
        OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video, clip);
        item->setInitState(IS_Ready);
        return tileFor(item);
    }
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 15000); }
};

TEST_F(PlayerTest, NoPlayerAndNoNativeWindowUntilAControlNeedsOne)
{
    OvMediaPlayerWidget *tile = videoTile();
    EXPECT_FALSE(tile->previewIfMade()) << "a tile only looked at draws its preview itself";
    EXPECT_EQ(tile->preview()->player(), nullptr);
    EXPECT_FALSE(tile->preview()->testAttribute(Qt::WA_NativeWindow));
    EXPECT_EQ(tile->bar().position, 0);
    tile->onProgressSeeked(1000);
    ASSERT_TRUE(tile->preview()->player());
    EXPECT_TRUE(tile->preview()->testAttribute(Qt::WA_NativeWindow));
    EXPECT_TRUE(tile->preview()->renderer()) << "a video gets a video widget";
}

TEST_F(PlayerTest, ASeekShowsTheFrameOfThatTimePausedAndPastTheEndTheLastOne)
{
    OvMediaPlayerWidget *tile = videoTile();
    // A click on the drawn progress bar where 1.24 s lies.
    const qint64 duration = tile->bar().duration;
    ASSERT_GT(duration, 2000);
    const QRect bar = tile->partRect(QStringLiteral("progressbar"));
    ASSERT_FALSE(bar.isEmpty());
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier,
                      QPoint(bar.x() + int(bar.width() * 1240 / duration), bar.center().y()));
    const qint64 target = tile->bar().position;
    EXPECT_NEAR(target, 1240, duration / bar.width() + 1);
    OvMpvPlayer *player = tile->preview()->player();
    ASSERT_TRUE(player);
    QSignalSpy seeks(player, &OvMpvPlayer::seekFinished);
    ASSERT_TRUE(waitFor([&] { return seeks.count() == 1; }));
    EXPECT_NEAR(seeks.first().first().toLongLong(), target, 40) << "exact, not the key frame at 1000";
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PausedState; }));
    OvTest::turnEventsFor(200);
    EXPECT_NEAR(player->position(), target, 40) << "it stays paused there";

    tile->onProgressSeeked(60000);
    ASSERT_TRUE(waitFor([&] { return seeks.count() == 2; }));
    EXPECT_GT(player->position(), player->duration() - 80) << "past the end seeks to the duration less 1 ms";
    EXPECT_FALSE(tile->isPreviewPlaying());
}

TEST_F(PlayerTest, StopReturnsToTheStartAndFreezesTheBarWhilePlayingGoesOn)
{
    OvMediaPlayerWidget *tile = videoTile();
    tile->onBtnClicked_Play();
    OvMpvPlayer *player = tile->preview()->player();
    ASSERT_TRUE(player);
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PlayingState && player->position() > 300; }));
    EXPECT_TRUE(tile->progressTimer()->isActive());
    ASSERT_TRUE(waitFor([&] { return tile->bar().position > 300; })) << "the bar follows the player";
    QSignalSpy seeks(player, &OvMpvPlayer::seekFinished);
    const qint64 before = player->position();
    tile->onBtnClicked_Stop();
    EXPECT_FALSE(tile->progressTimer()->isActive());
    EXPECT_EQ(tile->bar().position, 0);
    ASSERT_TRUE(waitFor([&] { return !seeks.isEmpty(); }));
    // Where the seek landed, read as its event came in. The clip plays on
    // meanwhile, and a loaded machine may hand the event over late, so the
    // landing is compared with where playing stood, not with a fixed time.
    EXPECT_LT(seeks.first().first().toLongLong(), before) << "back towards the start";
    EXPECT_EQ(player->state(), OvMpvPlayer::PlayingState) << "playing goes on from the start";
}

TEST_F(PlayerTest, AtTheEndTheLastFrameStaysAndMuteFlipsEachClick)
{
    OvMediaPlayerWidget *tile = videoTile();
    tile->onProgressSeeked(2800);
    OvMpvPlayer *player = tile->preview()->player();
    ASSERT_TRUE(player);
    QSignalSpy ended(player, &OvMpvPlayer::mediaEnded);
    ASSERT_TRUE(waitFor([&] { return player->isLoaded() && !player->isOpening(); }));
    player->play();
    ASSERT_TRUE(waitFor([&] { return ended.count() == 1; }));
    EXPECT_TRUE(player->isLoaded()) << "the file stays open on its last frame";
    EXPECT_TRUE(tile->preview()->renderer());

    EXPECT_TRUE(tile->mutesNext());
    tile->onBtnClicked_Mute();
    EXPECT_TRUE(player->isMuted());
    EXPECT_FALSE(tile->mutesNext());
    tile->onBtnClicked_Mute();
    EXPECT_FALSE(player->isMuted());
}

TEST_F(PlayerTest, AnAudioItemPlaysWithoutVideoWidgetAndKeepsPaintingItsThumbnail)
{
    const QString clip = shortClip();
    ASSERT_FALSE(clip.isEmpty());
    OvMediaItemBase *item = mediaFile(QStringLiteral("sound"), MT_Audio, clip);
    item->setInitState(IS_Ready);
    OvMediaPlayerWidget *tile = tileFor(item);
    tile->onProgressSeeked(500);
    ASSERT_TRUE(tile->preview()->player());
    EXPECT_FALSE(tile->preview()->renderer());
    QPixmap thumbnail(20, 20);
    thumbnail.fill(QColor(0, 255, 0));
    item->setThumbnail(thumbnail, false);
    const QImage image = tile->preview()->grab().toImage();
    const QPoint middle(tile->preview()->width() / 2, tile->preview()->height() / 2);
    EXPECT_EQ(QColor(image.pixel(middle)), QColor(0, 255, 0));
}

TEST_F(PlayerTest, AFileThePlayerCannotOpenDropsTheVideoWidgetPaintsTheDamagedPictureAndIsLogged)
{
    const QString broken = file(QStringLiteral("broken.mp4"), 8192);
    OvMediaItemBase *item = mediaFile(QStringLiteral("broken"), MT_Video, broken);
    item->setInitState(IS_Ready);
    OvMediaPlayerWidget *tile = tileFor(item);
    OvTest::LogCapture log;
    tile->onProgressSeeked(500);
    ASSERT_TRUE(tile->preview()->player());
    ASSERT_TRUE(waitFor([&] { return tile->preview()->openFailed(); }));
    EXPECT_FALSE(tile->preview()->renderer());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("The preview cannot open")).isEmpty());
    const QImage image = tile->preview()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::black)) << "the damaged-file painting";
}

} // namespace MiniAVPlayerWidgetTest
