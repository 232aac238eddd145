#include "app/OvDaemonProgramLink.h"
#include "app/OvNetHandleDaemon.h"
#include "app/OvRemoteLogFolder.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"
#include "OvSDNetworkTestSupport.h"

#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvInstallerPublisher.h"
#include "support/OvLogCapture.h"
#include "support/OvScopedSetting.h"
#include "support/OvWaitUntil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace NetHandleDaemonTests {

using OvDaemonLib::OvDaemonOrvaneNetwork;
using OvTest::turnEventsUntil;

const QString password = QStringLiteral("open sesame");

// A stand-in main program: a script that notes each start in a file.
class NotingProgram
{
public:
    NotingProgram()
    {
        path = dir.filePath("Orvane");
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(marks()).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString marks() const { return dir.filePath("marks"); }
    int starts() const
    {
        QFile file(marks());
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

    QTemporaryDir dir;
    QString path;
};

// What the program's end of the link receives, by type.
class Received : public QObject
{
public:
    Received(QObject *link, std::initializer_list<int> types)
    {
        for (int type : types)
            OvMsgEngine::instance()->subscribe(this, type, link);
    }
    ~Received() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::tuple<int, OvDataPack>> messages;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *command = any ? any->valueAs<std::tuple<int, OvDataPack>>() : nullptr)
            messages.append(*command);
    }
};

struct WatchCase
{
    const char *what;
    bool identity;
    bool debug;
    bool goodbye;
    int restarts;
};

TEST(OvNetHandleDaemon, ALinkThatDropsWithoutAGoodbyeStartsTheInstalledProgramOnce)
{
    NotingProgram installed;
    OvScopedSetting program("DaemonMainProgram", installed.path);
    const WatchCase cases[] = {
        {"a plain drop", true, false, false, 1},
        {"after the goodbye", true, false, true, 0},
        {"a debug run", true, true, false, 0},
        {"before the program said who it is", false, false, false, 0},
    };
    int expectedStarts = 0;
    for (const WatchCase &one : cases) {
        OvTest::LogCapture log;
        OvDaemonProgramLink daemon(nullptr);
        daemon.start();
        OvDaemonOrvaneNetwork main(OvDaemonOrvaneNetwork::serverName());
        main.start();
        ASSERT_TRUE(turnEventsUntil([&] { return daemon.programRuns() && main.isConnected(); }, 10000)) << one.what;
        if (one.identity) {
            OvDataPack identity;
            // What the program says of its path does not choose what starts.
            identity.setValue("appFilePath", "/somewhere/else/Orvane");
            identity.setValue("isDebug", one.debug);
            main.sendCommand(13002, identity);
            ASSERT_TRUE(turnEventsUntil([&] { return !daemon.programPath().isEmpty(); }, 5000)) << one.what;
        }
        if (one.goodbye)
            main.stop();
        else
            main.close();
        ASSERT_TRUE(turnEventsUntil([&] { return !daemon.programRuns(); }, 5000)) << one.what;
        EXPECT_EQ(daemon.restarts(), one.restarts) << one.what;
        EXPECT_EQ(daemon.programPid(), -1) << one.what;
        expectedStarts += one.restarts;
        if (one.restarts)
            EXPECT_FALSE(log.linesContaining("/somewhere/else/Orvane").isEmpty()) << one.what;
    }
    EXPECT_TRUE(turnEventsUntil([&] { return installed.starts() == expectedStarts; }, 5000));
    EXPECT_EQ(installed.starts(), 1);
}

