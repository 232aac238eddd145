// Opening a pre-plan on 1, 2 and 3 station processes on 127.0.0.1 with one
// station secret and the lock-step on, each with its own player core: from
// the master's facade posting the opening to the end of its switch (bus
// 1702), and the spread of the start times the stations cut at. The floor
// of the same run: the two frame intervals to the agreed frame boundary
// (read from the master's player clock) plus one measured station request round
// trip per waiting point of the opening. Then 100 opening requests in one
// second on the master of three: how many openings ran in how many
// switches, and whether the last one was the newest request. The content
// family's pre-open and push-out are replaced by stand-ins that open
// nothing and end the switch at the agreed time, so that the lock-step and
// the agreed start are what is timed. A second pass opens for real: the
// pre-open makes each station's working copy and builds its program, which
// shows a clip on the real player core, and the push-out cuts over to it.
// On one station the real pass also times the post to the new program's
// agreed start, and to the first frame drawn with it (it begins when the
// player's frame clock reaches the start, which lies inside a frame
// period): the clip not opened ahead, the same with the clip's file dropped
// from the page cache, and the clip opened ahead by the pre-plan cacher;
// beside mpv's open to first frame of the same clip in the same run (goals:
// cached <= 2 frame intervals, uncached <= 1.0 x mpv). Each opening is
// asked for as the last one's switch ends, which is just after a frame
// began: the worst time to ask, a whole frame from the next one. The end of
// the switch (bus 1702) comes a fade of 201 ms after the start frame: a cut
// without fades still fades over 1 ms and the cut controller's margin of
// 200 ms.
// OV_BENCH_STATIONS=n runs one group; OV_BENCH_CONTENT=standin or real runs
// one pass.
#include "common/BenchMpvFirstFrame.h"
#include "common/BenchStats.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/PreplanPreOpen.h"
#include "commands/PreplanPushOut.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/tests/CoreRealStage.h"
#include "commands/tests/OpenPreplanStation.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStageItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageManager.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvMsgSignal.h"
#include "stage/OvStageExports.h"
#include "stage/OvVideoPlayerBinding.h"

#include "command/OvCommandAction.h"
#include "command/OvCommandFactory.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"
#include "support/OvTestPaths.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"
#include "network/tests/OvLockStepCoreStation.h"
#include "shell/OvRequestHandlerMap.h"
#include "shell/OvSDNetwork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using CommandsTest::say;
using CommandsTest::StationProcess;
using namespace CmdImpl::UserCommand;

namespace {

using OpenPreplanStation::masterRole;
constexpr int slaveRole = 8;
constexpr int echoRequest = 99241;
constexpr int openings = 9;
constexpr int waitingPoints = 5;  // entry, map, pause, opened, start
const QByteArray groupSecret("open-preplan-bench-secret");
const QString prePlanGuid = QStringLiteral("{7B2E1D66-3F1C-4E8B-8D2F-3C8A7F1E5B55}");

qint64 nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When this station's facade posted the opening now running (0: none).
qint64 postedUs = 0;

IVideoPlayerCOM *player()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->player() : nullptr;
}

qint64 playerClock()
{
    int64_t time = 0;
    IVideoPlayerCOM *core = player();
    return core && SUCCEEDED(core->GetClockTime(&time)) ? qint64(time) : 0;
}

// Stands in for the content family: the pre-open answers the station's
// pre-plan, the push-out ends the switch once the player clock reached the
// agreed start time (as a cut without fades does) and tells that time.
struct BenchContent : OvCMD::OvCommandAction
{
    BenchContent(int type, const OvDataPack &pack) : OvCommandAction(pack), m_type(type) {}
    void redo() override
    {
        OvContentArgReader reader(args());
        if (m_type == PreplanPreOpenId) {
            m_opened = OvSafeObject::castGet<OvPrePlanMediaItem>(reader.text());
            say(QStringLiteral("preopen %1").arg(reader.text()));
            // The switch begins, as the pre-open announces it.
            OvMsgEngine::instance()->sendMessage(PreplanSwitchBeginMessage, std::any(), false);
            return;
        }
        reader.skip();
        reader.skip();
        const qint64 start = reader.int64();
        QElapsedTimer bound;
        bound.start();
        while (playerClock() < start && bound.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1);
        say(QStringLiteral("start %1").arg(start));
        OvMsgEngine::instance()->sendMessage(PreplanSwitchEndMessage, static_cast<OvPrePlanMediaItem *>(nullptr), false);
    }
    int type() const override { return m_type; }
    std::any getResult() const override { return m_type == PreplanPreOpenId ? std::any(m_opened) : std::any(); }
    int m_type;
    OvPrePlanMediaItem *m_opened = nullptr;
};

