// A daemon as a process of its own (machine A) and a peer daemon's core in
// this test (machine B) with the daemon's transfer policy, one station
// secret on 127.0.0.1: B asks A for a log file with the proof of A's access
// password and A sends it into B's receive folder, byte for byte; B
// announces a 1 GiB file and a folder of 1,000 files and A takes them into
// its temporary folder, md5sum agreeing; a sender gone in the middle of a
// file leaves no temporary file behind on either side; a file A did not
// ask for is refused and logged; and A, told to end, aborts its transfers,
// closes its link and ends with 0, leaving what it started running.
#include "OvDaemonRun.h"

#include "app/OvPeerCommandProof.h"
#include "core/OvClient.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvConnection.h"
#include "network/link/OvNetData.h"
#include "network/transfer/OvTransferChannel.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QDateTime>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace DaemonTransferProcessTests {

using namespace OvDaemonTest;
using OvTest::turnEventsUntil;

const QByteArray secret = QByteArrayLiteral("the stage's secret");
const QString password = QStringLiteral("stage door");
const QString suffix = QString::fromLatin1(OvTransferChannel::temporarySuffix);

void writeLog(const QString &path, int mebibytes)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(writeVaried(path, mebibytes));
}

class TransferEnds : public QObject
{
public:
    TransferEnds() { OvMsgEngine::instance()->subscribe(this, OvDaemonTransfer::JobEnded); }
    ~TransferEnds() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> codes;
    QList<bool> complete;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (auto *ended = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr) {
            codes.append(std::get<3>(*ended));
            complete.append(std::get<2>(*ended));
        }
    }
};

class DaemonAndPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            OvConfiger settings(settingsOf());
            settings.loadConfig();
            settings.setSecret(QStringLiteral("StationSecret"));
            settings.setConfigValue(QStringLiteral("StationSecret"), QString::fromUtf8(secret));
            settings.setConfigValue(QStringLiteral("OrvanePassword"), OvCloudUserPasswords::hashPassword(password, 1000));
        }
        logFolder = home.path(QStringLiteral("data/Orvane/Log"));
        QDir().mkpath(logFolder);
        ASSERT_TRUE(receiveFolder.isValid());
        savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(receiveFolder.path()));
    }
    void TearDown() override
    {
        peer.reset();
        qputenv("TMPDIR", savedTemp);
    }

    OvConfigLocations settingsOf() const
    {
        OvConfigLocations where = home.settingsLocations();
        return where;
    }

    void startDaemon()
    {
        home.handOver();
        discovery = OvTest::freeUdpPorts(2);
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        tcpPort = probe.serverPort();
        probe.close();
        daemon = std::make_unique<ProgramRun>(
            home, QStringLiteral("OvDaemon"),
            QStringList{"--discovery-port", QString::number(discovery[0]), "--discovery-targets",
                        QStringLiteral("127.0.0.1:%1").arg(discovery[1]), "--tcp-port", QString::number(tcpPort),
                        "--node-name", nodeA});
        ASSERT_TRUE(daemon->waitForLog(QStringLiteral("runs as user"))) << daemon->log().toStdString();
    }

    // Machine B's core, connected to A with its transfer channel.
    void startPeer()
    {
        OvClientOptions options;
        options.discoveryPort = discovery[1];
        options.targets.append(OvClientOptions::Target(QHostAddress(QHostAddress::LocalHost), discovery[0]));
        options.secret = secret;
        peer = std::make_unique<OvClient>(QStringLiteral("machine-b"), QMap<QString, OvDataPack>(), options);
        peer->setTransferPolicy(OvDaemonTransfer::policy(&wishes));
        peer->start();
        keyA = QStringLiteral("127.0.0.1:Orvane Y4:%1").arg(tcpPort);
        OvNetData recordA;
        ASSERT_TRUE(turnEventsUntil(
            [&] {
                OvConnection *connection = peer->findConnection(keyA);
                return peer->connectionNames().contains(keyA) && connection && connection->transferEndpoint()
                       && peer->nodeData(keyA, recordA) && recordA.data.value("app_password").contains("salt");
            },
            60000))
            << daemon->log().toStdString();
        proofKey = OvPeerCommandProof::keyFor(password, recordA.data.value("app_password"));
    }

    // B asks A for a file of its log folder, as a main program would.
    void askForLog(const QString &name)
    {
        wishes.expect(keyA, name, quint64(8) << 30);
        OvDataPack pack;
        pack.setValue("filePath", logFolder + QLatin1Char('/') + name);
        pack.setValue("connectName", nodeA);
        OvPeerCommandProof::sign(pack, 1515, nodeA, proofKey, QDateTime::currentMSecsSinceEpoch());
        peer->sendCommand(keyA, 1515, pack);
    }

    // B announces a path of its own to A as an installer, with the proof of
    // A's access password, and sends it once A awaits it.
    void announceAndSend(const QString &path, quint64 size)
    {
        OvDataPack pack;
        pack.setValue("filePath", path);
        pack.setValue("fileSize", size);
        pack.setValue("connectName", nodeA);
        OvPeerCommandProof::sign(pack, 1517, nodeA, proofKey, QDateTime::currentMSecsSinceEpoch());
        peer->sendCommand(keyA, 1517, pack);
    }
    // A and B connected, B with a 1 GiB file to offer, sent when awaited.
    void startOffering()
    {
        startDaemon();
        startPeer();
        sendWhenAwaited();
        writeLog(source.filePath("setup.bin"), 1024);
    }
    void sendWhenAwaited()
    {
        QObject::connect(peer.get(), &OvClient::commandReceived, peer.get(),
                         [this](const QString &key, int type, const OvDataPack &pack) {
                             if (type == 1518)
                                 peer->sendFiles(key, {pack.value("filePath").toString()});
                         });
    }
    QString inTemporaryFolderOfA(const QString &name) const { return QDir(home.path("tmp")).filePath(name); }
    QStringList leftoversOfA() const
    {
        return QDir(home.path("tmp")).entryList({QStringLiteral("*") + suffix}, QDir::AllEntries | QDir::Hidden);
    }

    QString received(const QString &name) const { return QDir(receiveFolder.path()).filePath(name); }
    QStringList leftovers() const
    {
        return QDir(receiveFolder.path()).entryList({QStringLiteral("*") + suffix}, QDir::AllEntries | QDir::Hidden);
    }

    const QString nodeA = QStringLiteral("machine-a");
    Home home;
    QString logFolder;
    QTemporaryDir receiveFolder;
    QTemporaryDir source;
    QByteArray savedTemp;
    QList<quint16> discovery;
    quint16 tcpPort = 0;
    std::unique_ptr<ProgramRun> daemon;
    OvTransferExpectations wishes;
    std::unique_ptr<OvClient> peer;
    QString keyA;
    QByteArray proofKey;
    TransferEnds ends;
};

