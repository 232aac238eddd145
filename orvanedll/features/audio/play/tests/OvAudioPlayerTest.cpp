// The background-audio player over a core that plays nothing and a clock
// the test moves by one tick at a time.
#include "features/audio/play/OvAudioPlayer.h"
#include "features/audio/play/tests/AudioPlayTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace AudioPlayerTest {

using AudioPlayTest::FakeCore;

class AudioPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        tenSeconds = dir.filePath(QStringLiteral("ten.wav"));
        core.state.durations.insert(tenSeconds, 10000);
        core.state.durations.insert(dir.filePath(QStringLiteral("long.wav")), 10100);
    }
    // One tick after the clock moved by one tick.
    void tick()
    {
        core.state.clock += OvAudioPlayer::tickInterval;
        player.tick();
    }
    QStringList signalLog()
    {
        return log;
    }
    void recordSignals()
    {
        QObject::connect(&player, &OvAudioPlayer::stateChanged, [this](OvAudioPlayer::State s) { log << QStringLiteral("state %1").arg(s); });
        QObject::connect(&player, &OvAudioPlayer::mediaStatusChanged,
                         [this](OvAudioPlayer::MediaStatus s) { log << QStringLiteral("status %1").arg(s); });
        QObject::connect(&player, &OvAudioPlayer::error, [this](OvAudioPlayer::Error e) { log << QStringLiteral("error %1").arg(e); });
    }

    FakeCore core;
    QTemporaryDir dir;
    QString tenSeconds;
    OvAudioPlayer player;
    QStringList log;
};

TEST_F(AudioPlayer, AFileEndsOnTheTickAfterItsPositionReachedTheDuration)
{
    struct Case
    {
        const char *file;
        qint64 lastPosition;
    };
    for (const Case &c : {Case{"ten.wav", 10000}, Case{"long.wav", 10100}}) {
        OvAudioPlayer fresh;
        QSignalSpy ends(&fresh, &OvAudioPlayer::mediaStatusChanged);
        fresh.setMedia(QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(c.file))));
        ASSERT_EQ(fresh.mediaStatus(), OvAudioPlayer::LoadedMedia);
        fresh.play();
        ends.clear();
        for (int n = 1; n <= 50; ++n) {
            core.state.clock += OvAudioPlayer::tickInterval;
            fresh.tick();
            ASSERT_EQ(fresh.position(), qMin<qint64>(200 * n, 10000)) << c.file << " tick " << n;
            ASSERT_EQ(fresh.state(), OvAudioPlayer::PlayingState) << c.file << " tick " << n;
        }
        core.state.clock += OvAudioPlayer::tickInterval;
        fresh.tick();
        EXPECT_EQ(fresh.state(), OvAudioPlayer::NoState) << c.file;
        EXPECT_EQ(fresh.position(), c.lastPosition) << c.file;
        ASSERT_EQ(ends.count(), 1) << c.file;
        EXPECT_EQ(ends.at(0).at(0).value<OvAudioPlayer::MediaStatus>(), OvAudioPlayer::EndOfMedia);
    }
}

TEST_F(AudioPlayer, PlayOnAnInvalidMediumReportsPlayingStoppedErrorAndInvalidInThatOrder)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    recordSignals();
    QSignalSpy errors(&player, &OvAudioPlayer::error);
    player.setMedia(QUrl::fromLocalFile(dir.filePath(QStringLiteral("absent.wav"))));
    EXPECT_EQ(player.mediaStatus(), OvAudioPlayer::InvalidMedia);
    EXPECT_EQ(log, QStringList{QStringLiteral("error 1")}) << "no status signal at the failed open";
    log.clear();
    player.play();
    EXPECT_EQ(log, (QStringList{QStringLiteral("state 1"), QStringLiteral("state 0"), QStringLiteral("error 1"),
                                QStringLiteral("status 8")}));
    EXPECT_EQ(player.state(), OvAudioPlayer::StoppedState);
}

