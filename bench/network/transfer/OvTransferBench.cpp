// Files moving from a master to a slave, two processes on 127.0.0.1 (this
// program started again), each with the station network service on the real
// station core and one station secret: one large file (4096 MiB unless
// OV_TRANSFER_BIG_MB says otherwise) and a folder of 10,000 files of 4 KiB
// (OV_TRANSFER_SMALL_COUNT), each sent as one job, timed on the master from
// sendFiles to the job's end on its bus (the receiver has checked and
// renamed everything by then). The anchor, on the same files in the same
// run: `tar | nc` into `nc | tar` (netcat-openbsd) between two other
// processes. Prints, for three rounds, the large file's MB/s of both and the
// ratio (goal >= 0.8), the small files' total and per-file milliseconds, and
// the slave's peak resident memory above what it used before the transfers
// (goal <= 8 MiB for its one channel).
#include "common/BenchStationPair.h"
#include "common/ChildPeak.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include "shell/OvSDNetwork.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>

namespace {

constexpr int rounds = 3;
constexpr int slaveRole = 8, masterRole = 2;
const QByteArray groupSecret("file-transfer-bench");

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

OvStationClient::Setup setupFor(const QString &identifier, quint16 own, quint16 peer)
{
    return OvTest::loopbackStationSetup(identifier, own, {peer}, groupSecret);
}

// The slave stores what it receives in OV_TRANSFER_STORE under the name the
// master gave it.
int runSlave()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), slaveRole);
    const QString store = qEnvironmentVariable("OV_TRANSFER_STORE");
    OvTest::StationService station(
        setupFor(QStringLiteral("transfer-slave"), quint16(qEnvironmentVariableIntValue("OV_OWN_PORT")),
                 quint16(qEnvironmentVariableIntValue("OV_PEER_PORT"))),
        [store](OvStationClient &core) {
            OvTransferPolicy policy = OvTransferPolicy::station(
                [&core](const OvRequestConnection &sender) { return core.acceptsFilesFrom(sender); });
            policy.localPath = [store](const QString &path, const OvMD5CacheEntry &) {
                return store + QLatin1Char('/') + QFileInfo(path).fileName();
            };
            core.setTransferPolicy(policy);
        });
    if (!station.start())
        return 1;
    say(QStringLiteral("ready %1").arg(station.key()));
    return QCoreApplication::exec();
}

// The ends of the jobs the master's channel reports.
class JobEnds : public QObject
{
public:
    JobEnds() { OvMsgEngine::instance()->subscribe(this, 2526); }
    ~JobEnds() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::tuple<QString, QString, bool, int>> ends;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *end = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr)
            ends.append(*end);
    }
};

bool makeLargeFile(const QString &path, qint64 mb)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 i = 0; i < mb; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

bool makeSmallFiles(const QString &folder, int count)
{
    QByteArray block(4096, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const QString sub = folder + QStringLiteral("/d%1").arg(i / 100, 3, 10, QLatin1Char('0'));
        if (i % 100 == 0 && !QDir().mkpath(sub))
            return false;
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        QFile file(sub + QStringLiteral("/f%1.bin").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size())
            return false;
    }
    return true;
}

// ms for one job of ours, or -1 when it did not end well.
qint64 sendOurs(OvSDNetwork &station, JobEnds &ends, const QString &slaveKey, const QString &path)
{
    ends.ends.clear();
    QElapsedTimer timer;
    timer.start();
    station.sendFiles(slaveKey, {path});
    const bool ended = OvTest::turnEventsUntil([&] { return !ends.ends.isEmpty(); }, 30 * 60 * 1000);
    const qint64 ms = timer.elapsed();
    return ended && std::get<2>(ends.ends.first()) ? ms : -1;
}

// ms for the anchor: tar of the path's folder entry into nc, nc into tar.
qint64 sendAnchor(const QString &path, const QString &into)
{
    QDir(into).removeRecursively();
    QDir().mkpath(into);
    const quint16 port = OvTest::freeUdpPorts(1).first();
    QProcess receiver;
    receiver.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                            QStringLiteral("nc -l 127.0.0.1 %1 | tar -C '%2' -xf -").arg(port).arg(into)});
    receiver.waitForStarted();
    QElapsedTimer timer;
    timer.start();
    QProcess sender;
    const QFileInfo info(path);
    // Tried again until the listener is up (a probe would take its one accept).
    const QString send = QStringLiteral("until tar -C '%2' -cf - '%3' | nc -N 127.0.0.1 %1; do sleep 0.01; done")
                             .arg(port)
                             .arg(info.absolutePath(), info.fileName());
    timer.restart();
    sender.start(QStringLiteral("bash"), {QStringLiteral("-c"), send});
    sender.waitForFinished(30 * 60 * 1000);
    receiver.waitForFinished(30 * 60 * 1000);
    return receiver.exitCode() == 0 && sender.exitCode() == 0 ? timer.elapsed() : -1;
}

