// AddFile's trip from one station to another over a loopback socket: typed
// constructor -> argument pack -> stream bytes -> socket -> pack -> command
// factory -> redo on the real media library, which makes the items (their
// probing is off: no player core is loaded, so an item's initialisation
// reads no file). One path and a thousand paths per command; every trip adds
// new paths, so items are made, not found. The paths name no file (their
// items stop at "missing"), except in the last case, where they are empty
// files made before the timing, as an operator imports files that exist:
// their items are also fingerprinted on the pool's threads. The anchor sends the same packs'
// contents as a bare QDataStream round trip over the same socket in the same
// run. Prints commands (and files) per second, the 99th percentile of one
// trip and our figure over the anchor's, by the wall clock and by the main
// thread's CPU time (steadier while other work shares the machine).
#include "common/BenchCommandTrip.h"
#include "common/BenchStats.h"

#include "commands/MediaAddFile.h"

#include "command/OvCommandFactory.h"
#include "invoker/InvokerHelper.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using BenchCommandTrip::Loopback;
constexpr int Rounds = 3;
const QString mediaId = QStringLiteral("{B0000000-0000-0000-0000-000000000001}");

using BenchCommandTrip::Figures;
using BenchCommandTrip::measure;

QByteArray frameOf(int type, const std::function<void(QDataStream &)> &body)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << qint32(0) << qint32(type);
    body(out);
    return frame;
}

class Bench
{
public:
    Bench()
    {
        m_library.createGroup(mediaId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
    }

    // What the operator chose for one trip: `paths` new files of the round
    // and trip, with their new GUIDs. Made before the timing starts, as the
    // anchor's packs are.
    struct Choice
    {
        QStringList files;
        QStringList ids;
    };
    Choice choose(int paths, int round, int trip, bool existing) const
    {
        Choice choice;
        const QString folder = (existing ? m_media.path() : QStringLiteral("/bench/media"))
            + QStringLiteral("/r%1/t%2/").arg(round).arg(trip);
        if (existing)
            QDir().mkpath(folder);
        for (int i = 0; i < paths; ++i) {
            choice.files.append(folder + QStringLiteral("clip%1.mp4").arg(i));
            if (existing)
                QFile(choice.files.last()).open(QIODevice::WriteOnly);
            choice.ids.append(createGuid());
        }
        return choice;
    }
    static std::shared_ptr<CmdImpl::Media::AddFile> make(const Choice &choice)
    {
        return std::make_shared<CmdImpl::Media::AddFile>(mediaId, choice.files, choice.ids, -1);
    }

    void ours(const Choice &choice)
    {
        const int paths = choice.files.size();
        const OvCMD::CommandPtr sent = make(choice);
        int type = 0;
        const OvDataPack pack = BenchCommandTrip::receivedCommand(
            m_loopback.trip(BenchCommandTrip::commandFrame(sent->type(), sent->packForPeers())), &type);
        const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(type, pack);
        if (!rebuilt)
            std::abort();
        // As the receiving station runs it: from a proven peer.
        rebuilt->setFromPeer(true);
        rebuilt->setReceived(true);
        rebuilt->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.1"), 2, true});
        if (!rebuilt->canExecute())
            std::abort();
        rebuilt->redo();
        if (std::any_cast<QList<OvMediaItemBase *>>(rebuilt->getResult()).size() != paths)
            std::abort();
    }

    void bare(const OvDataPack &pack, int type)
    {
        const QByteArray received = m_loopback.trip(
            frameOf(type, [&pack](QDataStream &out) { BenchCommandTrip::writePlain(out, pack); }));
        QDataStream in(received);
        in.setVersion(QDataStream::Qt_5_12);
        qint32 kind = 0, got = 0;
        in >> kind >> got;
        if (BenchCommandTrip::readPlain(in) == 0)
            std::abort();
    }

    // The items of a round leave before the next round starts.
    void emptyLibrary()
    {
        InvokerHelper::waitUntil(20000, [this] { return !m_library.initialisationsPending(); });
        m_library.clear();
        m_library.createGroup(mediaId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
    }

    void compare(const char *name, int paths, int trips, bool existing = false)
    {
        std::vector<double> oursRate, oursP99, bareRate, bareP99, oursCpu, bareCpu;
        for (int round = 0; round < Rounds; ++round) {
            std::vector<OvDataPack> packs;
            std::vector<Choice> choices;
            for (int trip = 0; trip < trips; ++trip) {
                choices.push_back(choose(paths, round, trip, existing));
                packs.push_back(make(choices.back())->args().clone());
            }
            const Figures anchor = measure(trips, [&](int trip) { bare(packs[size_t(trip)], CmdImpl::Media::AddFile::typeId); });
            const Figures own = measure(trips, [&](int trip) { ours(choices[size_t(trip)]); });
            emptyLibrary();
            bareRate.push_back(anchor.perSecond);
            bareP99.push_back(anchor.p99Us);
            oursRate.push_back(own.perSecond);
            oursP99.push_back(own.p99Us);
            oursCpu.push_back(own.perCpuSecond);
            bareCpu.push_back(anchor.perCpuSecond);
        }
        const double rate = BenchStats::median(oursRate), anchorRate = BenchStats::median(bareRate);
        const double p99 = BenchStats::median(oursP99), anchorP99 = BenchStats::median(bareP99);
        std::printf("%-18s ours %8.0f cmd/s (%9.0f files/s) p99 %9.1f us | bare QDataStream %8.0f /s p99 %9.1f us | "
                    "time ratio %.2f, p99 ratio %.2f\n",
                    name, rate, rate * paths, p99, anchorRate, anchorP99, anchorRate / rate, p99 / anchorP99);
        const double cpu = BenchStats::median(oursCpu), anchorCpu = BenchStats::median(bareCpu);
        std::printf("%-18s main-thread CPU: ours %8.0f cmd/s | bare QDataStream %8.0f /s | CPU time ratio %.2f\n", name,
                    cpu, anchorCpu, anchorCpu / cpu);
    }

    bool ready() const { return m_loopback.ready(); }

private:
    QTemporaryDir m_media;
    OvMediaLibraryManager m_library;
    Loopback m_loopback;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir settingsRoot;
    OvConfiger::setDefaultRegRoot(settingsRoot.path());
    QGuiApplication app(argc, argv);
    // The application's own log rules: developer lines stay off.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    InvokerHelper::initOnLoad();
    Bench bench;
    if (!bench.ready()) {
        std::fprintf(stderr, "no loopback connection\n");
        return 1;
    }
    // One case alone when named ("1" or "1000"), for a profiler.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::printf("median of %d rounds (ratios: ours / anchor, goal <= 2)\n", Rounds);
    if (only.isEmpty() || only == QLatin1String("1"))
        bench.compare("AddFile(1 path)", 1, 2000);
    if (only.isEmpty() || only == QLatin1String("1000"))
        bench.compare("AddFile(1000 paths)", 1000, 10);
    if (only.isEmpty() || only == QLatin1String("files"))
        bench.compare("AddFile(1000 files)", 1000, 10, true);
    return 0;
}
