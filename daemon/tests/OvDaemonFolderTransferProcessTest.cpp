// Two daemons' peer networks as two processes on 127.0.0.1, each built as
// the daemon builds it (its settings, its command line, its transfer
// policy), one station secret: a 1 GiB file and a folder of 1,000 files in
// nested folders move from one into the other's temporary folder, md5sum
// agreeing; a sender killed in the middle of a folder leaves nothing of it
// on the receiver; and a folder named through ".." is refused.
#include "OvDaemonRun.h"

#include "network/transfer/OvTransferChannel.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvQtPrinters.h"
#include "support/OvWaitUntil.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace DaemonFolderTransferProcessTests {

using namespace OvDaemonTest;

const QString suffix = QString::fromLatin1(OvTransferChannel::temporarySuffix);

// One peer process in a home of its own, and what it said so far.
class Peer
{
public:
    Peer(const QString &node, quint16 discoveryPort, quint16 targetPort)
    {
        OvConfiger settings(home.settingsLocations());
        settings.loadConfig();
        settings.setSecret(QStringLiteral("StationSecret"));
        settings.setConfigValue(QStringLiteral("StationSecret"), QStringLiteral("the stage's secret"));
        start = [=] {
            home.handOver();
            run = std::make_unique<ProgramRun>(
                home, QStringLiteral("OvDaemonPeerTool"),
                QStringList{"--discovery-port", QString::number(discoveryPort), "--discovery-targets",
                            QStringLiteral("127.0.0.1:%1").arg(targetPort), "--tcp-port", "0", "--node-name", node});
        };
    }

    void tell(const QString &line) { run->process.write(line.toUtf8() + '\n'); }
    // The key of the first peer this one holds a proven connection to.
    QString connectedKey()
    {
        const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("^connected (\\S+)$"),
                                                                 QRegularExpression::MultilineOption)
                                                  .match(run->log());
        return found.captured(1);
    }
    // How many of its lines are `line`.
    int said(const QString &line) { return run->log().split(QLatin1Char('\n')).count(line); }
    // The job ends it reported: "<complete> <code> <path>".
    QStringList ends()
    {
        QStringList found;
        for (const QString &line : run->log().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("ended ")))
                found << line.mid(6);
        return found;
    }
    bool waitForEnds(int count) { return OvTest::turnEventsUntil([&] { return ends().size() >= count; }, 180000); }
    QString temporary(const QString &name = QString()) const { return QDir(home.path("tmp")).filePath(name); }
    // What lies in its temporary folder under the temporary suffix.
    QStringList leftovers() const
    {
        QStringList found;
        QDirIterator all(home.path("tmp"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            if (path.contains(suffix))
                found << path;
        }
        return found;
    }

    Home home;
    std::function<void()> start;
    std::unique_ptr<ProgramRun> run;
};

class TwoDaemonPeers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QList<quint16> ports = OvTest::freeUdpPorts(2);
        sender = std::make_unique<Peer>(QStringLiteral("machine-a"), ports[0], ports[1]);
        receiver = std::make_unique<Peer>(QStringLiteral("machine-b"), ports[1], ports[0]);
    }

    // Writes what the sender offers into its home, then starts both and
    // waits until each holds a proven connection to the other.
    void connect()
    {
        sender->start();
        receiver->start();
        ASSERT_TRUE(OvTest::turnEventsUntil(
            [&] { return !sender->connectedKey().isEmpty() && !receiver->connectedKey().isEmpty(); }, 60000))
            << sender->run->log().toStdString() << receiver->run->log().toStdString();
        keyOfSender = receiver->connectedKey();
        keyOfReceiver = sender->connectedKey();
    }
    QString offered(const QString &name) const { return sender->home.path(QStringLiteral("offer/") + name); }
    // The receiver expects `name` from the sender, then the sender sends
    // `path`: only once the receiver said it expects it, since an offer that
    // comes first is refused.
    void move(const QString &name, quint64 bytes, const QString &path)
    {
        const QString expecting = QStringLiteral("expecting ") + name;
        const int before = receiver->said(expecting);
        receiver->tell(QStringLiteral("expect %1 %2 %3").arg(keyOfSender, name).arg(bytes));
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return receiver->said(expecting) > before; }, 60000))
            << receiver->run->log().toStdString();
        sender->tell(QStringLiteral("send %1 %2").arg(keyOfReceiver, path));
    }

    std::unique_ptr<Peer> sender;
    std::unique_ptr<Peer> receiver;
    QString keyOfSender;
    QString keyOfReceiver;
};