TEST_F(AudioPlayer, AnEmptyUrlIsInvalidAndKeepsTheCore)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    core.state.calls.clear();
    player.setMedia(QUrl());
    EXPECT_EQ(player.mediaStatus(), OvAudioPlayer::InvalidMedia);
    EXPECT_FALSE(player.isSeekable());
    EXPECT_TRUE(player.hasCore());
    EXPECT_TRUE(core.state.calls.isEmpty()) << core.state.calls.join(QLatin1Char(',')).toStdString();
}

TEST_F(AudioPlayer, TheOpenPathAgainRewindsWithoutReopening)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    player.play();
    for (int n = 0; n < 10; ++n)
        tick();
    ASSERT_EQ(player.position(), 2000);
    core.state.calls.clear();
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    EXPECT_EQ(core.state.opened, 1);
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.mediaStatus(), OvAudioPlayer::LoadedMedia);
    EXPECT_TRUE(core.state.calls.contains(QStringLiteral("Seek 0")));
    EXPECT_FALSE(core.state.calls.join(QLatin1Char(',')).contains(QStringLiteral("Open")));
}

TEST_F(AudioPlayer, ANewMediumOpensAudioOnlyInTheGivenRectangle)
{
    player.setVideoRect(-100, -100, 100, 100);
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    EXPECT_EQ(core.state.calls.mid(0, 3), (QStringList{QStringLiteral("EnableStream 010"),
                                                       QStringLiteral("SetVideoPostion -100 -100 100 100"),
                                                       QStringLiteral("Open %1 0").arg(tenSeconds)}));
    EXPECT_EQ(player.duration(), 10000);
    EXPECT_EQ(player.metaData(QStringLiteral("Duration")).toLongLong(), 10000);
    EXPECT_EQ(player.metaData(QStringLiteral("Title")).toString(), QStringLiteral("ten"));
    EXPECT_FALSE(player.metaData(QStringLiteral("Other")).isValid());
}

TEST_F(AudioPlayer, StopRewindsWhilePlayingAndKeepsTheEndAfterTheEnd)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    player.play();
    tick();
    tick();
    player.stop();
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.state(), OvAudioPlayer::StoppedState);
    player.play();
    for (int n = 0; n < 51; ++n)
        tick();
    ASSERT_EQ(player.mediaStatus(), OvAudioPlayer::EndOfMedia);
    player.stop();
    EXPECT_EQ(player.position(), 10000);
    EXPECT_EQ(player.state(), OvAudioPlayer::StoppedState);
    player.play();
    EXPECT_EQ(player.position(), 0) << "play after the end starts again";
    EXPECT_EQ(player.state(), OvAudioPlayer::PlayingState);
}

TEST_F(AudioPlayer, SeekingWhileStoppedPausesWithoutAStateSignal)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    player.play();
    player.stop();
    QSignalSpy states(&player, &OvAudioPlayer::stateChanged);
    QSignalSpy positions(&player, &OvAudioPlayer::positionChanged);
    player.setPosition(5000);
    EXPECT_EQ(player.state(), OvAudioPlayer::PausedState);
    EXPECT_EQ(states.count(), 0);
    ASSERT_EQ(positions.count(), 1);
    EXPECT_EQ(positions.at(0).at(0).toLongLong(), 5000);
}

TEST_F(AudioPlayer, VolumeWhileMutedIsHeardAndMutingSilencesItAgain)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    player.setMuted(true);
    EXPECT_EQ(AudioPlayTest::FakeBasePlayer::last->volume, 0);
    player.setVolume(40);
    EXPECT_EQ(AudioPlayTest::FakeBasePlayer::last->volume, 40);
    EXPECT_TRUE(player.isMuted());
    player.setMuted(true);
    EXPECT_EQ(AudioPlayTest::FakeBasePlayer::last->volume, 0);
    player.setMuted(false);
    EXPECT_EQ(AudioPlayTest::FakeBasePlayer::last->volume, 40);
}