// Two daemons on 127.0.0.1: "node 0" with its main program on the link,
// "node 1" the machine operated, both with the access password.
class TwoMachines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(logFolder());
        cores = OvSDNetworkTest::startNetworks(2);
        link = std::make_unique<OvDaemonProgramLink>(cores[0].get());
        link->start();
        here = std::make_unique<OvNetHandleDaemon>(cores[0].get(), link.get());
        there = std::make_unique<OvNetHandleDaemon>(cores[1].get(), nullptr);
        there->powerAction = [this](bool reboot) {
            powerCalls.append(reboot);
            return true;
        };
        main = std::make_unique<OvDaemonOrvaneNetwork>(OvDaemonOrvaneNetwork::serverName());
        received = std::make_unique<Received>(main.get(), std::initializer_list<int>{13019});
        installerReports = std::make_unique<Received>(main.get(), std::initializer_list<int>{13010, 13011});
        main->start();
        ASSERT_TRUE(turnEventsUntil(
            [&] {
                const QString key = link->peerKeyOf("node 1");
                OvNetData node;
                return main->isConnected() && !key.isEmpty() && cores[0]->nodeRecord(key, node)
                       && node.data.value("app_password").contains("salt")
                       && !cores[1]->connectionNames().isEmpty();
            },
            30000));
    }
    void TearDown() override
    {
        installerReports.reset();
        main.reset();
        there.reset();
        here.reset();
        link.reset();
        QDir(logFolder()).removeRecursively();
    }
    static QString logFolder()
    {
        QDir data = QFileInfo(OvConfiger::instance()->getDefaultMsgLogPath()).dir();
        data.cdUp();
        return data.absoluteFilePath("Orvane/Log");
    }
    void ask(int request, OvDataPack pack, const QString &typed = QString())
    {
        pack.setValue("connectName", "node 1");
        if (!typed.isNull())
            pack.setValue("accessPassword", typed);
        main->sendCommand(request, pack);
    }

    OvScopedSetting passwordSetting{"OrvanePassword", OvCloudUserPasswords::hashPassword(password, 1000)};
    std::vector<std::unique_ptr<OvSDNetwork>> cores;
    std::unique_ptr<OvDaemonProgramLink> link;
    std::unique_ptr<OvNetHandleDaemon> here;
    std::unique_ptr<OvNetHandleDaemon> there;
    std::unique_ptr<OvDaemonOrvaneNetwork> main;
    std::unique_ptr<Received> received;
    std::unique_ptr<Received> installerReports;
    QList<bool> powerCalls;
};

TEST_F(TwoMachines, PowerCommandsNeedTheTargetsPasswordAndTravelWithoutIt)
{
    OvTest::LogCapture log;
    ask(13016, OvDataPack());
    ask(13015, OvDataPack(), "not the password");
    ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() == 2; }, 10000));
    EXPECT_TRUE(powerCalls.isEmpty());
    EXPECT_TRUE(there->refusals()[0].contains("no proof")) << there->refusals()[0].toStdString();
    EXPECT_TRUE(there->refusals()[1].contains("does not match")) << there->refusals()[1].toStdString();

    ask(13016, OvDataPack(), password);
    ASSERT_TRUE(turnEventsUntil([&] { return powerCalls.size() == 1; }, 10000));
    ask(13015, OvDataPack(), password);
    ASSERT_TRUE(turnEventsUntil([&] { return powerCalls.size() == 2; }, 10000));
    EXPECT_EQ(powerCalls, (QList<bool>{false, true}));
    // Meanwhile node 1 published its load: a memory share /proc gives.
    OvNetData node;
    ASSERT_TRUE(cores[0]->nodeRecord(link->peerKeyOf("node 1"), node));
    const int memory = node.data.value("system_info").value("mem_usage").toInt();
    EXPECT_GT(memory, 0);
    EXPECT_LE(memory, 100);
    EXPECT_TRUE(log.linesContaining(password).isEmpty());
}

TEST_F(TwoMachines, ALogDownloadOutsideTheLogFolderIsRefused)
{
    QTemporaryDir outside;
    QFile secret(outside.filePath("secret.log"));
    secret.open(QIODevice::WriteOnly);
    secret.close();
    OvDataPack download;
    download.setValue("filePath", secret.fileName());
    ask(13008, download);
    ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() == 1; }, 10000));
    ask(13008, download, password);
    ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() == 2; }, 10000));
    EXPECT_TRUE(there->refusals()[0].contains("no proof"));
    EXPECT_TRUE(there->refusals()[1].contains("not in the log folder"));
}