TEST_F(DaemonAndPeer, AnAskedLogFileArrivesWholeAndTheDaemonEndsCleanlyWithZero)
{
    writeLog(logFolder + QStringLiteral("/show.log"), 200);
    startDaemon();
    startPeer();

    askForLog(QStringLiteral("show.log"));
    ASSERT_TRUE(turnEventsUntil([&] { return !ends.codes.isEmpty(); }, 120000)) << daemon->log().toStdString();
    EXPECT_EQ(ends.codes, QList<int>{0});
    EXPECT_EQ(md5Of(received(QStringLiteral("show.log"))), md5Of(logFolder + QStringLiteral("/show.log")));
    EXPECT_TRUE(leftovers().isEmpty());

    // A file A never asked for is refused there and logged.
    const QString unasked = QDir(receiveFolder.path()).filePath(QStringLiteral("unasked.run"));
    writeLog(unasked, 1);
    ends.codes.clear();
    peer->sendFiles(keyA, {unasked});
    ASSERT_TRUE(turnEventsUntil([&] { return !ends.codes.isEmpty(); }, 60000));
    EXPECT_EQ(ends.codes, QList<int>{int(OvTransferChannel::CannotCreate)});
    EXPECT_TRUE(daemon->waitForLog(QStringLiteral("refused an offer this machine did not expect"), 10000))
        << daemon->log().toStdString();

    EXPECT_TRUE(daemon->terminate());
    EXPECT_EQ(daemon->exitCode(), 0);
    EXPECT_TRUE(daemon->log().contains(QStringLiteral("Transfers aborted and the link to the main program closed")))
        << daemon->log().toStdString();
}

TEST_F(DaemonAndPeer, ASenderKilledInTheMiddleOfAFileLeavesNoTemporaryFile)
{
    writeLog(logFolder + QStringLiteral("/big.log"), 1024);
    startDaemon();
    startPeer();

    askForLog(QStringLiteral("big.log"));
    const QString partial = received(QStringLiteral("big.log") + suffix);
    ASSERT_TRUE(turnEventsUntil([&] { return QFileInfo(partial).size() > (16 << 20); }, 120000))
        << daemon->log().toStdString();
    ::kill(pid_t(daemon->pid()), SIGKILL);
    ASSERT_TRUE(daemon->finish());

    ASSERT_TRUE(turnEventsUntil([&] { return !ends.codes.isEmpty() || leftovers().isEmpty(); }, 60000));
    ASSERT_TRUE(turnEventsUntil([&] { return leftovers().isEmpty(); }, 30000)) << leftovers().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(received(QStringLiteral("big.log"))));
}

