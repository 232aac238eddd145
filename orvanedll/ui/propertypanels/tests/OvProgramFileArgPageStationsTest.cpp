// The program-file page's edits reach another station: a second process of
// this program with the real player core and the same clip placed under the
// same GUID is a backup on its own station core, related over 127.0.0.1.
// Typing X 960 and Enter on the master runs one rectangle change that both
// cores show; play count 3 with end mode stop makes both cores play the clip
// three times and stop, as their own play positions and state callbacks
// tell; the volume slider lowers the level each core measures on the sound
// card it mixes the clip into. The master runs in a child process on a
// private X display, both stations on SDL's dummy sound driver, which takes
// the mix in real time.
#include "ProgramFileStationSupport.h"

#include "ui/mainwindow/OvSlider.h"

#include "media/OvPlayerHostCallback.h"
#include "support/OvXvfbChildRun.h"

#include "interfaces/IOrvaneAudioMixer.h"
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/PlayerTypes.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace ProgramFileArgPageStationsCases {

using namespace ProgramFileArgPageTest;

const QString fileGuid = QStringLiteral("{5E1A2B3C-4D5E-4F60-8A9B-0000000000F1}");
const QString stationCase = QStringLiteral("FilePageStations.DISABLED_StationProcess");
constexpr int firstCard = 0;
constexpr int runs = 3;

// The clip's sound mixed into the first sound card of the station's core,
// as the audio mixer binds a file to its card, and the level (0 to 90) the
// core measures on what that card plays.
class CardLevel
{
public:
    explicit CardLevel(IVideoPlayerCOM *player)
    {
        if (player && SUCCEEDED(player->GetAudioMixer(&m_mixer)) && m_mixer)
            m_open = m_mixer->OutputStreamOpen(firstCard) == 0;
    }
    ~CardLevel()
    {
        if (m_open)
            m_mixer->OutputStreamClose(firstCard);
    }
    bool isOpen() const { return m_open; }
    bool bind(OvProgramFileItem *file)
    {
        static float weights[32][32] = {};
        weights[0][0] = weights[1][1] = 1.0f;
        return m_open && file->coreObj() && m_mixer->InputBindOutputStream(file->coreObj(), firstCard, weights) == 0;
    }
    // The louder channel's level, the median of samples over 400 ms.
    int level() const
    {
        QList<int> samples;
        for (int sample = 0; sample < 20; ++sample) {
            int16_t levels[2] = {0, 0};
            m_mixer->GetOutputLevels(firstCard, levels);
            samples << qMax(levels[0], levels[1]);
            QTest::qWait(20);
        }
        std::sort(samples.begin(), samples.end());
        return samples.at(samples.size() / 2);
    }

private:
    IOrvaneAudioMixer *m_mixer = nullptr;
    bool m_open = false;
};

// How the core plays the clip: its play position every 20 ms and the
// states its callbacks bring to the file.
class PlayWatch : public QObject
{
public:
    explicit PlayWatch(OvProgramFileItem *file) : m_file(file)
    {
        connect(file, &OvProgramFileItem::playStateChanged, this, [this](int state) {
            if (state == PS_LOOPED)
                ++m_loops;
            if (state == PS_PLAY_COMPLETE) {
                ++m_completes;
                m_endedAt = m_last;
            }
        });
        connect(&m_sampler, &QTimer::timeout, this, [this] {
            int64_t reported = 0;
            if (!m_file->coreObj() || FAILED(m_file->coreObj()->GetCurrentPosition(&reported)))
                return;
            const qint64 position = reported;
            m_last = position;
            m_furthest = qMax(m_furthest, position);
            // The last frame may still be shown a moment after the end.
            if (m_completes > 0 && qAbs(position - m_endedAt) > 100)
                m_movedAfterEnd = true;
        });
        m_sampler.start(20);
    }
    // "loops L complete C run R of D held H": the loops and ends the core
    // reported, how many runs of the clip's length its position went
    // through (rounded), and whether it stood still after the end.
    QString text(qint64 once) const
    {
        const qint64 through = once > 0 ? (m_furthest + once / 2) / once : 0;
        return QStringLiteral("loops %1 complete %2 runs %3 held %4")
            .arg(m_loops)
            .arg(m_completes)
            .arg(through)
            .arg(m_completes > 0 && !m_movedAfterEnd ? 1 : 0);
    }
    bool ended() const { return m_completes > 0; }

private:
    OvProgramFileItem *m_file;
    QTimer m_sampler;
    int m_loops = 0;
    int m_completes = 0;
    qint64 m_last = 0;
    qint64 m_furthest = 0;
    qint64 m_endedAt = -1;
    bool m_movedAfterEnd = false;
};

// A clip of three seconds with a tone, made by ffmpeg.
QString makeToneClip(const QString &folder)
{
    return runFfmpeg({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc=size=160x90:rate=25:duration=3"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=440:sample_rate=48000:duration=3"), QStringLiteral("-pix_fmt"),
                      QStringLiteral("yuv420p"), QStringLiteral("-shortest")},
                     QDir(folder).filePath(QStringLiteral("tone.mp4")));
}