TEST_F(TwoMachines, StartAndRestartWriteTheWorkModesRoleAndStartTheInstalledProgram)
{
    NotingProgram installed;
    OvScopedSetting program("DaemonMainProgram", installed.path);
    OvScopedSetting role("OrvaneDeviceRole", 1);
    OvDataPack start;
    start.setValue("appType", 1);
    start.setValue("appModel", 1);
    ask(13013, start);
    ASSERT_TRUE(turnEventsUntil([&] { return installed.starts() == 1; }, 10000));
    EXPECT_EQ(OvConfiger::instance()->value("OrvaneDeviceRole").toInt(), 4);

    // The restart without the password changes nothing.
    start.setValue("appModel", 2);
    ask(13014, start);
    ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() == 1; }, 10000));
    ask(13014, start, password);
    ASSERT_TRUE(turnEventsUntil([&] { return installed.starts() == 2; }, 10000));
    EXPECT_EQ(OvConfiger::instance()->value("OrvaneDeviceRole").toInt(), 8);

    start.setValue("appModel", 7);
    ask(13013, start);
    ASSERT_TRUE(turnEventsUntil([&] { return installed.starts() == 3; }, 10000));
    EXPECT_EQ(OvConfiger::instance()->value("OrvaneDeviceRole").toInt(), 8);
}

TEST_F(TwoMachines, TheLogListingComesBackOnlyWhenThisMachineAskedForIt)
{
    QDir folder(logFolder());
    folder.mkpath("old");
    for (const char *name : {"a.log", "b.LOG", "c.txt", "d.ini", ".e.log"}) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("line\n");
        file.close();
    }
    // Newest first, folders before files.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    QFile older(folder.filePath("c.txt"));
    older.open(QIODevice::ReadWrite);
    older.setFileTime(hourAgo, QFileDevice::FileModificationTime);
    older.close();
    // Unasked, a peer's listing does not reach the program.
    OvDaemonLib::OvRemoteLogInfo forged;
    forged.connectName = "node 1";
    OvDataPack forgedPack;
    forged.toPack(forgedPack);
    cores[1]->sendCommand(cores[1]->connectionNames().first(), 1514, forgedPack);
    ASSERT_TRUE(turnEventsUntil([&] { return here->refusals().size() == 1; }, 10000));

    ask(13007, OvDataPack());
    ASSERT_TRUE(turnEventsUntil([&] { return received->messages.size() == 1; }, 10000));
    OvDaemonLib::OvRemoteLogInfo reply;
    reply.fromPack(std::get<1>(received->messages[0]));
    EXPECT_EQ(reply.connectName, QStringLiteral("node 1"));
    const OvDataPack listing = reply.listing;
    EXPECT_EQ(listing.name(), QStringLiteral("dir"));
    EXPECT_EQ(listing.value("dirName").toString(), QStringLiteral("Log"));
    QStringList names;
    for (const OvDataPack &child : listing.children())
        names.append(child.name() + ":" + child.value(child.name() == "dir" ? "dirName" : "fileName").toString());
    EXPECT_EQ(names, (QStringList{"dir:old", "file:a.log", "file:c.txt"}));
    EXPECT_EQ(listing.children()[1].value("fileSize").toLongLong(), 5);
}

TEST_F(TwoMachines, AnInstallerGoesOnlyWithTheTargetsProofAndItsEndReachesTheProgram)
{
    QTemporaryDir source;
    const QString installer = source.filePath("orvane-setup.run");
    QFile file(installer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes(3 * 1024 * 1024 + 5, 'i');
    file.write(bytes);
    file.close();
    const QString arrived = QDir(OvDaemonTransfer::receiveFolder()).filePath("orvane-setup.run");
    QFile::remove(arrived);
    OvDataPack upgrade;
    upgrade.setValue("filePath", installer);
    const int wishes = OvTransferExpectations::process().count();

    // Without the proof the target awaits nothing and nothing moves.
    ask(13009, upgrade);
    ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() == 1; }, 10000));
    EXPECT_TRUE(there->refusals()[0].contains("no proof")) << there->refusals()[0].toStdString();

    ask(13009, upgrade, password);
    ASSERT_TRUE(turnEventsUntil(
        [&] {
            for (const auto &message : installerReports->messages)
                if (std::get<0>(message) == 13011)
                    return true;
            return false;
        },
        30000));
    const OvDataPack result = std::get<1>(installerReports->messages.last());
    EXPECT_EQ(std::get<0>(installerReports->messages.last()), 13011);
    EXPECT_EQ(result.value("filePath").toString(), installer);
    EXPECT_EQ(result.value("result").toInt(), 0);
    QFile received(arrived);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), bytes);
    received.remove();
    // The wish the announcement made was taken by the installer.
    EXPECT_EQ(OvTransferExpectations::process().count(), wishes);
    EXPECT_EQ(there->refusals().size(), 1);

    // A missing installer is reported at once and announced to no one.
    installerReports->messages.clear();
    upgrade.setValue("filePath", source.filePath("none.run"));
    ask(13009, upgrade, password);
    ASSERT_TRUE(turnEventsUntil([&] { return !installerReports->messages.isEmpty(); }, 10000));
    EXPECT_EQ(std::get<1>(installerReports->messages.last()).value("result").toInt(), 3);
}

