// Program-file commands across two station processes on 127.0.0.1, each
// with the real player core and "FrameSynchro" on: a clip with burnt-in
// frame numbers added on the master onto a playing output program starts
// on both stations from one execution time agreed at the Add's lock-step
// point, and both show the same frame number at the same moment; a thousand
// seeks of one file posted on the master while its main thread is busy run
// once there and reach the other station once; a group seek pauses, seeks
// and resumes both real cores at the moments agreed at its points, so both
// play on from the sought frame together; a replacement of a file, one at a
// time or as a batch, made on the master leaves the backup's program with
// the new file under the master's GUID, playing or paused as the old one
// stood, through the file play command that follows the replacement.
#include "CoreProgramFixture.h"

#include "ProgramFileStation.h"

#include "commands/ProgramFileBatchReplaceBegin.h"
#include "commands/ProgramFileReplaceEnd.h"

#include "command/OvCommandManager.h"
#include "support/OvQtPrinters.h"
#include "support/OvTestPaths.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <climits>

using namespace CommandsTest;

namespace {

using namespace ProgramFileStation;

const QString stationCase = QStringLiteral("ProgramFileStations.DISABLED_Station");

struct StationPair
{
    StationPair()
    {
        clip = homes.filePath(QStringLiteral("numbered.mp4"));
        made = MediaTest::makeNumberedClip(clip, ProgramFileStation::clipFrames, kClipWidth, kClipHeight, 25, kBits);
        // Each on its own station core, the master relating with its backup
        // on its own.
        NetworkTest::CoreGroupEnvironment group =
            NetworkTest::coreGroupEnvironment(QStringList{QStringLiteral("slave")});
        group.master.insert(QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("4:slave"));
        for (QMap<QString, QString> *env : {&group.master, &group.slaves[0]})
            env->insert(QStringLiteral("OV_TEST_CLIP"), clip);
        master = std::make_unique<StationProcess>(stationCase, homes.filePath("master"), QStringLiteral("master"),
                                                  masterRole, secret(), 0, group.master);
        if (master->port() == 0)
            return;
        slave = std::make_unique<StationProcess>(stationCase, homes.filePath("slave"), QStringLiteral("slave"),
                                                 backupRole, secret(), master->port(), group.slaves.at(0));
    }
    static QByteArray secret() { return QByteArrayLiteral("program-file-stations"); }
    bool ready()
    {
        if (!made || !slave || !slave->waitFor(QStringLiteral("joined"), 60000))
            return false;
        master->send("peers");
        return master->waitFor(QStringLiteral("peers 1")) && master->said().contains(QStringLiteral("stage ready"))
               && slave->said().contains(QStringLiteral("stage ready"));
    }
    // The master's Add of the clip has run there and reached the slave.
    bool addedOnBoth()
    {
        master->send("add");
        return master->waitFor(QStringLiteral("added"), 60000) && slave->waitFor(QStringLiteral(" plays at "), 60000);
    }
    QString all() { return (QStringLiteral("master:\n") + master->said() + "\nslave:\n" + slave->said()).right(8000); }

    QTemporaryDir homes;
    QString clip;
    bool made = false;
    std::unique_ptr<StationProcess> master;
    std::unique_ptr<StationProcess> slave;
};

constexpr int framePeriodMs = 40;   // the clip's 25 frames a second

QString executionTime(StationProcess &station)
{
    const QString said = station.said();
    const int at = said.indexOf(QStringLiteral(" plays at "));
    return at < 0 ? QString() : said.mid(at + 10, said.indexOf(QLatin1Char('\n'), at) - at - 10).trimmed();
}

// Whether the station told the arrival of each command type, in this
// order, after `from` characters of what it said.
bool arrivedInOrder(StationProcess &station, const QList<int> &types, int from = 0)
{
    int at = from;
    for (int type : types) {
        const QString line = QStringLiteral("received %1").arg(type);
        QElapsedTimer waited;
        waited.start();
        while (station.said().indexOf(line, at) < 0 && waited.elapsed() < 30000)
            station.waitFor(QStringLiteral("(nothing says this)"), 100);
        at = station.said().indexOf(line, at);
        if (at < 0)
            return false;
        at += line.size();
    }
    return true;
}

} // namespace

