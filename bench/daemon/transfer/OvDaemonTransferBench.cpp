// Two daemons' peer networks on 127.0.0.1, each core on its own thread
// with the daemon's transfer policy, move one 1 GiB file and a folder of
// 10,000 files of 4 KiB into the receiver's temporary folder. The anchor,
// in the same run and interleaved with ours: tar | nc of the same file and
// the same folder into another folder. Prints the medians of three rounds,
// the speeds and the ratios, with the goal (the large file at least 0.8
// times the pipe's speed).
#include "common/BenchStats.h"

#include "app/OvSDNetwork.h"
#include "core/OvClient.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <cstdio>
#include <tuple>
#include <vector>

namespace {

constexpr qint64 bigBytes = qint64(1) << 30;
constexpr int smallFiles = 10000;
constexpr int smallBytes = 4096;
constexpr int rounds = 3;
const QByteArray secret = QByteArrayLiteral("the bench's secret");

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The job ends the sending side reports.
class JobEnds : public QObject
{
public:
    JobEnds() { OvMsgEngine::instance()->subscribe(this, OvDaemonTransfer::JobEnded); }
    ~JobEnds() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::tuple<QString, int>> ends;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (auto *ended = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr)
            ends.append(std::make_tuple(std::get<0>(*ended), std::get<3>(*ended)));
    }
};

bool turnUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void writeBig(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 i = 0; i < bigBytes / block.size(); ++i) {
        for (int j = 0; j < block.size(); j += 8)
            *reinterpret_cast<quint64 *>(block.data() + j) = quint64(i) * 0x9E3779B97F4A7C15ull + quint64(j);
        file.write(block);
    }
}

void writeSmall(const QString &folder)
{
    QDir dir(folder);
    for (int sub = 0; sub < 100; ++sub)
        dir.mkpath(QStringLiteral("part%1").arg(sub));
    QByteArray bytes(smallBytes, 'x');
    for (int i = 0; i < smallFiles; ++i) {
        QFile file(dir.filePath(QStringLiteral("part%1/file-%2.dat").arg(i % 100).arg(i)));
        file.open(QIODevice::WriteOnly);
        bytes[0] = char(i);
        file.write(bytes);
    }
}

std::unique_ptr<OvSDNetwork> network(const QString &name, quint16 own, quint16 other, OvTransferExpectations *wishes)
{
    OvClientOptions options;
    options.discoveryPort = own;
    options.targets.append(OvClientOptions::Target(QHostAddress(QHostAddress::LocalHost), other));
    options.secret = secret;
    auto made = std::make_unique<OvSDNetwork>();
    made->setNodeName(name);
    made->setOptions(options);
    made->setTransferPolicy(OvDaemonTransfer::policy(wishes));
    made->start();
    return made;
}

bool hasTransfer(const OvSDNetwork &network)
{
    const QStringList names = network.connectionNames();
    OvConnection *connection = names.isEmpty() ? nullptr : network.core()->findConnection(names.first());
    return connection && connection->transferEndpoint();
}

struct Pair
{
    OvTransferExpectations senderWishes, receiverWishes;
    std::unique_ptr<OvSDNetwork> sender, receiver;
    JobEnds ends;
    QString receiverKey, senderKey;

    bool open()
    {
        const quint16 a = freeUdpPort(), b = freeUdpPort();
        sender = network("sender", a, b, &senderWishes);
        receiver = network("receiver", b, a, &receiverWishes);
        if (!turnUntil([&] { return hasTransfer(*sender) && hasTransfer(*receiver); }, 20000))
            return false;
        receiverKey = sender->connectionNames().first();
        senderKey = receiver->connectionNames().first();
        return true;
    }

    // Milliseconds for one path to arrive; negative when it did not.
    double move(const QString &path, quint64 size)
    {
        receiverWishes.expect(senderKey, QFileInfo(path).fileName(), size);
        const int before = ends.ends.size();
        QElapsedTimer clock;
        clock.start();
        sender->sendFiles(receiverKey, path);
        // The receiver's side ends the job once the last byte is in.
        if (!turnUntil([&] {
                for (int i = before; i < ends.ends.size(); ++i)
                    if (std::get<0>(ends.ends[i]) == senderKey)
                        return true;
                return false;
            }, 600000))
            return -1;
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        for (int i = before; i < ends.ends.size(); ++i)
            if (std::get<0>(ends.ends[i]) == senderKey && std::get<1>(ends.ends[i]) != 0)
                return -1;
        return ms;
    }
};

double pipeMs(const QString &sourceFolder, const QString &name, const QString &target)
{
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    const quint16 port = freeTcpPort();
    const QString script = QStringLiteral("nc -l 127.0.0.1 %1 | tar -C '%2' -xf - & sleep 0.3; start=$(date +%s%N); "
                                          "tar -C '%3' -cf - '%4' | nc -N 127.0.0.1 %1; wait; end=$(date +%s%N); "
                                          "echo $(( (end - start) / 1000 ))")
                               .arg(port).arg(target, sourceFolder, name);
    QProcess shell;
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    shell.waitForFinished(600000);
    return shell.readAllStandardOutput().trimmed().toDouble() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir source, received, piped;
    qputenv("TMPDIR", QFile::encodeName(received.path()));
    writeBig(source.filePath(QStringLiteral("big.bin")));
    writeSmall(source.filePath(QStringLiteral("small")));
    Pair pair;
    if (!pair.open()) {
        std::printf("the two daemons did not connect\n");
        return 1;
    }
    std::vector<double> bigOurs, bigPipe, smallOurs, smallPipe;
    for (int round = 0; round < rounds; ++round) {
        bigOurs.push_back(pair.move(source.filePath(QStringLiteral("big.bin")), quint64(bigBytes)));
        QFile::remove(QDir(received.path()).filePath(QStringLiteral("big.bin")));
        bigPipe.push_back(pipeMs(source.path(), QStringLiteral("big.bin"), piped.filePath(QStringLiteral("out"))));
        smallOurs.push_back(pair.move(source.filePath(QStringLiteral("small")), quint64(smallFiles) * smallBytes));
        QDir(QDir(received.path()).filePath(QStringLiteral("small"))).removeRecursively();
        smallPipe.push_back(pipeMs(source.path(), QStringLiteral("small"), piped.filePath(QStringLiteral("out"))));
    }
    const double big = BenchStats::median(bigOurs), bigAnchor = BenchStats::median(bigPipe);
    const double small = BenchStats::median(smallOurs), smallAnchor = BenchStats::median(smallPipe);
    const double mib = double(bigBytes) / 1048576.0;
    std::printf("1 GiB file: daemons %.0f ms (%.0f MiB/s); tar | nc %.0f ms (%.0f MiB/s); speed ratio %.2f (goal >= 0.8)\n",
                big, mib * 1000 / big, bigAnchor, mib * 1000 / bigAnchor, bigAnchor / big);
    std::printf("%d files of 4 KiB: daemons %.0f ms (%.2f ms a file); tar | nc %.0f ms; time ratio %.1f\n", smallFiles,
                small, small / smallFiles, smallAnchor, small / smallAnchor);
    return big > 0 && small > 0 ? 0 : 1;
}