// Counts the daemon's quit messages (its control is not in these suites).
class QuitCounter : public QObject
{
public:
    QuitCounter() { OvMsgEngine::instance()->subscribe(this, OvNetHandleDaemon::quitMessage); }
    ~QuitCounter() override { OvMsgEngine::instance()->removeReceiver(this); }
    int quits = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == OvNetHandleDaemon::quitMessage)
            ++quits;
    }
};

struct UpgradeCase
{
    const char *name;
    // "publisher", "stranger", "short" (no signature of 64 bytes) or "" (none).
    const char *signedBy;
    bool withProof;
    const char *refusal; // empty: the installer runs
};

TEST_F(TwoMachines, OnlyAnInstallerThePublisherSignedRunsAndThenTheDaemonEnds)
{
    OvTest::InstallerPublisher publisher;
    OvTest::InstallerPublisher stranger;
    ASSERT_TRUE(publisher.valid() && stranger.valid());
    OvScopedSetting key(OvNetHandleDaemon::publisherKeySetting, publisher.publicKey());
    QTemporaryDir source;
    const QString marks = source.filePath("ran");
    QuitCounter quit;
    const UpgradeCase cases[] = {
        {"unsigned.run", "", true, "no signature file"},
        {"stranger.run", "stranger", true, "does not match"},
        {"short.run", "short", true, "no signature of 64 bytes"},
        {"package.deb", "publisher", true, "no .run installer"},
        {"unproven.run", "publisher", false, "no proof"},
        {"signed.run", "publisher", true, ""},
    };
    for (const UpgradeCase &one : cases) {
        SCOPED_TRACE(one.name);
        const QString installer = source.filePath(one.name);
        QFile file(installer);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\necho \"$0 $#\" >> '%1'\n").arg(marks).toUtf8());
        file.close();
        const QString signature = installer + ".sig";
        if (QByteArray(one.signedBy) == "publisher")
            ASSERT_TRUE(publisher.signBeside(installer));
        else if (QByteArray(one.signedBy) == "stranger")
            ASSERT_TRUE(stranger.signBeside(installer));
        else if (QByteArray(one.signedBy) == "short") {
            QFile shortOne(signature);
            ASSERT_TRUE(shortOne.open(QIODevice::WriteOnly));
            shortOne.write("0123456789");
        }
        installerReports->messages.clear();
        // A pack is a shared handle: each request gets its own.
        auto upgrade = [&] {
            OvDataPack pack;
            pack.setValue("filePath", installer);
            return pack;
        };
        ask(13009, upgrade(), password);
        ASSERT_TRUE(turnEventsUntil([&] { return !installerReports->messages.isEmpty()
                                                 && std::get<0>(installerReports->messages.last()) == 13011; },
                                    30000));
        ASSERT_EQ(std::get<1>(installerReports->messages.last()).value("result").toInt(), 0);
        const int refusals = there->refusals().size();
        ask(13012, upgrade(), one.withProof ? password : QString());
        if (*one.refusal) {
            ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() > refusals; }, 10000));
            EXPECT_TRUE(there->refusals().last().contains(one.refusal)) << there->refusals().last().toStdString();
            // The requesting program hears why, for its own file.
            ASSERT_TRUE(turnEventsUntil([&] { return installerReports->messages.size() >= 2
                                                     && std::get<1>(installerReports->messages.last())
                                                            .value("result").toInt() == 5; }, 10000));
            const OvDataPack refusal = std::get<1>(installerReports->messages.last());
            EXPECT_EQ(std::get<0>(installerReports->messages.last()), 13011);
            EXPECT_EQ(refusal.value("filePath").toString(), installer);
            EXPECT_TRUE(refusal.value("reason").toString().contains(one.refusal))
                << refusal.value("reason").toString().toStdString();
            EXPECT_FALSE(QFile::exists(marks));
            EXPECT_EQ(quit.quits, 0);
        } else {
            ASSERT_TRUE(turnEventsUntil([&] { return quit.quits == 1; }, 10000));
            EXPECT_EQ(there->installersStarted(), 1);
            ASSERT_TRUE(turnEventsUntil([&] { return QFile::exists(marks); }, 10000));
            QFile ran(marks);
            ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
            // The received copy ran, with no arguments.
            EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(),
                      QDir(OvDaemonTransfer::receiveFolder()).filePath(one.name) + " 0");
        }
        QFile::remove(QDir(OvDaemonTransfer::receiveFolder()).filePath(one.name));
        QFile::remove(QDir(OvDaemonTransfer::receiveFolder()).filePath(QString(one.name) + ".sig"));
    }
    // A name that never arrived runs nothing.
    OvDataPack unknown;
    unknown.setValue("filePath", source.filePath("never-sent.run"));
    const int refusals = there->refusals().size();
    ask(13012, unknown, password);
    ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() > refusals; }, 10000));
    EXPECT_TRUE(there->refusals().last().contains("no installer never-sent.run arrived"));
    EXPECT_EQ(there->installersStarted(), 1);
}