TEST(ProgramFileStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(ProgramFileStation::run(), 0);
}

TEST(ProgramFileStations, AnAddOnAPlayingOutputStartsOnBothStationsAtOneTimeAndTheFramesAgree)
{
    StationPair pair;
    ASSERT_TRUE(pair.ready()) << pair.all().toStdString();
    ASSERT_TRUE(pair.addedOnBoth()) << pair.all().toStdString();
    const QString masterTime = executionTime(*pair.master);
    ASSERT_FALSE(masterTime.isEmpty()) << pair.all().toStdString();
    EXPECT_NE(masterTime, QStringLiteral("0"));
    EXPECT_EQ(executionTime(*pair.slave), masterTime) << "one execution time on both stations";
    EXPECT_EQ(pair.master->count(QStringLiteral("Time out!")), 0) << pair.all().toStdString();
    // Both stations reached the Add's point at 118, then at 159.
    const QString point = QStringLiteral("\"?redo@Add@ProgramFile@CmdImpl@@UEAAXXZ\" %1");
    for (StationProcess *station : {pair.master.get(), pair.slave.get()}) {
        const int placed = station->said().indexOf(point.arg(118));
        const int met = station->said().indexOf(point.arg(159));
        EXPECT_GE(placed, 0) << pair.all().toStdString();
        EXPECT_GT(met, placed) << pair.all().toStdString();
    }

    // Let both start, then read both outputs over the same moments.
    const SampledStarts starts = sampleBoth(*pair.master, *pair.slave, framePeriodMs);
    ASSERT_TRUE(starts.sampled) << pair.all().toStdString();
    const qint64 masterStart = starts.first;
    const qint64 backupStart = starts.second;
    ASSERT_GE(starts.firstReads, 20) << pair.all().toStdString();
    ASSERT_GE(starts.secondReads, 20) << pair.all().toStdString();
    // Both show the same frame at the same moment: within one frame.
    EXPECT_LE(ProgramFileStation::startGap(masterStart, backupStart, framePeriodMs), framePeriodMs)
        << "the master's clip started at " << masterStart << ", the backup's at " << backupStart;
}

TEST(ProgramFileStations, AThousandSeeksPostedWhileTheMasterIsBusyRunAndReachTheBackupOnce)
{
    StationPair pair;
    ASSERT_TRUE(pair.ready()) << pair.all().toStdString();
    ASSERT_TRUE(pair.addedOnBoth()) << pair.all().toStdString();
    pair.master->send("seeks");
    ASSERT_TRUE(pair.master->waitFor(QStringLiteral("posted"), 60000));
    // Asked until the seek has run there; each answer carries its question.
    // The file plays on from the newest position (4,000 ms; it stood near
    // the start before).
    auto ranNewest = [](const QString &answer, int received) {
        const QStringList parts = answer.split(QLatin1Char(' '));
        return parts.size() == 3 && parts[0].toInt() == received && parts[2].toLongLong() >= 4 * seekCount;
    };
    // A station's position follows its core a little later than the seek,
    // so each is asked until it tells the newest one or the wait ends.
    const auto askUntilNewest = [&](StationProcess &station, int received) {
        QString answer;
        QElapsedTimer waited;
        waited.start();
        for (int ask = 1; !ranNewest(answer, received) && waited.elapsed() < 30000; ++ask) {
            station.send(QStringLiteral("count %1").arg(ask));
            station.waitFor(QStringLiteral("seeks#%1 ").arg(ask), 5000);
            answer = station.valueAfter(QStringLiteral("seeks#%1").arg(ask));
            if (!ranNewest(answer, received))
                QThread::msleep(200);
        }
        return ranNewest(answer, received);
    };
    EXPECT_TRUE(askUntilNewest(*pair.slave, 1)) << "the backup ran one seek to the newest position\n"
                                                << pair.all().toStdString();
    EXPECT_TRUE(askUntilNewest(*pair.master, 0)) << "the master ran the newest seek and received none\n"
                                                 << pair.all().toStdString();
    // No second seek arrives later.
    QThread::msleep(1000);
    pair.slave->send("count last");
    ASSERT_TRUE(pair.slave->waitFor(QStringLiteral("seeks#last "), 5000));
    EXPECT_TRUE(pair.slave->valueAfter(QStringLiteral("seeks#last")).startsWith(QStringLiteral("1 ")))
        << pair.all().toStdString();
}