TEST_F(DaemonAndPeer, AnnouncedFilesAndFoldersArriveWholeInTheDaemonsTemporaryFolder)
{
    startOffering();
    const QString big = source.filePath("setup.bin");
    const QString folder = source.filePath("bundle");
    QDir().mkpath(folder);
    quint64 folderBytes = 0;
    for (int i = 0; i < 1000; ++i) {
        QFile file(QStringLiteral("%1/part%2/file%3.dat").arg(folder).arg(i % 10).arg(i));
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = QByteArray::number(i).repeated(100 + i);
        file.write(bytes);
        folderBytes += quint64(bytes.size());
    }

    announceAndSend(big, quint64(1) << 30);
    ASSERT_TRUE(turnEventsUntil([&] { return !ends.codes.isEmpty(); }, 120000)) << daemon->log().toStdString();
    EXPECT_EQ(ends.codes, QList<int>{0});
    EXPECT_EQ(md5Of(inTemporaryFolderOfA("setup.bin")), md5Of(big));

    ends.codes.clear();
    announceAndSend(folder, folderBytes);
    ASSERT_TRUE(turnEventsUntil([&] { return !ends.codes.isEmpty(); }, 120000)) << daemon->log().toStdString();
    EXPECT_EQ(ends.codes, QList<int>{0});
    const QByteArray sent = md5sumsBelow(folder);
    EXPECT_EQ(md5sumsBelow(inTemporaryFolderOfA("bundle")), sent);
    EXPECT_EQ(sent.count('\n'), 1000);
    EXPECT_TRUE(leftoversOfA().isEmpty());

    // The sender gone in the middle of a file: A keeps no part of it.
    QFile::copy(big, source.filePath("again.bin"));
    ends.codes.clear();
    announceAndSend(source.filePath("again.bin"), quint64(1) << 30);
    const QString partial = inTemporaryFolderOfA(QStringLiteral("again.bin") + suffix);
    ASSERT_TRUE(turnEventsUntil([&] { return QFileInfo(partial).size() > (16 << 20); }, 120000));
    peer.reset();
    EXPECT_TRUE(OvTest::waitUntil([&] { return leftoversOfA().isEmpty(); }, 30000)) << leftoversOfA().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(inTemporaryFolderOfA("again.bin")));
    EXPECT_TRUE(daemon->running());
}

TEST_F(DaemonAndPeer, EndedInTheMiddleOfReceivingTheDaemonDropsThePartTellsTheSenderAndEndsWithZero)
{
    startOffering();
    const QString big = source.filePath("setup.bin");
    announceAndSend(big, quint64(1) << 30);
    const QString partial = inTemporaryFolderOfA(QStringLiteral("setup.bin") + suffix);
    ASSERT_TRUE(turnEventsUntil([&] { return QFileInfo(partial).size() > (16 << 20); }, 120000));
    OvTest::LogCapture log;
    ::kill(pid_t(daemon->pid()), SIGTERM);
    ASSERT_TRUE(turnEventsUntil([&] { return !daemon->running(); }, 30000));
    daemon->finish();
    EXPECT_EQ(daemon->exitCode(), 0);
    EXPECT_TRUE(leftoversOfA().isEmpty()) << leftoversOfA().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(inTemporaryFolderOfA("setup.bin")));
    // The sender was told (-4) and its job ended, not complete.
    ASSERT_TRUE(turnEventsUntil([&] { return !ends.codes.isEmpty(); }, 30000));
    EXPECT_EQ(ends.complete, QList<bool>{false});
    EXPECT_FALSE(log.linesContaining(QStringLiteral("[Request-Recv]")).filter(QStringLiteral("消息类型:-4")).isEmpty());
}

TEST_F(DaemonAndPeer, AnEndedDaemonLeavesTheProgramsItStartedRunning)
{
    // A stand-in VNC server that notes its process id and stays.
    const QString server = home.path("vnc-server");
    const QString pidFile = home.path("vnc.pid");
    {
        QFile script(server);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 120\n").arg(pidFile).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                              | QFile::ExeOther);
        QFile passwords(home.path("vncpass"));
        ASSERT_TRUE(passwords.open(QIODevice::WriteOnly));
        OvConfiger settings(settingsOf());
        settings.loadConfig();
        settings.setConfigValue(QStringLiteral("DaemonVncServer"), server);
        settings.setConfigValue(QStringLiteral("DaemonVncPasswordFile"), passwords.fileName());
    }
    startDaemon();
    startPeer();
    OvDataPack operate;
    operate.setValue("appType", 3);
    operate.setValue("appControl", 1);
    operate.setValue("connectName", nodeA);
    OvPeerCommandProof::sign(operate, 1516, nodeA, proofKey, QDateTime::currentMSecsSinceEpoch());
    peer->sendCommand(keyA, 1516, operate);
    qint64 vnc = 0;
    ASSERT_TRUE(turnEventsUntil([&] { return (vnc = fileText(pidFile).trimmed().toLongLong()) > 0; }, 30000))
        << daemon->log().toStdString();

    EXPECT_TRUE(daemon->terminate());
    EXPECT_EQ(daemon->exitCode(), 0);
    EXPECT_EQ(::kill(pid_t(vnc), 0), 0) << "the VNC server outlives the daemon";
    ::kill(pid_t(vnc), SIGKILL);
}

} // namespace DaemonTransferProcessTests