// A 10 s test pattern clip of the stage's size, made by ffmpeg.
bool makeClip(const QString &path)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=320x180:r=25:d=10", "-c:v",
                              "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path})
           == 0;
}

bool realContent()
{
    return qEnvironmentVariable("OV_BENCH_CONTENT") == QLatin1String("real");
}

// Notes when the frame that first draws a start begins: when the player's
// frame clock reaches it. On a thread of its own, as the main thread is busy
// with the opening then.
class FirstDrawnWatch
{
public:
    ~FirstDrawnWatch() { finish(); }
    void watch(qint64 start)
    {
        finish();
        m_drawnUs.store(0);
        m_thread = std::thread([this, start] {
            const qint64 until = nowUs() + 3000000;
            int64_t frame = 0;
            while (nowUs() < until) {
                IVideoPlayerCOM *core = player();
                if (core && SUCCEEDED(core->GetFrameTime(&frame)) && frame >= start) {
                    m_drawnUs.store(nowUs());
                    return;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    // When that frame began (0: not seen).
    qint64 finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_drawnUs.load();
    }

private:
    std::thread m_thread;
    std::atomic<qint64> m_drawnUs{0};
};

FirstDrawnWatch firstDrawn;

// The real push-out, telling the start time it cuts at first, and on the
// station that posted the opening the time from the post to that start
// frame: the frame the player draws the new program in first (the opening
// waited for its files to load).
void tellRealStarts()
{
    OvCMD::unregisterCommandBuilder(PreplanPushOutId);
    OvCMD::registerCommandBuilder(PreplanPushOutId, [](const OvDataPack &pack) -> OvCMD::CommandPtr {
        OvContentArgReader reader(pack);
        reader.skip();
        reader.skip();
        const qint64 start = reader.int64();
        say(QStringLiteral("start %1").arg(start));
        if (postedUs) {
            const qint64 startUs = nowUs() + std::max<qint64>(0, start - playerClock()) * 1000;
            say(QStringLiteral("first %1").arg(startUs - postedUs));
            firstDrawn.watch(start);
        }
        return std::make_shared<CmdImpl::Preplan::PushOut>(pack);
    });
}

// The stored programs of the cue: one program whose one layer shows the
// clip on the whole stage, as a live program on the real stage packs it.
OvDataPack clipProgram(OvMediaItemBase *clip)
{
    OvProgramItem live(createGuid(), QStringLiteral("Cue"));
    OvStageItem *stage = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    if (!stage || !live.createProgCoreObj(player()))
        return OvDataPack();
    live.open(stage, true);
    auto layer = live.addLayer(createGuid(), QStringLiteral("layer"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), clip);
    record.position = OvPointRectGeometry::rectAt(0, 0, 320, 180);
    auto file = OvProgramFileKinds::makeFile(record, clip, nullptr);
    OvDataPack programs;
    if (file && live.addProgFile(layer.get(), file, true))
        programs.appendChild(live.merge({}, false));
    live.close();
    return programs;
}

int runStation()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // The stand-ins take the content family's places, so that what is timed
    // is the lock-step and the agreed start, not building programs; the
    // real pass puts the real ones back.
    QString missing;
    if (!OpenPreplanStation::prepare<BenchContent>(realContent() ? 3000 : 0, &missing)) {
        say(QStringLiteral("nocore ") + missing);
        return 0;
    }
    OvMediaLibraryManager library;
    std::shared_ptr<OvFileMediaItem> clip;
    OvDataPack stored;
    if (realContent()) {
        OvCMD::unregisterCommandBuilder(PreplanPreOpenId);
        OvCMD::registerCommandBuilder(PreplanPreOpenId, [](const OvDataPack &pack) -> OvCMD::CommandPtr {
            return std::make_shared<CmdImpl::Preplan::PreOpen>(pack);
        });
        tellRealStarts();
        // The real output on a canvas of the core, which the programs load on.
        IVideoPlayerCOM *core = player();
        OvSetStageRegistry(new OvHostStageRegistry([core](const QString &id, const QString &name) -> OvStageItem * {
            if (id == OvStageItem::realOutputGuid)
                return new CommandsTest::CoreRealStage(core, 320, 180);
            return OvCreateStage(&id, &name);
        }));
        OvProgramManager *programs = OvProgramManager::instance();
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        // The hidden group holds the working copies.
        library.makeDefaultGroups(false);
        // A library item, as the pre-plan cacher finds what it opens ahead
        // in the library.
        clip = std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), qEnvironmentVariable("OV_BENCH_CLIP"));
        OvMediaGroup *media = library.groupOfType(1);
        if (!media || !library.addItem(media, clip)
            || InvokerHelper::waitUntil(10000, [&library] { return !library.initialisationsPending(); })
            || clip->initState() != IS_Ready) {
            say(QStringLiteral("nocore the clip does not open"));
            return 0;
        }
        stored = clipProgram(clip.get());
    }
    OpenPreplanStation::addCue(library, prePlanGuid, stored);
    OvUserCallerImpl facade;
    qint64 &posted = postedUs;
    int switchesEnded = 0;
    OvMsgSignal *ended = OvMsgEngine::instance()->createSignal(PreplanSwitchEndMessage);
    QObject::connect(ended, &OvMsgSignal::trigger, [&posted, &switchesEnded] {
        ++switchesEnded;
        const qint64 drawn = firstDrawn.finish();
        if (posted && drawn && realContent())
            say(QStringLiteral("drawn %1").arg(drawn - posted));
        if (posted)
            say(QStringLiteral("ended %1").arg(nowUs() - posted));
        posted = 0;
    });
    // Every station answers the bare request the round trips are timed with.
    OvRequestHandlerMap::registerHandler(echoRequest, OvRequestHandlerMap::Senders::AnyPeer, "echo",
                                         [](const OvDataPack &) { return QVariant(); });
    return NetworkTest::runCoreLockStepStation([&](const QString &line) {
        if (line == QLatin1String("cache")) {
            // The cacher opens the cue's clip ahead, as the operator's
            // cached cues are; the opening then takes its cores.
            OvPrePlanCacher *cacher = OvPrePlanCacher::instance();
            cacher->cachePrePlan(OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid));
            InvokerHelper::waitUntil(20000, [cacher] { return !cacher->isBusy(); });
            say(QStringLiteral("cached"));
        } else if (line == QLatin1String("interval")) {
            int64_t one = 0, two = 0;
            player()->GetNextFrameTime(1, &one);
            player()->GetNextFrameTime(2, &two);
            say(QStringLiteral("interval %1").arg(qint64(two - one)));
        } else if (line == QLatin1String("open") || line == QLatin1String("open cold")) {
            if (line.endsWith(QLatin1String("cold")))
                BenchMpvFirstFrame::dropFromPageCache(qEnvironmentVariable("OV_BENCH_CLIP"));
            int64_t ahead = 0;
            player()->GetNextFrameTime(2, &ahead);
            say(QStringLiteral("lead %1").arg(qint64(ahead) - playerClock()));
            posted = nowUs();
            facade.openPreplan(prePlanGuid, CmdImpl::GlobalCtrl::RealStageGuid, 1, 0);
        } else if (line == QLatin1String("burst")) {
            // 100 requests in one second, each with its own new GUID.
            QStringList asked;
            const int switchesBefore = switchesEnded;
            QElapsedTimer took;
            took.start();
            facade.setPostObserver([&asked](const OvCMD::CommandPtr &command) {
                if (auto open = std::dynamic_pointer_cast<OpenPreplan>(command))
                    asked << open->newGuid();
            });
            // Each request on a timer of its own, 10 ms apart, as control
            // inputs' requests come: they also arrive while an opening waits
            // at its points.
            int made = 0;
            QStringList requested;
            QObject timers;
            for (int request = 0; request < 100; ++request)
                QTimer::singleShot(10 * request, &timers, [&] {
                    ++made;
                    requested << createGuid();
                    facade.openTimeCodePreplan(prePlanGuid, requested.last(), CmdImpl::GlobalCtrl::RealStageGuid, 1);
                });
            while (made < 100)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
            QElapsedTimer settle;
            settle.start();
            while ((facade.currentTask() || facade.pendingTaskCount()) && settle.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
            say(QStringLiteral("burst %1 %2 %3 %4 %5").arg(requested.size()).arg(asked.size())
                    .arg(!asked.isEmpty() && asked.last() == requested.last() ? QStringLiteral("newest") : QStringLiteral("other"))
                    .arg(switchesEnded - switchesBefore).arg(took.elapsed()));
            facade.setPostObserver({});
        } else if (line.startsWith(QLatin1String("echo "))) {
            std::vector<double> trips;
            for (int i = 0; i < 200; ++i) {
                const qint64 sent = nowUs();
                OvSDNetwork::shared()->sendRequest(QStringLiteral("127.0.0.1:") + line.mid(5), echoRequest, OvDataPack(),
                                                   false, 5000);
                trips.push_back(double(nowUs() - sent));
            }
            say(QStringLiteral("echo %1").arg(BenchStats::median(trips)));
        }
    });
}

// The value after the n-th (0 first) occurrence of the label.
QString nthAfter(StationProcess &station, const QString &label, int n)
{
    const QStringList lines = station.said().split(QLatin1Char('\n'));
    int seen = 0;
    for (const QString &line : lines)
        if (line.startsWith(label + QLatin1Char(' ')) && seen++ == n)
            return line.mid(label.size() + 1).trimmed();
    return QString();
}

// One more opening on the master, started by `line`; false when its switch
// did not end. `done` counts the master's openings so far.
bool openOnMaster(StationProcess &master, const char *line, int done)
{
    master.send(line);
    for (int turns = 0; master.count(QStringLiteral("ended ")) <= done && turns < 300; ++turns)
        master.waitFor(QStringLiteral("\u0001"), 100);
    return master.count(QStringLiteral("ended ")) > done;
}

// The real opening on one station to its first frame: the opened cue's
// clip not opened ahead (its file in the page cache, and dropped from it),
// and opened ahead by the pre-plan cacher; beside mpv's open to first frame
// of the same clip, its file in the page cache and dropped from it.
bool measureFirstFrames(StationProcess &master)
{
    constexpr int more = 5;
    std::vector<double> uncached, cold, cached, uncachedDrawn, coldDrawn, cachedDrawn;
    const auto took = [&master](const char *label, int n) {
        return nthAfter(master, QLatin1String(label), n).toDouble() / 1000.0;
    };
    for (int i = 0; i < openings; ++i) {
        uncached.push_back(took("first", i));
        uncachedDrawn.push_back(took("drawn", i));
    }
    int done = openings;
    for (int i = 0; i < more; ++i, ++done) {
        if (!openOnMaster(master, "open cold", done))
            return false;
        cold.push_back(took("first", done));
        coldDrawn.push_back(took("drawn", done));
    }
    for (int i = 0; i < more; ++i, ++done) {
        master.send("cache");
        if (!master.waitFor(QStringLiteral("cached"), 30000) || !openOnMaster(master, "open", done))
            return false;
        cached.push_back(took("first", done));
        cachedDrawn.push_back(took("drawn", done));
    }
    master.send("interval");
    master.waitFor(QStringLiteral("interval "), 5000);
    const double interval = master.valueAfter(QStringLiteral("interval")).toDouble();
    const QString clip = qEnvironmentVariable("OV_BENCH_CLIP");
    const BenchMpvFirstFrame::Figure warm = BenchMpvFirstFrame::median(clip, false, more);
    const BenchMpvFirstFrame::Figure dropped = BenchMpvFirstFrame::median(clip, true, more);
    using BenchStats::median;
    std::printf("real  1 station : post to its first frame: cached %.1f ms (%.1f frame intervals of %.1f ms, goal <= 2) "
                "| uncached %.1f ms, clip dropped from the page cache %.1f ms\n",
                median(cached), interval > 0 ? median(cached) / interval : 0.0, interval, median(uncached), median(cold));
    std::printf("real  1 station : post to the first frame drawn with it: cached %.1f ms (%.1f frame intervals) "
                "| uncached %.1f ms, clip dropped from the page cache %.1f ms\n",
                median(cachedDrawn), interval > 0 ? median(cachedDrawn) / interval : 0.0, median(uncachedDrawn),
                median(coldDrawn));
    if (!warm.ok || !dropped.ok) {
        std::printf("  mpv gave no first frame: no anchor\n");
        return true;
    }
    std::printf("  anchor mpv, open to first frame (its own log): %.1f ms, dropped from the page cache %.1f ms "
                "(process start to exit %.1f / %.1f ms)\n",
                warm.openToFrameMs, dropped.openToFrameMs, warm.processMs, dropped.processMs);
    std::printf("  ratio uncached / mpv %.2f, dropped / mpv dropped %.2f (goal <= 1); against mpv's process %.2f, %.2f\n",
                median(uncached) / warm.openToFrameMs, median(cold) / dropped.openToFrameMs,
                median(uncached) / warm.processMs, median(cold) / dropped.processMs);
    std::printf("  ratio to the first frame drawn: uncached / mpv %.2f, dropped / mpv dropped %.2f (goal <= 1)\n",
                median(uncachedDrawn) / warm.openToFrameMs, median(coldDrawn) / dropped.openToFrameMs);
    return true;
}

bool measureGroup(int stations)
{
    QTemporaryDir homes;
    const QString self = QStringLiteral("OpenPreplanBench.Station");
    // Every station on its own station core, the master relating with its
    // slaves on its own.
    const NetworkTest::CoreGroupEnvironment environment = NetworkTest::coreGroupEnvironment(stations - 1);
    StationProcess master(self, homes.filePath("master"), QStringLiteral("master"), masterRole, groupSecret, 0,
                          environment.master);
    if (master.waitFor(QStringLiteral("nocore"), 3000)) {
        // A station without its core measures nothing: stop, and say so.
        std::fprintf(stderr, "no player core: %s\n", qPrintable(master.valueAfter(QStringLiteral("nocore"))));
        std::exit(1);
    }
    const quint16 port = master.port();
    std::vector<std::unique_ptr<StationProcess>> slaves;
    for (int i = 1; i < stations; ++i)
        slaves.push_back(std::make_unique<StationProcess>(self, homes.filePath(environment.slaveNames.at(i - 1)),
                                                          environment.slaveNames.at(i - 1), slaveRole, groupSecret,
                                                          port, environment.slaves.at(i - 1)));
    for (auto &slave : slaves)
        if (!slave->waitFor(QStringLiteral("joined"))) {
            std::fprintf(stderr, "%s\n", qPrintable(slave->said().right(3000)));
            return false;
        }
    master.send("peers");
    if (!master.waitFor(QStringLiteral("peers %1").arg(stations - 1))) {
        std::fprintf(stderr, "%s\n", qPrintable(master.said().right(3000)));
        return false;
    }
    double roundTripUs = 0;
    if (!slaves.empty()) {
        master.send("echo slave1");
        if (!master.waitFor(QStringLiteral("echo "), 60000)) {
            std::fprintf(stderr, "%s\n", qPrintable(master.said().right(3000)));
            return false;
        }
        roundTripUs = master.valueAfter(QStringLiteral("echo")).toDouble();
    }
    std::vector<double> latencies, leads, spreads;
    for (int i = 0; i < openings; ++i) {
        master.send("open");
        const QString ended = QStringLiteral("ended ");
        for (int turns = 0; master.count(ended) <= i && turns < 300; ++turns)
            master.waitFor(QStringLiteral("\u0001"), 100);
        if (master.count(ended) <= i) {
            std::fprintf(stderr, "%s\n", qPrintable(master.said().right(3000)));
            return false;
        }
        latencies.push_back(nthAfter(master, QStringLiteral("ended"), i).toDouble() / 1000.0);
        leads.push_back(nthAfter(master, QStringLiteral("lead"), i).toDouble());
        qint64 low = nthAfter(master, QStringLiteral("start"), i).toLongLong(), high = low;
        for (auto &slave : slaves) {
            for (int turns = 0; slave->count(QStringLiteral("start ")) <= i && turns < 300; ++turns)
                slave->waitFor(QStringLiteral("\u0001"), 100);
            const qint64 start = nthAfter(*slave, QStringLiteral("start"), i).toLongLong();
            low = std::min(low, start);
            high = std::max(high, start);
        }
        spreads.push_back(double(high - low));
    }
    const double latency = BenchStats::median(latencies);
    const double floor = BenchStats::median(leads) + (stations > 1 ? waitingPoints * roundTripUs / 1000.0 : 0.0);
    std::printf("%s%d station%s: post to 1702 median %7.1f ms | floor (2 frames %5.1f ms + %d x round trip %6.1f us) "
                "%7.1f ms | ratio %.2f, over floor %+6.1f ms | start spread max %.0f ms\n",
                realContent() ? "real  " : "stand-in ", stations, stations > 1 ? "s" : " ", latency, BenchStats::median(leads), waitingPoints, roundTripUs,
                floor, floor > 0 ? latency / floor : 0.0, latency - floor,
                *std::max_element(spreads.begin(), spreads.end()));
    if (realContent() && stations == 1 && !measureFirstFrames(master)) {
        std::fprintf(stderr, "%s\n", qPrintable(master.said().right(3000)));
        return false;
    }

    if (stations == 3) {
        master.send("burst");
        if (!master.waitFor(QStringLiteral("burst "), 60000))
            return false;
        const QStringList burst = master.valueAfter(QStringLiteral("burst")).split(QLatin1Char(' '));
        std::printf("100 requests in 1 s on 3 stations (each on its own timer, also while openings wait at their points): %s requested, %s "
                    "openings ran in %s switches (%s), the last to run was the %s request; %s ms in all\n",
                    qPrintable(burst.value(0)), qPrintable(burst.value(1)), qPrintable(burst.value(3)),
                    burst.value(1) == burst.value(3) ? "one opening per switch" : "NOT one opening per switch",
                    burst.value(2) == QLatin1String("newest") ? "newest" : "NOT the newest", qPrintable(burst.value(4)));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The library and the stages make pictures: a GUI application, offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        return runStation();
    std::printf("Opening a pre-plan, median of %d openings per group (ratio: ours / floor)\n", openings);
    QTemporaryDir media;
    const QString clip = media.filePath(QStringLiteral("clip.mp4"));
    if (!makeClip(clip))
        std::printf("ffmpeg made no clip: the real pass is left out\n");
    qputenv("OV_BENCH_CLIP", clip.toLocal8Bit());
    const QString onlyContent = qEnvironmentVariable("OV_BENCH_CONTENT");
    const int only = qEnvironmentVariableIntValue("OV_BENCH_STATIONS");
    for (const char *content : {"standin", "real"}) {
        if (!onlyContent.isEmpty() && onlyContent != QLatin1String(content))
            continue;
        if (QLatin1String(content) == QLatin1String("real") && !QFile::exists(clip))
            continue;
        qputenv("OV_BENCH_CONTENT", content);
        std::printf("%s\n", QLatin1String(content) == QLatin1String("real")
                                 ? "Real pre-open and push-out: each station builds the clip's program on its core"
                                 : "Stand-in pre-open and push-out: the lock-step and the agreed start alone");
        for (int stations : {1, 2, 3}) {
            if (only && only != stations)
                continue;
            if (!measureGroup(stations)) {
                std::fprintf(stderr, "%d stations: the group did not come together\n", stations);
                return 1;
            }
        }
    }
    return 0;
}