TEST(ProgramFileStations, AGroupSeekPausesSeeksAndResumesBothRealCoresAtOneMoment)
{
    StationPair pair;
    ASSERT_TRUE(pair.ready()) << pair.all().toStdString();
    ASSERT_TRUE(pair.addedOnBoth()) << pair.all().toStdString();
    QThread::msleep(600);

    // Four seconds in: frame 100 of the numbered clip.
    constexpr int position = 4000;
    pair.master->send(QStringLiteral("groupseek %1").arg(position));
    ASSERT_TRUE(pair.master->waitFor(QStringLiteral("groupsought "), 60000)) << pair.all().toStdString();
    EXPECT_EQ(pair.master->valueAfter(QStringLiteral("groupsought")), QStringLiteral("1"))
        << "the master's core reported the seek done";
    // Both stations met at every point of the group seek, in order.
    const QString point = QStringLiteral("\"?redo@GroupSeek@Program@CmdImpl@@UEAAXXZ\" %1");
    ASSERT_TRUE(pair.slave->waitFor(point.arg(412), 60000)) << pair.all().toStdString();
    for (StationProcess *station : {pair.master.get(), pair.slave.get()}) {
        int previous = -1;
        for (int progress : {387, 396, 412}) {
            const int at = station->said().indexOf(point.arg(progress));
            EXPECT_GT(at, previous) << progress << "\n" << pair.all().toStdString();
            previous = at;
        }
    }
    EXPECT_EQ(pair.master->count(QStringLiteral("Time out!")), 0) << pair.all().toStdString();
    EXPECT_EQ(pair.slave->count(QStringLiteral("Time out!")), 0) << pair.all().toStdString();

    // After the resume both show the same frame at the same moment, from the
    // sought position on.
    QThread::msleep(300);
    const int masterBefore = pair.master->said().size();
    const int slaveBefore = pair.slave->said().size();
    pair.master->send("sample");
    pair.slave->send("sample");
    ASSERT_TRUE(pair.master->waitFor(QStringLiteral("sampled"), 60000));
    ASSERT_TRUE(pair.slave->waitFor(QStringLiteral("sampled"), 60000));
    int masterReads = 0, slaveReads = 0, masterLowest = 0, slaveLowest = 0;
    const qint64 masterStart = ProgramFileStation::startOf(*pair.master, framePeriodMs, &masterReads, masterBefore, &masterLowest);
    const qint64 slaveStart = ProgramFileStation::startOf(*pair.slave, framePeriodMs, &slaveReads, slaveBefore, &slaveLowest);
    ASSERT_GE(masterReads, 20) << pair.all().toStdString();
    ASSERT_GE(slaveReads, 20) << pair.all().toStdString();
    const int soughtFrame = position / framePeriodMs;
    EXPECT_GE(masterLowest, soughtFrame) << "the master plays on from the sought position";
    EXPECT_GE(slaveLowest, soughtFrame) << "the backup plays on from the sought position";
    // The first frame read comes when the station gets to its sampling,
    // which on a loaded machine can be seconds after the resume: the bound
    // only says that the file did not jump on past the sought position.
    EXPECT_LT(masterLowest, soughtFrame + 125);
    EXPECT_LT(slaveLowest, soughtFrame + 125);
    EXPECT_LE(ProgramFileStation::startGap(masterStart, slaveStart, framePeriodMs), framePeriodMs)
        << "after the resume the master's clip runs from " << masterStart << ", the backup's from " << slaveStart;
}