// The backup: the clip placed on a program of the real core, its commands
// counted by type, and what its file shows, plays and sounds on request.
TEST(FilePageStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    IVideoPlayerCOM *player = startStationProcess();
    ASSERT_TRUE(player);
    ASSERT_TRUE(OvPlayerHostCallback::attach(player));
    auto backup = std::make_unique<StationClipProgram>(player, fileGuid);
    ASSERT_TRUE(backup->isMade());
    std::unique_ptr<OvProgramItem> &program = backup->program;
    std::shared_ptr<OvProgramFileItem> &file = backup->file;
    std::unique_ptr<PlayWatch> watch;
    CardLevel card(player);
    NetworkTest::CoreEnvironmentStation station(false);
    EXPECT_EQ(station.runLines([&](const QString &line) {
                  if (backup->runPlaceLine(line)) {
                  } else if (line == QLatin1String("play") && file) {
                      watch = std::make_unique<PlayWatch>(file.get());
                      const bool playing = program->play(0) == S_OK;
                      (void)QTest::qWaitFor([&] { return file->playState() == PS_PLAYING; }, 10000);
                      CommandsTest::say(QStringLiteral("playing %1 sound %2").arg(playing).arg(card.bind(file.get())));
                  } else if (line == QLatin1String("level")) {
                      CommandsTest::say(QStringLiteral("level %1").arg(card.isOpen() ? card.level() : -1));
                  } else if (line.startsWith(QLatin1String("watch ")) && watch) {
                      CommandsTest::say(QStringLiteral("watch %1").arg(watch->text(line.mid(6).toLongLong())));
                  } else if (line == QLatin1String("state") && file) {
                      const PointRect at = file->renderRectPosition();
                      const st_ProgramFileInfoStru &r = file->record();
                      CommandsTest::say(QStringLiteral("state x %1 rects %2 volume %3 count %4 end %5 mode %6 span %7")
                                            .arg(qRound(at.pt[0].x))
                                            .arg(station.received.value(510))
                                            .arg(int(r.iVolume))
                                            .arg(r.playCount)
                                            .arg(r.endMode)
                                            .arg(r.playMode)
                                            .arg(file->playDuration()));
                  }
              }),
              0);
    watch.reset();
    program->stop(0);
    backup.reset();
    OvPlayerHostCallback::detach(player);
}

struct StationsOnX11 : ArgPageTest
{
    // The backup's answer to one line: the text after "<marker> " on the
    // first such line it says after the line was sent.
    static QString ask(CommandsTest::StationProcess &backup, const QString &line, const QString &marker)
    {
        return backup.answerTo(line, marker);
    }
};

