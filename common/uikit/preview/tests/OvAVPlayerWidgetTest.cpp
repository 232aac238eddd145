#include "preview/OvAVPlayerCtrlPanel.h"
#include "preview/OvAVPlayerMaskWidget.h"
#include "preview/OvAVPlayerWidget.h"
#include "preview/OvMpvPlayer.h"
#include "preview/OvMpvVideoWidget.h"

#include "support/OvQtPrinters.h"
#include "widgets/OvToolButton.h"

#include <QLabel>
#include <QProcess>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace OvUILIB;

namespace {
OvMpvPlayer::Options nullOutputs()
{
    OvMpvPlayer::Options options;
    options.videoOutput = QStringLiteral("null");
    options.audioOutput = QStringLiteral("null");
    return options;
}

// A one-second clip with picture and sound, made once per test program.
QString generatedClip()
{
    static QTemporaryDir dir;
    static const QString clip = [] {
        const QString path = dir.filePath(QStringLiteral("clip.mp4"));
        const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
            {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=d=1:s=160x120:r=25"),
             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=1"),
             QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-shortest"), path});
        return rc == 0 ? path : QString();
    }();
    return clip;
}

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clip = generatedClip();
        ASSERT_FALSE(clip.isEmpty());
        preview = std::make_unique<OvAVPlayerWidget>(nullptr, nullOutputs());
        // No GL context on the test platform: a plain video area.
        preview->setRendererFactory([] { return new QWidget; });
        preview->resize(640, 360);
        preview->show();
        preview->stopPlayback();
        ASSERT_TRUE(preview->mediaPlayer()->isValid());
    }
    bool waitFor(const std::function<bool()> &condition, int ms = 10000) { return QTest::qWaitFor(condition, ms); }

    QString clip;
    std::unique_ptr<OvAVPlayerWidget> preview;
};
}

TEST_F(PreviewTest, PlaysToTheEndShowsTheReplayPageAndReplaysFromTheStart)
{
    OvMpvPlayer *player = preview->mediaPlayer();
    QSignalSpy ended(player, &OvMpvPlayer::mediaEnded);
    preview->play(clip);
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PlayingState; }));
    // The length is a property of its own, which can arrive after playing starts.
    ASSERT_TRUE(waitFor([&] { return player->duration() > 0; }));
    EXPECT_NEAR(player->duration(), 1000, 100);
    EXPECT_FALSE(preview->maskWidget()->isVisible());
    ASSERT_TRUE(waitFor([&] { return ended.count() == 1; }));
    EXPECT_TRUE(preview->maskWidget()->isVisible());
    EXPECT_FALSE(preview->maskWidget()->isFailPage());
    EXPECT_TRUE(player->isLoaded());  // the last frame stays
    EXPECT_GE(player->position(), 900);

    preview->maskWidget()->replayButton()->click();
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PlayingState; }));
    EXPECT_LT(player->position(), 900);
    EXPECT_FALSE(preview->maskWidget()->isVisible());
    ASSERT_TRUE(waitFor([&] { return ended.count() == 2; }));
}

TEST_F(PreviewTest, MissingFileShowsTheFailurePage)
{
    QSignalSpy errors(preview->mediaPlayer(), &OvMpvPlayer::error);
    preview->play(QStringLiteral("/nonexistent/clip.mp4"));
    ASSERT_TRUE(waitFor([&] { return errors.count() == 1; }));
    EXPECT_TRUE(preview->maskWidget()->isVisible());
    EXPECT_TRUE(preview->maskWidget()->isFailPage());
}

TEST_F(PreviewTest, StopPlaybackShowsNoPageButTheStopButtonShowsTheReplayPage)
{
    OvMpvPlayer *player = preview->mediaPlayer();
    preview->play(clip);
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PlayingState; }));
    preview->stopPlayback();
    QTest::qWait(200);
    EXPECT_FALSE(preview->maskWidget()->isVisible());
    EXPECT_EQ(player->state(), OvMpvPlayer::StoppedState);

    preview->play(clip);
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PlayingState; }));
    preview->controlBar()->stopButton()->click();
    EXPECT_TRUE(preview->maskWidget()->isVisible());
    EXPECT_FALSE(preview->maskWidget()->isFailPage());
}

TEST_F(PreviewTest, PauseAndResumeFromThePlayButton)
{
    OvMpvPlayer *player = preview->mediaPlayer();
    preview->controlBar()->playButton()->click();  // no file yet: nothing
    EXPECT_EQ(player->state(), OvMpvPlayer::StoppedState);
    preview->play(clip);
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PlayingState; }));
    EXPECT_TRUE(preview->controlBar()->tickTimer()->isActive());
    preview->controlBar()->playButton()->click();
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PausedState; }));
    EXPECT_FALSE(preview->controlBar()->tickTimer()->isActive());
    EXPECT_TRUE(preview->controlBar()->playButton()->styleSheet().contains(QStringLiteral("btn_play_dis_nor_hot_pre.png")));
    preview->controlBar()->playButton()->click();
    ASSERT_TRUE(waitFor([&] { return player->state() == OvMpvPlayer::PlayingState; }));
    EXPECT_TRUE(preview->controlBar()->playButton()->styleSheet().contains(QStringLiteral("btn_pause_dis_nor_hot_pre.png")));
}

TEST_F(PreviewTest, VolumeSliderAndMuteReachThePlayer)
{
    OvMpvPlayer *player = preview->mediaPlayer();
    preview->controlBar()->volumeSlider()->setValue(37);
    EXPECT_NEAR(player->volume(), 0.37, 1e-9);
    preview->controlBar()->muteButton()->click();
    EXPECT_TRUE(player->isMuted());
}