TEST_F(AudioPlayer, VolumeAndMuteBeforeTheFirstMediumChangeNothing)
{
    QSignalSpy volumes(&player, &OvAudioPlayer::volumeChanged);
    QSignalSpy mutes(&player, &OvAudioPlayer::mutedChanged);
    player.setVolume(30);
    player.setMuted(true);
    EXPECT_EQ(player.volume(), 100);
    EXPECT_FALSE(player.isMuted());
    EXPECT_EQ(volumes.count() + mutes.count(), 0);
}

// The core keeps the event queue moving inside Open: a new medium or a
// reset asked for meanwhile waits for the open, so the core is never
// released under it.
TEST_F(AudioPlayer, AMediumOrResetAskedForDuringAnOpenWaitsForIt)
{
    const QString other = dir.filePath(QStringLiteral("long.wav"));
    core.state.duringOpen = [this, other] { player.setMedia(QUrl::fromLocalFile(other)); };
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    EXPECT_EQ(player.mediaPath(), other);
    EXPECT_EQ(player.duration(), 10100);
    EXPECT_EQ(core.state.alive, 1);
    const QStringList calls = core.state.calls;
    EXPECT_LT(calls.indexOf(QStringLiteral("Open %1 0").arg(tenSeconds)), calls.indexOf(QStringLiteral("Close")));

    core.state.duringOpen = [this] { player.reset(); };
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    EXPECT_FALSE(player.hasCore());
    EXPECT_EQ(player.mediaStatus(), OvAudioPlayer::UnknownMediaStatus);
    EXPECT_EQ(core.state.alive, 0);
}

// A busy main thread delays ticks: the position follows the clock, not the
// number of ticks, and a core that stalled (its position behind by more
// than a second) wins.
TEST_F(AudioPlayer, ThePositionFollowsTheClockNotTheTickCount)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    player.play();
    core.state.clock += 1300;
    player.tick();
    EXPECT_EQ(player.position(), 1300);
    core.state.clock += 7500;
    player.tick();
    EXPECT_EQ(player.position(), 8800);
    core.state.clock += 1300;
    player.tick();
    EXPECT_EQ(player.position(), 10000) << "never past the end";
    player.tick();
    EXPECT_EQ(player.mediaStatus(), OvAudioPlayer::EndOfMedia);
}

TEST_F(AudioPlayer, TheRealTimerEndsAFileOnTime)
{
    OvAudioPlayerCore::setClock(nullptr);
    const QString shortFile = dir.filePath(QStringLiteral("short.wav"));
    core.state.durations.insert(shortFile, 500);
    player.setMedia(QUrl::fromLocalFile(shortFile));
    QSignalSpy ends(&player, &OvAudioPlayer::mediaStatusChanged);
    player.play();
    ends.clear();
    EXPECT_TRUE(ends.wait(3000));
    EXPECT_EQ(player.position(), 500);
}

TEST_F(AudioPlayer, ReadMediaInfoGivesTheNameWithoutItsLastSuffixAndMinusOneWhenUnread)
{
    qint64 duration = 0;
    QString name;
    EXPECT_TRUE(OvAudioPlayer::readMediaInfo(tenSeconds, duration, name));
    EXPECT_EQ(duration, 10000);
    EXPECT_EQ(name, QStringLiteral("ten"));
    EXPECT_FALSE(OvAudioPlayer::readMediaInfo(dir.filePath(QStringLiteral("a.b.mp3")), duration, name));
    EXPECT_EQ(duration, -1);
    EXPECT_EQ(name, QStringLiteral("a.b"));
}

TEST_F(AudioPlayer, ResetReturnsEveryFieldWithoutSignals)
{
    player.setMedia(QUrl::fromLocalFile(tenSeconds));
    player.setVolume(20);
    player.play();
    tick();
    QSignalSpy states(&player, &OvAudioPlayer::stateChanged);
    player.reset();
    EXPECT_EQ(states.count(), 0);
    EXPECT_FALSE(player.hasCore());
    EXPECT_EQ(player.volume(), 100);
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.duration(), 0);
    EXPECT_EQ(player.state(), OvAudioPlayer::NoState);
    EXPECT_EQ(core.state.alive, 0);
}

} // namespace AudioPlayerTest
