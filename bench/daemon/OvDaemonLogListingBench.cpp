// The log listing a daemon sends a peer (1514): the folder walked, the
// "dir" and "file" packs built (newest first, folders before files), the
// reply record written into its pack and that pack into the bytes that
// travel. The anchor, in the same run and interleaved with ours: `find
// -printf` printing path, name, time and size of every entry of the same
// folder. Prints the median of five rounds of each, ours over the
// anchor's, and the goal (the listing at most three times find).
#include "common/BenchStats.h"

#include "app/OvRemoteLogFolder.h"

#include "remote/daemonlink/OvRemoteLogInfo.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int files = 10000;
constexpr int rounds = 5;

void fill(const QString &root)
{
    QDir dir(root);
    for (int sub = 0; sub < 10; ++sub)
        dir.mkpath(QStringLiteral("day%1").arg(sub));
    for (int i = 0; i < files; ++i) {
        const char *suffix = i % 4 == 0 ? "ini" : (i % 2 ? "log" : "txt");
        QFile file(dir.filePath(QStringLiteral("day%1/run-%2.%3").arg(i % 10).arg(i).arg(QLatin1String(suffix))));
        file.open(QIODevice::WriteOnly);
        file.write("a line of the log\n");
    }
}

double listingMs(const QString &root, qint64 *bytes)
{
    QElapsedTimer clock;
    clock.start();
    OvDaemonLib::OvRemoteLogInfo reply;
    reply.connectName = QStringLiteral("machine-a");
    reply.listing = OvRemoteLogFolder::listing(root);
    OvDataPack pack;
    reply.toPack(pack);
    QByteArray wire;
    QDataStream stream(&wire, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    OvDataPack::writeStream(stream, pack);
    *bytes = wire.size();
    return double(clock.nsecsElapsed()) / 1e6;
}

double findMs(const QString &root, qint64 *bytes)
{
    QElapsedTimer clock;
    clock.start();
    QProcess find;
    find.start(QStringLiteral("find"), {root, QStringLiteral("-printf"), QStringLiteral("%p %f %TY/%Tm/%Td %TH:%TM %s\\n")});
    find.waitForFinished(60000);
    *bytes = find.readAllStandardOutput().size();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    fill(dir.path());
    std::vector<double> ours, anchor;
    qint64 ourBytes = 0, anchorBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(listingMs(dir.path(), &ourBytes));
        anchor.push_back(findMs(dir.path(), &anchorBytes));
    }
    const double listing = BenchStats::median(ours);
    const double find = BenchStats::median(anchor);
    std::printf("log listing of %d files: %.1f ms (%lld bytes); find -printf: %.1f ms (%lld bytes); ratio %.2f "
                "(goal <= 3)\n",
                files, listing, (long long)ourBytes, find, (long long)anchorBytes, listing / find);
    return 0;
}