double mbPerSecond(qint64 bytes, qint64 ms)
{
    return ms > 0 ? double(bytes) / 1048576.0 * 1000.0 / double(ms) : 0;
}

double residentMb(qint64 pid)
{
    const QString status = QString::fromLatin1(
        [&] { QFile f(QStringLiteral("/proc/%1/status").arg(pid)); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }());
    for (const QString &line : status.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("VmRSS:")))
            return line.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toDouble() / 1024.0;
    return -1;
}

int runMaster(const char *self)
{
    const qint64 bigMb = qEnvironmentVariableIsSet("OV_TRANSFER_BIG_MB") ? qEnvironmentVariableIntValue("OV_TRANSFER_BIG_MB") : 4096;
    const int smallCount =
        qEnvironmentVariableIsSet("OV_TRANSFER_SMALL_COUNT") ? qEnvironmentVariableIntValue("OV_TRANSFER_SMALL_COUNT") : 10000;
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/ov-transfer-bench-XXXXXX"));
    const QString big = work.filePath(QStringLiteral("big.bin"));
    const QString small = work.filePath(QStringLiteral("small"));
    const QString store = work.filePath(QStringLiteral("store"));
    const QString anchorStore = work.filePath(QStringLiteral("anchor"));
    QDir().mkpath(store);
    if (!makeLargeFile(big, bigMb) || !makeSmallFiles(small, smallCount)) {
        std::fprintf(stderr, "could not make the files in %s\n", qPrintable(work.path()));
        return 1;
    }

    const QList<quint16> ports = OvTest::freeUdpPorts(2);
    QTemporaryDir slaveHome;
    QProcess slave;
    slave.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment storeEnv;
    storeEnv.insert(QStringLiteral("OV_TRANSFER_STORE"), store);
    const QString slaveKey =
        BenchStationPair::startSlave(slave, self, "OV_TRANSFER_SLAVE", ports, slaveHome, storeEnv).section(QLatin1Char(' '), 1);
    if (slaveKey.isEmpty())
        return 1;
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), masterRole);
    OvTest::StationService station(setupFor(QStringLiteral("transfer-master"), ports[0], ports[1]));
    if (!station.start())
        return 1;
    if (!BenchStationPair::relate(station, slaveRole, slaveKey))
        return 1;
    OvTest::turnEventsFor(500);
    JobEnds ends;
    const double slaveBefore = residentMb(slave.processId());
    const qint64 bigBytes = QFileInfo(big).size();
    say(QStringLiteral("one file of %1 MiB and %2 files of 4 KiB, %3 rounds; anchor: tar | nc").arg(bigMb).arg(smallCount).arg(rounds));
    for (int round = 1; round <= rounds; ++round) {
        QDir(store).removeRecursively();
        QDir().mkpath(store);
        const qint64 oursBig = sendOurs(station.service(), ends, slaveKey, big);
        const double peakAfterLarge = ChildPeak::residentPeakMb(pid_t(slave.processId()));
        const qint64 anchorBig = sendAnchor(big, anchorStore);
        QDir(anchorStore).removeRecursively();
        const qint64 oursSmall = sendOurs(station.service(), ends, slaveKey, small);
        const qint64 anchorSmall = sendAnchor(small, anchorStore);
        QDir(anchorStore).removeRecursively();
        const double peak = ChildPeak::residentPeakMb(pid_t(slave.processId()));
        const double ours = mbPerSecond(bigBytes, oursBig), anchor = mbPerSecond(bigBytes, anchorBig);
        std::printf("round %d: large ours %.0f MB/s (%lld ms) | tar|nc %.0f MB/s (%lld ms) | ratio %.2f (goal >= 0.80)\n",
                    round, ours, static_cast<long long>(oursBig), anchor, static_cast<long long>(anchorBig),
                    anchor > 0 ? ours / anchor : 0);
        std::printf("round %d: small ours %lld ms, %.3f ms a file (two round trips each) | tar|nc %lld ms | ratio %.2f\n",
                    round, static_cast<long long>(oursSmall), smallCount > 0 ? double(oursSmall) / smallCount : 0,
                    static_cast<long long>(anchorSmall),
                    oursSmall > 0 ? double(anchorSmall) / double(oursSmall) : 0);
        std::printf("round %d: receiver peak %.1f MiB above its %.1f MiB before the transfers after the large file, "
                    "%.1f MiB after the small ones too (goal <= 8)\n",
                    round, peakAfterLarge - slaveBefore, slaveBefore, peak - slaveBefore);
        std::fflush(stdout);
    }
    slave.kill();
    slave.waitForFinished(3000);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    if (qEnvironmentVariableIsSet("OV_TRANSFER_SLAVE"))
        return runSlave();
    QTemporaryDir masterHome;
    qputenv("XDG_CONFIG_HOME", masterHome.path().toLocal8Bit());
    return runMaster(argv[0]);
}