TEST_F(PreviewTest, BarSlidesInOnPressAndOutThreeSecondsAfterRelease)
{
    const int h = preview->height(), w = preview->width();
    EXPECT_EQ(preview->controlBar()->geometry(), QRect(0, h, w, 80));  // below the visible area
    EXPECT_TRUE(preview->controlBar()->isHidden());
    QTest::mousePress(preview.get(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(preview->controlBar()->isVisible());
    EXPECT_EQ(preview->barShowAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(preview->barShowAnimation()->endValue().toRect(), QRect(0, h - 80, w, 80));
    EXPECT_TRUE(waitFor([&] { return preview->controlBar()->geometry() == QRect(0, h - 80, w, 80); }, 2000));
    QTest::mouseRelease(preview.get(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(preview->barHideTimer()->isActive());
    EXPECT_EQ(preview->barHideTimer()->interval(), 3000);
    // A press on a bar control keeps the bar up; its release restarts the 3 s.
    QTest::mousePress(preview->controlBar()->volumeSlider(), Qt::LeftButton);
    EXPECT_FALSE(preview->barHideTimer()->isActive());
    QTest::mouseRelease(preview->controlBar()->volumeSlider(), Qt::LeftButton);
    EXPECT_TRUE(preview->barHideTimer()->isActive());
    EXPECT_TRUE(waitFor([&] { return preview->controlBar()->geometry().top() >= h; }, 5000));

    // Resizing while hidden keeps the bar below the visible area.
    preview->resize(800, 500);
    EXPECT_EQ(preview->controlBar()->geometry(), QRect(0, 500, 800, 80));
    EXPECT_EQ(preview->maskWidget()->geometry(), QRect(0, 0, 800, 500));
}

TEST(OvAVPlayerCtrlPanelTest, TimeTexts)
{
    EXPECT_EQ(OvAVPlayerCtrlPanel::timeText(65000, 125000), QStringLiteral("00:01:05 / 00:01:00"));
    EXPECT_EQ(OvAVPlayerCtrlPanel::timeText(65999, 125000), QStringLiteral("00:01:05 / 00:01:00"));
    EXPECT_EQ(OvAVPlayerCtrlPanel::durationText(2 * 3600000 + 39 * 60000 + 55000), QStringLiteral("00:00:00 / 02:39:55"));
}

TEST(OvAVPlayerMaskWidgetTest, StartsOnTheFailurePageAndSwitches)
{
    OvAVPlayerMaskWidget mask;
    EXPECT_TRUE(mask.isFailPage());
    mask.setFailPage(false);
    EXPECT_FALSE(mask.isFailPage());
    QSignalSpy back(&mask, &OvAVPlayerMaskWidget::backSignal);
    QSignalSpy replay(&mask, &OvAVPlayerMaskWidget::replaySignal);
    mask.backButton()->click();
    mask.failBackButton()->click();
    mask.replayButton()->click();
    EXPECT_EQ(back.count(), 2);
    EXPECT_EQ(replay.count(), 1);
}

TEST(OvAVPlayerWidgetBackTest, DefaultBackHidesAndStops)
{
    OvAVPlayerWidget preview(nullptr, nullOutputs());
    preview.setRendererFactory([] { return new QWidget; });
    preview.show();
    preview.stopPlayback();
    preview.maskWidget()->failBackButton()->click();
    EXPECT_FALSE(preview.isVisible());
    int custom = 0;
    preview.setBackHandler([&] { ++custom; });
    preview.controlBar()->backButton()->click();
    EXPECT_EQ(custom, 1);
}

TEST(OvAVPlayerWidgetVideoAreaTest, DefaultVideoAreaIsTheMpvVideoWidget)
{
    const QString clip = generatedClip();
    ASSERT_FALSE(clip.isEmpty());
    OvAVPlayerWidget preview(nullptr, nullOutputs());
    preview.resize(320, 240);
    preview.show();
    preview.stopPlayback();
    ASSERT_NE(preview.videoArea(), nullptr);
    EXPECT_TRUE(preview.videoArea()->inherits("OvMpvVideoWidget"));
    QWidget *first = preview.videoArea();
    QSignalSpy ended(preview.mediaPlayer(), &OvMpvPlayer::mediaEnded);
    preview.play(clip);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 10000));
    preview.stopPlayback();
    EXPECT_NE(preview.videoArea(), first);  // a fresh video area for the next file
}

// With mpv's "libmpv" output a file opened before the video area has its
// render context finds no output and fails: the widget keeps the file until
// the area reports the context made, and a stop drops it.
TEST(OvAVPlayerWidgetVideoAreaTest, AFileWaitsForTheRenderContextOfItsVideoArea)
{
    const QString clip = generatedClip();
    ASSERT_FALSE(clip.isEmpty());
    OvMpvPlayer::Options options = nullOutputs();
    options.videoOutput = QStringLiteral("libmpv");
    OvAVPlayerWidget preview(nullptr, options);
    preview.stopPlayback();
    auto *area = qobject_cast<OvMpvVideoWidget *>(preview.videoArea());
    ASSERT_NE(area, nullptr);
    ASSERT_FALSE(area->hasRenderContext());
    preview.play(clip);
    EXPECT_TRUE(preview.mediaPlayer()->file().isEmpty());
    emit area->renderContextReady();
    EXPECT_EQ(preview.mediaPlayer()->file(), clip);

    preview.stopPlayback();
    const QString other = clip + QStringLiteral(".missing.mp4");
    preview.play(other);
    preview.stopPlayback();
    emit qobject_cast<OvMpvVideoWidget *>(preview.videoArea())->renderContextReady();
    EXPECT_NE(preview.mediaPlayer()->file(), other);
}