// The master: the page in a real window, the same clip on its own core.
TEST_F(StationsOnX11, DISABLED_EditsOnThePageReachTheOtherStationsCore)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    ASSERT_TRUE(OvPlayerHostCallback::attach(player));
    openOnOutputStage(*this);
    ASSERT_TRUE(program.isOutput());
    MasterAndBackup stations(stationCase, "file-page-stations-secret");
    CommandsTest::StationProcess &backup = stations.backup;
    ASSERT_TRUE(stations.joined) << backup.said().toStdString();

    const QString tonePath = makeToneClip(dir.path());
    ASSERT_FALSE(tonePath.isEmpty()) << "ffmpeg made no clip";
    OvMediaItemBase *video = manager.addMediaFile(media, QStringLiteral("tone"), MT_Video, tonePath,
                                                  QFileInfo(tonePath).size());
    settle();
    ASSERT_TRUE(video);
    OvProgramFileItem *file = placeOnBoth(*this, stations, video, fileGuid);
    ASSERT_TRUE(file && file->hasRect()) << backup.said().toStdString();
    bind(file);
    ASSERT_EQ(page->boundFile(), file);

    auto stateHas = [&backup](const QString &text) {
        for (int turn = 0; turn < 100; ++turn) {
            backup.send("state");
            QTest::qWait(50);
            if (backup.said().contains(text))
                return true;
        }
        return false;
    };
    ui().lineEdit_XAxis->setFocus();
    ui().lineEdit_XAxis->selectAll();
    QTest::keyClicks(ui().lineEdit_XAxis, QStringLiteral("960"));
    QTest::keyClick(ui().lineEdit_XAxis, Qt::Key_Return);
    EXPECT_NEAR(file->renderRectPosition().pt[0].x, 960, 0.5) << "this station's core shows the clip there";
    EXPECT_TRUE(stateHas(QStringLiteral("state x 960 rects 1 "))) << backup.said().toStdString();

    ui().cmbPlayMode->setCurrentIndex(2);
    ui().spinBox_playCount->setValue(runs);
    emit ui().spinBox_playCount->editingFinished();
    EXPECT_EQ(file->record().playCount, runs);
    EXPECT_EQ(file->record().endMode, 0) << "counted play stops at its end";
    const qint64 once = video->record()->duration;
    ASSERT_GT(once, 0);
    EXPECT_EQ(file->playDuration(), runs * once) << "the clip plays three runs, then stops";
    EXPECT_TRUE(stateHas(QStringLiteral("count 3 end 0 mode 2 span %1").arg(runs * once)))
        << backup.said().toStdString();

    // Both stations play; each core mixes the clip into its first card.
    CardLevel card(player);
    ASSERT_TRUE(card.isOpen()) << "the dummy sound driver gives a card";
    PlayWatch watch(file);
    ASSERT_EQ(program.play(0), S_OK);
    backup.send("play");
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->playState() == PS_PLAYING; }, 10000));
    ASSERT_TRUE(card.bind(file));
    ASSERT_TRUE(backup.waitFor("playing 1 sound 1")) << backup.said().toStdString();
    QTest::qWait(300);
    const int loud = card.level();
    const int loudThere = ask(backup, QStringLiteral("level"), QStringLiteral("level")).toInt();
    EXPECT_GT(loud, 50) << "the tone sounds on this card";
    EXPECT_GT(loudThere, 50) << backup.said().toStdString();

    ui().slider_volume->setValue(30);
    EXPECT_EQ(int(file->record().iVolume), 30);
    EXPECT_TRUE(stateHas(QStringLiteral("volume 30 "))) << backup.said().toStdString();
    QTest::qWait(300);
    // 30 % of the amplitude is 10.5 dB less.
    const int soft = card.level();
    const int softThere = ask(backup, QStringLiteral("level"), QStringLiteral("level")).toInt();
    EXPECT_NEAR(loud - soft, 10, 2) << loud << " then " << soft;
    EXPECT_NEAR(loudThere - softThere, 10, 2) << loudThere << " then " << softThere;

    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.ended(); }, 30000));
    QTest::qWait(600);
    const QString played = QStringLiteral("loops 2 complete 1 runs 3 held 1");
    EXPECT_EQ(watch.text(once), played) << "this station's core";
    EXPECT_EQ(ask(backup, QStringLiteral("watch %1").arg(once), QStringLiteral("watch")), played)
        << backup.said().toStdString();
    program.stop(0);
    OvPlayerHostCallback::detach(player);
}

TEST(FilePageStations, EditsOnThePageReachTheOtherStationsCore)
{
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("StationsOnX11.DISABLED_*"), 1920, 1080, extra);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

} // namespace ProgramFileArgPageStationsCases