TEST_F(TwoMachines, AFetchedLogFileArrivesAndOpensInTheEditor)
{
    QTemporaryDir tools;
    const QString opened = tools.filePath("opened");
    const QString editor = tools.filePath("editor");
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\n").arg(opened).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    OvScopedSetting editorSetting("DaemonTextEditor", editor);
    QFile log(QDir(logFolder()).filePath("fetched.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("the show ran\n");
    log.close();
    const QString arrived = QDir(OvDaemonTransfer::receiveFolder()).filePath("fetched.log");
    QFile::remove(arrived);

    OvDataPack download;
    download.setValue("filePath", log.fileName());
    ask(13008, download, password);
    ASSERT_TRUE(turnEventsUntil([&] { return QFile::exists(opened); }, 20000));
    QFile seen(opened);
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(seen.readAll()).trimmed(), QFileInfo(arrived).absoluteFilePath());
    QFile received(arrived);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), QByteArray("the show ran\n"));
    received.remove();
}

TEST(OvRemoteLogFolder, AMissingFolderListsAsTheEmptyPack)
{
    QTemporaryDir dir;
    const OvDataPack listing = OvRemoteLogFolder::listing(dir.filePath("none"));
    EXPECT_TRUE(listing.isEmpty());
    EXPECT_EQ(OvRemoteLogFolder::listing(dir.path()).childCount(), 0);
    EXPECT_EQ(OvRemoteLogFolder::listing(dir.path()).name(), QStringLiteral("dir"));
}

TEST(OvRemoteLogFolder, OnlyLogAndTextFilesInsideTheFolderAreServed)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkpath("Log/sub");
    root.mkpath("Log/folder.log");
    for (const char *name : {"Log/a.log", "Log/b.ini", "Log/sub/c.txt", "outside.log", "Log/d.LOG"}) {
        QFile file(root.filePath(name));
        file.open(QIODevice::WriteOnly);
    }
    QFile::link(root.filePath("outside.log"), root.filePath("Log/link.log"));
    const QString folder = root.filePath("Log");
    const struct
    {
        QString path;
        bool served;
    } cases[] = {
        {folder + "/a.log", true},
        {folder + "/sub/c.txt", true},
        {folder + "/b.ini", false},
        {folder + "/d.LOG", false},
        {folder + "/link.log", false},
        {folder + "/../outside.log", false},
        {folder + "/missing.log", false},
        {folder + "/folder.log", false},
        {folder, false},
        {QString(), false},
    };
    for (const auto &one : cases) {
        QString why;
        const QString served = OvRemoteLogFolder::servable(folder, one.path, &why);
        EXPECT_EQ(!served.isEmpty(), one.served) << one.path.toStdString();
        EXPECT_EQ(why.isEmpty(), one.served) << one.path.toStdString();
    }
    QString why;
    EXPECT_TRUE(OvRemoteLogFolder::servable(QString(), folder + "/a.log", &why).isEmpty());
}

