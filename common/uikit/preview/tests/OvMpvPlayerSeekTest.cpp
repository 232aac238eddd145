// Seeking the libmpv player: to the key frame before the time, or with the
// exact-seek option to the frame of the time itself, also when the seek is
// asked for while the file is still opening.
#include "preview/OvMpvPlayer.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace OvMpvPlayerSeekTest {

// Three seconds at 25 frames a second with one key frame every 50 frames.
QString sparseKeyFrameClip()
{
    static QTemporaryDir dir;
    static const QString clip = [] {
        const QString path = dir.filePath(QStringLiteral("gop.mp4"));
        const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
            {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
             QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=d=3:s=160x120:r=25"),
             QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"), QStringLiteral("50"),
             QStringLiteral("-keyint_min"), QStringLiteral("50"), QStringLiteral("-sc_threshold"), QStringLiteral("0"),
             QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
        return rc == 0 ? path : QString();
    }();
    return clip;
}

OvMpvPlayer::Options outputsOff(bool exact)
{
    OvMpvPlayer::Options options;
    options.videoOutput = QStringLiteral("null");
    options.audioOutput = QStringLiteral("null");
    options.exactSeek = exact;
    return options;
}

struct SeekCase
{
    bool exact;
    bool whileOpening;
    qint64 target;
    qint64 expected;  // where the picture lands, within one frame
};

class SeekLanding : public ::testing::TestWithParam<SeekCase>
{
};

TEST_P(SeekLanding, LandsOnTheKeyFrameOrOnTheAskedFrame)
{
    const SeekCase c = GetParam();
    const QString clip = sparseKeyFrameClip();
    ASSERT_FALSE(clip.isEmpty());
    OvMpvPlayer player(outputsOff(c.exact));
    ASSERT_TRUE(player.isValid());
    QSignalSpy seeked(&player, &OvMpvPlayer::seekFinished);
    player.setFile(clip);
    EXPECT_FALSE(player.isOpening());
    player.play();
    if (!c.whileOpening) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded() && !player.isOpening(); }, 10000));
    }
    player.pause(true);
    player.seekTo(c.target);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seeked.count() == 1; }, 10000));
    EXPECT_NEAR(seeked.first().first().toLongLong(), c.expected, 40) << "exact " << c.exact;
    EXPECT_NEAR(player.position(), c.expected, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == OvMpvPlayer::PausedState; }, 5000));
    EXPECT_EQ(seeked.count(), 1) << "one report for one seek";
}

INSTANTIATE_TEST_SUITE_P(Modes, SeekLanding,
                         ::testing::Values(SeekCase{false, false, 1500, 0}, SeekCase{true, false, 1500, 1500},
                                           SeekCase{true, true, 1500, 1500}, SeekCase{true, true, 2720, 2720},
                                           SeekCase{false, true, 2720, 2000}));

TEST(OvMpvPlayerOpenTest, AFileThatCannotBeOpenedReportsAnErrorAndEndsTheOpening)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.mp4"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x17'));
    file.close();
    OvMpvPlayer player(outputsOff(true));
    QSignalSpy errors(&player, &OvMpvPlayer::error);
    player.setFile(broken);
    player.play();
    player.pause(true);
    player.seekTo(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.count() == 1; }, 10000));
    EXPECT_FALSE(player.isOpening());
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(errors.first().first().toString().isEmpty());
}

} // namespace OvMpvPlayerSeekTest