// A folder of `files` files in ten nested folders; returns its bytes.
quint64 writeFolder(const QString &folder, int files)
{
    quint64 bytes = 0;
    for (int i = 0; i < files; ++i) {
        QFile file(QStringLiteral("%1/part%2/deeper%3/file%4.dat").arg(folder).arg(i % 10).arg(i % 3).arg(i));
        QDir().mkpath(QFileInfo(file).path());
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        const QByteArray content = QByteArray::number(i).repeated(100 + i);
        file.write(content);
        bytes += quint64(content.size());
    }
    return bytes;
}

TEST_F(TwoDaemonPeers, AGibibyteFileAndAFolderOfAThousandFilesArriveWhole)
{
    QDir().mkpath(offered(QString()));
    ASSERT_TRUE(writeVaried(offered("setup.bin"), 1024));
    const quint64 folderBytes = writeFolder(offered("bundle"), 1000);
    ASSERT_GT(folderBytes, 0u);
    connect();

    move(QStringLiteral("setup.bin"), quint64(1) << 30, offered("setup.bin"));
    ASSERT_TRUE(receiver->waitForEnds(1)) << receiver->run->log().toStdString();
    EXPECT_EQ(receiver->ends(), QStringList{QStringLiteral("1 0 %1").arg(receiver->temporary("setup.bin"))});
    EXPECT_EQ(md5Of(receiver->temporary("setup.bin")), md5Of(offered("setup.bin")));

    move(QStringLiteral("bundle"), folderBytes, offered("bundle"));
    ASSERT_TRUE(receiver->waitForEnds(2)) << receiver->run->log().toStdString();
    EXPECT_EQ(receiver->ends().value(1), QStringLiteral("1 0 %1").arg(receiver->temporary("bundle")));
    const QByteArray sums = md5sumsBelow(offered("bundle"));
    EXPECT_EQ(sums.count('\n'), 1000);
    EXPECT_EQ(md5sumsBelow(receiver->temporary("bundle")), sums);
    EXPECT_TRUE(receiver->leftovers().isEmpty()) << receiver->leftovers().join(' ').toStdString();
    ASSERT_TRUE(sender->waitForEnds(2));
    EXPECT_TRUE(sender->ends().value(1).startsWith(QLatin1String("1 0 "))) << sender->run->log().toStdString();
}

TEST_F(TwoDaemonPeers, ASenderKilledInTheMiddleOfAFolderLeavesNothingOfItOnTheReceiver)
{
    // Small files first and last, a large one between them to be caught in.
    const quint64 smallBytes = writeFolder(offered("bundle"), 200);
    ASSERT_TRUE(writeVaried(offered("bundle/part5/large.bin"), 512));
    connect();

    move(QStringLiteral("bundle"), smallBytes + (quint64(512) << 20), offered("bundle"));
    const QString partial = receiver->temporary(QStringLiteral("bundle") + suffix + QStringLiteral("/part5/large.bin")
                                                + suffix);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return QFileInfo(partial).size() > (16 << 20); }, 120000))
        << receiver->run->log().toStdString();
    ::kill(pid_t(sender->run->pid()), SIGKILL);
    ASSERT_TRUE(sender->run->finish());

    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return receiver->leftovers().isEmpty(); }, 60000))
        << receiver->leftovers().join(' ').toStdString() << receiver->run->log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(receiver->temporary("bundle")));
    EXPECT_TRUE(receiver->run->running());
}

TEST_F(TwoDaemonPeers, AFolderNamedThroughTheParentIsRefusedAndNothingLandsOutsideTheTemporaryFolder)
{
    ASSERT_GT(writeFolder(offered("x"), 3), 0u);
    QDir().mkpath(offered("inner"));
    connect();

    // Even a receiver waiting for an "x" from this sender takes no "../x".
    move(QStringLiteral("x"), quint64(1) << 20, offered("inner/../x"));
    ASSERT_TRUE(sender->waitForEnds(1)) << sender->run->log().toStdString();
    EXPECT_EQ(sender->ends(), QStringList{QStringLiteral("0 %1 %2")
                                              .arg(int(OvTransferChannel::CannotCreate))
                                              .arg(offered("inner/../x"))});
    EXPECT_TRUE(receiver->run->waitForLog(QStringLiteral("refused an offer this machine did not expect"), 30000))
        << receiver->run->log().toStdString();
    EXPECT_TRUE(receiver->ends().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(receiver->temporary("x")));
    EXPECT_FALSE(QFileInfo::exists(receiver->home.path("x")));
    EXPECT_TRUE(receiver->leftovers().isEmpty());
}

} // namespace DaemonFolderTransferProcessTests