TEST(ProgramFileStations, AReplacementStartedOnTheMasterPlaysOnTheBackup)
{
    StationPair pair;
    ASSERT_TRUE(pair.ready()) << pair.all().toStdString();
    ASSERT_TRUE(pair.addedOnBoth()) << pair.all().toStdString();
    pair.master->send("replace");
    ASSERT_TRUE(pair.master->waitFor(QStringLiteral("replaced "), 60000)) << pair.all().toStdString();
    EXPECT_TRUE(pair.master->said().contains(QStringLiteral("replaced ") + ProgramFileStation::replacingGuid))
        << pair.all().toStdString();
    const QString plays = QStringLiteral("file %1 playing").arg(ProgramFileStation::replacingGuid);
    const QString oldGone = QStringLiteral("file %1 gone").arg(ProgramFileStation::fileGuid);
    // Asked again every half second (waiting on a line no station says
    // reads what the backup tells meanwhile) until it shows both.
    for (int asked = 0; asked < 60 && !(pair.slave->count(plays) && pair.slave->count(oldGone)); ++asked) {
        pair.slave->send("files");
        pair.slave->waitFor(QStringLiteral("(nothing says this)"), 500);
    }
    EXPECT_GE(pair.slave->count(plays), 1) << "the new file plays on the backup too\n" << pair.all().toStdString();
    EXPECT_GE(pair.slave->count(oldGone), 1) << pair.all().toStdString();
    // The backup made the new file, played it through the file play
    // command, and only then let the old one go, as the master did.
    EXPECT_TRUE(arrivedInOrder(*pair.slave, {CmdImpl::ProgramFile::ReplaceBegin::typeId,
                                             CmdImpl::ProgramFile::PlayPause::typeId,
                                             CmdImpl::ProgramFile::ReplaceEnd::typeId}))
        << pair.all().toStdString();
}

TEST(ProgramFileStations, ABatchReplacementOnTheMasterPlaysOrPausesTheNewFileOnTheBackupAsTheOldOneStood)
{
    // The old file playing, or paused on every station before the
    // replacement: the backup's new file takes that state from the master's
    // file play command (a new file left to itself would show either case
    // wrong).
    struct Case
    {
        const char *before;
        const char *newState;
    };
    for (const Case &tried : {Case{nullptr, "playing on output"}, Case{"pause", "paused on output"}}) {
        SCOPED_TRACE(tried.newState);
        StationPair pair;
        ASSERT_TRUE(pair.ready()) << pair.all().toStdString();
        ASSERT_TRUE(pair.addedOnBoth()) << pair.all().toStdString();
        const QString oldState = QStringLiteral("state ") + ProgramFileStation::fileGuid;
        if (tried.before) {
            pair.master->send(tried.before);
            ASSERT_TRUE(pair.master->waitFor(QStringLiteral("paused"))) << pair.all().toStdString();
            ASSERT_EQ(pair.slave->askUntil(oldState, QStringLiteral("paused on output")), QStringLiteral("paused on output"))
                << pair.all().toStdString();
        }
        const int receivedBefore = pair.slave->said().size();
        pair.master->send("batchreplace");
        ASSERT_TRUE(pair.master->waitFor(QStringLiteral("batchreplaced "), 60000)) << pair.all().toStdString();
        EXPECT_EQ(pair.master->valueAfter(QStringLiteral("batchreplaced")), QStringLiteral("1"))
            << pair.all().toStdString();

        const QString newState = QStringLiteral("state ") + ProgramFileStation::batchGuid;
        const QString expected = QString::fromLatin1(tried.newState);
        EXPECT_EQ(pair.master->askUntil(newState, expected), expected) << pair.all().toStdString();
        EXPECT_EQ(pair.slave->askUntil(newState, expected), expected)
            << "the backup's new file, under the master's GUID, on its output program\n"
            << pair.all().toStdString();
        EXPECT_EQ(pair.slave->askUntil(oldState, QStringLiteral("gone")), QStringLiteral("gone")) << pair.all().toStdString();
        EXPECT_TRUE(arrivedInOrder(*pair.slave,
                                   {CmdImpl::ProgramFile::BatchReplaceBegin::typeId, CmdImpl::ProgramFile::PlayPause::typeId,
                                    CmdImpl::ProgramFile::BatchReplaceEnd::typeId},
                                   receivedBefore))
            << pair.all().toStdString();
    }
}
