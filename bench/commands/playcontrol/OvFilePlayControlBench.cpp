// Program-file play control on the real player core.
// 1. A paused numbered clip on the output stage: the time from posting a
//    play of it (at the player binding's start time two frames ahead) to the
//    first output frame read back with another number, beside the lead that
//    start time had when it was posted (goal: at most the lead plus one
//    frame). The clip runs at the output's rate (60 frames a second), so that
//    a position that moves shows in the next output frame: at 25 frames a
//    second the figure also held up to one clip frame (40 ms) of waiting
//    for the clip's next picture, which says where the pause left the clip,
//    not how fast the play came.
// 2. Two station processes on 127.0.0.1 (master and backup, "FrameSynchro"
//    on): the skew between the execution times each station gives the same
//    Add, beside one output frame (goal 0 ms).
// The stations are this program started again.
#include "commands/tests/ProgramFileStation.h"

#include "commands/ProgramFilePlayPause.h"

#include "common/BenchStats.h"

#include "media/OvVideoPlayerLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace CommandsTest;

namespace {

constexpr int rounds = 7;
// The output's frame rate.
constexpr int kClipRate = 60;
const QString stationCase = QStringLiteral("bench station");

qint64 clockNow(IVideoPlayerCOM *player)
{
    int64_t now = 0;
    player->GetClockTime(&now);
    return now;
}

qint64 framePeriod(IVideoPlayerCOM *player)
{
    int64_t two = 0, three = 0;
    player->GetNextFrameTime(2, &two);
    player->GetNextFrameTime(3, &three);
    return three - two;
}

bool measurePlayLatency(const QString &clip)
{
    ProgramFileStation::StationStage held;
    qputenv("OV_TEST_CLIP", clip.toLocal8Bit());
    if (!held.prepare())
        return false;
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Add>(
        ProgramFileStation::fileGuid, ProgramFileStation::mediaGuid, ProgramFileStation::layerGuid,
        OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight), 0, false));
    QTemporaryDir shots;
    const QString shot = shots.filePath(QStringLiteral("shot.png"));
    auto number = [&] { return frameNumber(held.stage->readBack(shot)); };
    std::vector<double> latencies, leads, reads;
    for (int round = 0; round < rounds; ++round) {
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::PlayPause>(ProgramFileStation::fileGuid, false, 0));
        // Held still: the number read twice over a few frames is the same.
        int held_number = -1;
        InvokerHelper::waitUntil(20000, [&] {
            const int first = number();
            QThread::msleep(200);
            held_number = number();
            return first >= 0 && first == held_number;
        });
        QElapsedTimer read;
        read.start();
        number();
        reads.push_back(double(read.nsecsElapsed()) / 1e6);

        // What the binding's start time gives on a station of a running
        // network (a lone station asks for "at once").
        int64_t start = 0;
        held.player->GetNextFrameTime(2, &start);
        const qint64 lead = start - clockNow(held.player);
        QElapsedTimer waited;
        waited.start();
        OvCMD::postCommand(
            std::make_shared<CmdImpl::ProgramFile::PlayPause>(ProgramFileStation::fileGuid, true, qint64(start)));
        int now = held_number;
        while (now == held_number && waited.elapsed() < 10000) {
            QCoreApplication::processEvents();
            now = number();
        }
        latencies.push_back(double(waited.nsecsElapsed()) / 1e6);
        leads.push_back(double(lead));
    }
    const double period = double(framePeriod(held.player));
    const double latency = BenchStats::median(latencies), lead = BenchStats::median(leads);
    // A change is seen at the end of the read that first shows it: up to one
    // read-back later than it reached the output.
    const double readBack = BenchStats::median(reads);
    std::printf("play posted -> first changed frame: median %.1f ms, %.1f ms less one read-back of %.1f ms | lead of "
                "the start time %.1f ms + one frame %.1f ms = %.1f ms | ratio %.2f, %.2f less the read-back (goal <= 1)\n",
                latency, latency - readBack, readBack, lead, period, lead + period,
                lead + period > 0 ? latency / (lead + period) : 0.0,
                lead + period > 0 ? (latency - readBack) / (lead + period) : 0.0);
    return true;
}

bool measureSkew(const QString &clip)
{
    QTemporaryDir homes;
    const QMap<QString, QString> env{{QStringLiteral("OV_TEST_CLIP"), clip}};
    const QByteArray secret = QByteArrayLiteral("file-play-control-bench");
    StationProcess master(stationCase, homes.filePath("master"), QStringLiteral("master"),
                          ProgramFileStation::masterRole, secret, 0, env);
    if (master.port() == 0)
        return false;
    StationProcess backup(stationCase, homes.filePath("backup"), QStringLiteral("backup"),
                          ProgramFileStation::backupRole, secret, master.port(), env);
    if (!backup.waitFor(QStringLiteral("joined"), 60000))
        return false;
    master.send("peers");
    if (!master.waitFor(QStringLiteral("peers 1")))
        return false;
    std::vector<double> skews;
    for (int round = 0; round < rounds; ++round) {
        const QString guid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f2000000%1}").arg(round);
        master.send(QStringLiteral("add ") + guid);
        if (!master.waitFor(QStringLiteral("added ") + guid, 60000)
            || !backup.waitFor(QStringLiteral("Program file ") + guid, 60000))
            return false;
        const qint64 there = backup.valueAfter(QStringLiteral("Program file ") + guid).section(' ', 2, 2).toLongLong();
        const qint64 here = master.valueAfter(QStringLiteral("Program file ") + guid).section(' ', 2, 2).toLongLong();
        skews.push_back(double(qAbs(here - there)));
    }
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    const double period = player ? double(framePeriod(player)) : 40.0;
    const double skew = BenchStats::median(skews);
    std::printf("Add on 2 stations: execution time skew median %.1f ms, worst %.1f ms | one output frame %.1f ms | "
                "ratio %.2f (goal 0)\n",
                skew, *std::max_element(skews.begin(), skews.end()), period, period > 0 ? skew / period : 0.0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        return ProgramFileStation::run();
    InvokerHelper::initOnLoad();
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    if (!MediaTest::makeNumberedClip(clip, 250, kClipWidth, kClipHeight, kClipRate, kBits)) {
        std::fprintf(stderr, "no clip made (ffmpeg)\n");
        return 1;
    }
    std::printf("median of %d rounds (ratio: ours / anchor)\n", rounds);
    if (!measurePlayLatency(clip)) {
        std::fprintf(stderr, "no stage on the player core\n");
        return 1;
    }
    if (!measureSkew(clip)) {
        std::fprintf(stderr, "the two stations did not come together\n");
        return 1;
    }
    return 0;
}