TEST_F(TwoMachines, ARestartEndsOnlyTheInstalledProgramAndStartsItInItsWorkMode)
{
    NotingProgram installed;
    OvScopedSetting program("DaemonMainProgram", installed.path);
    OvScopedSetting role("OrvaneDeviceRole", 1);
    // Node 0's main program is this test, which is not the installed one.
    ASSERT_EQ(link->programPid(), QCoreApplication::applicationPid());
    OvDataPack start;
    start.setValue("appType", 1);
    start.setValue("appModel", 0);
    start.setValue("connectName", "node 0");
    OvPeerCommandProof::sign(start, 1510, "node 0",
                             OvPeerCommandProof::localKey(*OvConfiger::instance()),
                             QDateTime::currentMSecsSinceEpoch());
    cores[1]->sendCommand(cores[1]->connectionNames().first(), 1510, start);
    ASSERT_TRUE(turnEventsUntil([&] { return installed.starts() == 1; }, 10000));
    ASSERT_EQ(here->refusals().size(), 1);
    EXPECT_TRUE(here->refusals()[0].contains("is not ended"));
    EXPECT_EQ(OvConfiger::instance()->value("OrvaneDeviceRole").toInt(), 2);
    // The restart forgot the program: its link's drop starts nothing more.
    main->close();
    ASSERT_TRUE(turnEventsUntil([&] { return !link->programRuns(); }, 5000));
    EXPECT_EQ(link->restarts(), 0);
}

// The security types a VNC server offers in the RFB 3.8 greeting.
QByteArray offeredSecurity(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(1000))
        return QByteArray();
    QByteArray greeting;
    while (greeting.size() < 12 && socket.waitForReadyRead(3000))
        greeting += socket.readAll();
    if (!greeting.startsWith("RFB "))
        return QByteArray();
    socket.write("RFB 003.008\n");
    QByteArray answer = greeting.mid(12);
    while ((answer.isEmpty() || answer.size() < 1 + quint8(answer[0])) && socket.waitForReadyRead(3000))
        answer += socket.readAll();
    return answer.isEmpty() ? QByteArray() : answer.mid(1, quint8(answer[0]));
}

TEST_F(TwoMachines, TheVncServerStartsOnceWithItsPasswordOnlyAndStops)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("DISPLAY", ":91");
    QTemporaryDir dir;
    const QString passwords = dir.filePath("vncpass");
    ASSERT_EQ(QProcess::execute("x11vnc", {"-storepasswd", "vnc secret", passwords}), 0);
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    OvScopedSetting portSetting("DaemonVncPort", port);
    OvDataPack operate;
    operate.setValue("appType", 3);
    operate.setValue("appControl", 1);

    {
        // No password file, no server.
        OvScopedSetting none("DaemonVncPasswordFile", QString());
        ask(13018, operate, password);
        ASSERT_TRUE(turnEventsUntil([&] { return there->refusals().size() == 1; }, 10000));
        EXPECT_FALSE(there->vncRuns());
    }
    OvScopedSetting file("DaemonVncPasswordFile", passwords);
    OvTest::LogCapture log;
    ask(13018, operate, password);
    ask(13018, operate, password);
    ASSERT_TRUE(turnEventsUntil([&] { return !log.linesContaining("VNC 运行中").isEmpty(); }, 10000));
    ASSERT_TRUE(there->vncRuns());
    QByteArray offered;
    ASSERT_TRUE(turnEventsUntil([&] { return !(offered = offeredSecurity(port)).isEmpty(); }, 15000));
    EXPECT_EQ(offered, QByteArray(1, 2));
    ASSERT_TRUE(turnEventsUntil(
        [&] {
            OvNetData node;
            cores[0]->nodeRecord(link->peerKeyOf("node 1"), node);
            return node.data.value("third_app_status").value("running").toStringList() == QStringList{"3"};
        },
        10000));

    operate.setValue("appControl", 2);
    ask(13018, operate, password);
    ASSERT_TRUE(turnEventsUntil([&] { return !there->vncRuns(); }, 10000));
    // It ends on its own time; the daemon does not wait for it.
    EXPECT_TRUE(turnEventsUntil([&] { return offeredSecurity(port).isEmpty(); }, 10000));
    ask(13018, operate, password);
    EXPECT_TRUE(turnEventsUntil([&] { return !log.linesContaining("VNC 未运行").isEmpty(); }, 10000));
}

} // namespace NetHandleDaemonTests
