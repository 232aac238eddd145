// Two machines on one host: two network namespaces joined by a virtual
// cable, an OvDaemon on each as the unprivileged user, with fixed ports and
// one station secret, and a stand-in for B's main program on B's daemon
// link (a relay run as that user, the test writing and reading the link's
// own envelopes through it). B's daemon reports both machines, fetches a
// log file of A's with the proof of A's access password and sends a 1 GiB
// installer to A, md5sum agreeing; the same download without the proof or
// for a path outside A's log folder is refused and logged; B's daemon
// killed in the middle of a file leaves no part of it on A; and of two
// installers B sends A to run, A refuses the one a stranger signed and runs
// the publisher's, ending its daemon with 0.
#include "OvDaemonRun.h"

#include "remote/daemonlink/OvDaemonLinkRecords.h"
#include "remote/daemonlink/OvDaemonNetData.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "network/transfer/OvTransferChannel.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvInstallerPublisher.h"
#include "support/OvStationLan.h"
#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

#include <tuple>

namespace DaemonTwoMachinesTests {

using namespace OvDaemonTest;

const QByteArray secret = QByteArrayLiteral("the stage's secret");
const QString password = QStringLiteral("stage door");
// Each machine has its network to itself: the same ports on both.
constexpr quint16 discoveryPort = 47301;
constexpr quint16 tcpPort = 47302;

// One machine: its home, settings and daemon.
struct Machine
{
    Machine(const OvTest::StationLan &lan, int index, const QString &name, const QString &publisherKey)
        : lan(lan), index(index), name(name)
    {
        OvConfigLocations where = home.settingsLocations();
        OvConfiger settings(where);
        settings.loadConfig();
        settings.setSecret(QStringLiteral("StationSecret"));
        settings.setConfigValue(QStringLiteral("StationSecret"), QString::fromUtf8(secret));
        settings.setConfigValue(QStringLiteral("OrvanePassword"), OvCloudUserPasswords::hashPassword(password, 1000));
        settings.setConfigValue(QStringLiteral("UpdatePublisherKey"), publisherKey);
        // A fetched log opens in the "editor", which notes what it opened.
        const QString editor = home.path(QStringLiteral("editor"));
        QFile script(editor);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(opened()).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        settings.setConfigValue(QStringLiteral("DaemonTextEditor"), editor);
        QDir().mkpath(logFolder());
    }
    void start(const Machine &other)
    {
        home.handOver();
        daemon = std::make_unique<ProgramRun>(
            home, QStringLiteral("OvDaemon"),
            QStringList{"--discovery-port", QString::number(discoveryPort), "--discovery-targets",
                        QStringLiteral("%1:%2").arg(other.address()).arg(discoveryPort), "--tcp-port",
                        QString::number(tcpPort), "--node-name", name},
            std::function<void(QProcessEnvironment &)>(), false, lan.wrapper(index));
    }
    QString address() const { return lan.address(index); }
    // A peer on an address of its own is known by address and product.
    QString key() const { return address() + QStringLiteral(":Orvane Y4"); }
    QString logFolder() const { return home.path(QStringLiteral("data/Orvane/Log")); }
    QString temporary(const QString &file = QString()) const { return home.path(QStringLiteral("tmp/") + file); }
    QString opened() const { return home.path(QStringLiteral("opened")); }
    QStringList leftovers() const
    {
        return QDir(temporary()).entryList({QStringLiteral("*") + QLatin1String(OvTransferChannel::temporarySuffix)},
                                           QDir::AllEntries | QDir::Hidden);
    }

    const OvTest::StationLan &lan;
    const int index;
    const QString name;
    Home home;
    std::unique_ptr<ProgramRun> daemon;
};

// B's main program: a relay on the daemon link run as the programs' user
// (the daemon takes no other), which the test writes and reads through.
class ProgramStandIn
{
public:
    ProgramStandIn(const OvTest::StationLan &lan, const Machine &machine)
    {
        static const char *relay =
            "import os, socket, sys, threading, time\n"
            "s = socket.socket(socket.AF_UNIX)\n"
            "for _ in range(200):\n"
            "    try:\n"
            "        s.connect(sys.argv[1]); break\n"
            "    except OSError:\n"
            "        time.sleep(0.1)\n"
            "def up():\n"
            "    while True:\n"
            "        d = os.read(0, 65536)\n"
            "        if not d: break\n"
            "        s.sendall(d)\n"
            "threading.Thread(target=up, daemon=True).start()\n"
            "while True:\n"
            "    d = s.recv(65536)\n"
            "    if not d: break\n"
            "    os.write(1, d)\n";
        const QString id = QString::number(unprivilegedId);
        QStringList command = lan.wrapper(machine.index)
                              + QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + id,
                                            QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"),
                                            QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
                                            QString::fromLatin1(relay),
                                            machine.home.runtimeFolder() + QStringLiteral("/OrvaneY4_DaemonLib")};
        process.setProcessEnvironment(machine.home.environment());
        process.start(command.takeFirst(), command);
        process.waitForStarted(10000);
    }
    ~ProgramStandIn()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    void send(int type, const OvDataPack &pack)
    {
        process.write(OvRecordEnvelope::wrap(OvDaemonLib::OvDaemonLinkRecords::write(
            OvDaemonLib::OvDaemonLinkRecords::Command{type, OvDataPack::toByteArray(pack)})));
        process.waitForBytesWritten(5000);
    }
    // Reads what the daemon sent until `done` holds for the messages so far.
    bool waitFor(const std::function<bool(const QList<std::tuple<int, OvDataPack>> &)> &done, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done(messages) && timer.elapsed() < timeoutMs && process.state() == QProcess::Running) {
            process.waitForReadyRead(100);
            take();
        }
        return done(messages);
    }
    // The last message of the type, or an empty pack.
    OvDataPack last(int type) const
    {
        for (int i = messages.size() - 1; i >= 0; --i)
            if (std::get<0>(messages[i]) == type)
                return std::get<1>(messages[i]);
        return OvDataPack();
    }

    QList<std::tuple<int, OvDataPack>> messages;
    QProcess process;

private:
    void take()
    {
        reader.append(process.readAllStandardOutput());
        QByteArray record;
        while (reader.next(&record) != OvEnvelopeReader::Status::NeedMore) {
            OvDaemonLib::OvDaemonLinkRecords::Command command;
            OvDataPack pack;
            if (OvDaemonLib::OvDaemonLinkRecords::read(record, command)
                && OvDataPack::tryFromByteArray(command.payload, pack))
                messages.append({command.type, pack});
            record.clear();
        }
    }

    OvEnvelopeReader reader;
};

OvDataPack request(const Machine &target, const QString &filePath, bool withProof)
{
    OvDataPack pack;
    pack.setValue("filePath", filePath);
    pack.setValue("connectName", target.name);
    if (withProof)
        pack.setValue("accessPassword", password);
    return pack;
}

bool hasType(const QList<std::tuple<int, OvDataPack>> &messages, int type, const QString &filePath)
{
    for (const auto &message : messages)
        if (std::get<0>(message) == type && std::get<1>(message).value("filePath").toString() == filePath)
            return true;
    return false;
}

TEST(OvDaemonTwoMachines, TwoDaemonsOnTheirOwnNetworksReportFetchAndSendAndRefuseWhatIsNotProven)
{
    if (!runsAsRoot())
        GTEST_SKIP() << "two network namespaces need root";
    OvTest::StationLan lan;
    if (!lan.ready())
        GTEST_SKIP() << "no network namespaces on this host";
    OvTest::InstallerPublisher publisher;
    OvTest::InstallerPublisher stranger;
    ASSERT_TRUE(publisher.valid() && stranger.valid());
    Machine a(lan, 0, QStringLiteral("machine-a"), publisher.publicKey());
    Machine b(lan, 1, QStringLiteral("machine-b"), publisher.publicKey());
    const QString connected = QStringLiteral("Peer daemon connected: ");
    a.start(b);
    b.start(a);
    ASSERT_TRUE(a.daemon->waitForLog(connected + b.key(), 30000)) << a.daemon->log().toStdString();
    ASSERT_TRUE(b.daemon->waitForLog(connected + a.key(), 30000)) << b.daemon->log().toStdString();

    auto standIn = std::make_unique<ProgramStandIn>(lan, b);
    ASSERT_TRUE(b.daemon->waitForLog(QStringLiteral("The main program is linked"), 30000))
        << b.daemon->log().toStdString();
    ProgramStandIn *program = standIn.get();

    // Reports: this machine first, then A as B's daemon sees it.
    program->send(13003, OvDataPack());
    OvDaemonLib::OvDaemonNetData report;
    ASSERT_TRUE(program->waitFor(
        [&](const QList<std::tuple<int, OvDataPack>> &) {
            report = OvDaemonLib::OvDaemonNetData();
            report.fromPack(program->last(13005));
            return report.items.size() == 2 && report.items[1].mem_usage > 0;
        },
        30000))
        << b.daemon->log().toStdString();
    EXPECT_EQ(report.items[0].userName, b.name);
    EXPECT_EQ(report.items[1].userName, a.name);
    EXPECT_EQ(report.items[1].address, a.address());
    EXPECT_TRUE(report.items[1].pwd);
    EXPECT_LE(report.items[1].mem_usage, 100);

    // A log file of A's, asked with the proof, arrives whole and opens.
    const QString logFile = a.logFolder() + QStringLiteral("/show.log");
    ASSERT_TRUE(writeVaried(logFile, 16));
    a.home.handOver();
    program->send(13008, request(a, logFile, true));
    ASSERT_TRUE(OvTest::waitUntil([&] { return QFile::exists(b.opened()); }, 60000)) << b.daemon->log().toStdString();
    EXPECT_EQ(md5Of(b.temporary(QStringLiteral("show.log"))), md5Of(logFile));
    EXPECT_EQ(QString::fromUtf8(fileText(b.opened())).trimmed(), b.temporary(QStringLiteral("show.log")));

    // Without the proof, or outside the log folder: refused and logged.
    program->send(13008, request(a, logFile, false));
    EXPECT_TRUE(a.daemon->waitForLog(QStringLiteral("Command 1515 from %1 refused").arg(b.key()), 20000))
        << a.daemon->log().toStdString();
    ASSERT_TRUE(writeVaried(a.home.path(QStringLiteral("data/x.log")), 1));
    a.home.handOver();
    program->send(13008, request(a, a.logFolder() + QStringLiteral("/../../x.log"), true));
    EXPECT_TRUE(a.daemon->waitForLog(QStringLiteral("asked by %1 refused: the file is not in the log folder").arg(b.key()), 20000))
        << a.daemon->log().toStdString();
    EXPECT_FALSE(QFile::exists(b.temporary(QStringLiteral("x.log"))));

    // A 1 GiB installer goes from B to A's temporary folder.
    const QString installer = b.home.path(QStringLiteral("setup.run"));
    ASSERT_TRUE(writeVaried(installer, 1024));
    b.home.handOver();
    program->send(13009, request(a, installer, true));
    ASSERT_TRUE(program->waitFor([&](const auto &messages) { return hasType(messages, 13011, installer); }, 180000))
        << b.daemon->log().toStdString() << a.daemon->log().toStdString();
    EXPECT_EQ(program->last(13011).value("result").toInt(), 0);
    EXPECT_TRUE(hasType(program->messages, 13010, installer));
    EXPECT_EQ(md5Of(a.temporary(QStringLiteral("setup.run"))), md5Of(installer));
    QFile::remove(a.temporary(QStringLiteral("setup.run")));

    // B's daemon killed in the middle of the next one: A keeps no part.
    const QString second = b.home.path(QStringLiteral("second.run"));
    ASSERT_TRUE(QFile::link(installer, second) || QFile::copy(installer, second));
    program->send(13009, request(a, second, true));
    ASSERT_TRUE(program->waitFor([&](const auto &messages) { return hasType(messages, 13010, second); }, 60000))
        << b.daemon->log().toStdString();
    ::kill(pid_t(b.daemon->pid()), SIGKILL);
    ASSERT_TRUE(a.daemon->waitForLog(QStringLiteral("Peer connection ended: ") + b.key(), 30000))
        << a.daemon->log().toStdString();
    EXPECT_TRUE(OvTest::waitUntil([&] { return a.leftovers().isEmpty(); }, 10000)) << a.leftovers().join(',').toStdString();
    EXPECT_FALSE(QFile::exists(a.temporary(QStringLiteral("second.run"))));

    // B again: its installer runs on A only when the publisher signed it,
    // and A's daemon then ends, with 0.
    standIn.reset();
    b.start(a);
    ASSERT_TRUE(b.daemon->waitForLog(connected + a.key(), 30000)) << b.daemon->log().toStdString();
    standIn = std::make_unique<ProgramStandIn>(lan, b);
    program = standIn.get();
    ASSERT_TRUE(b.daemon->waitForLog(QStringLiteral("The main program is linked"), 30000))
        << b.daemon->log().toStdString();
    const QString ran = a.home.path(QStringLiteral("upgraded"));
    for (const char *name : {"forged.run", "upgrade.run"}) {
        const bool genuine = QByteArray(name) == "upgrade.run";
        const QString path = b.home.path(QLatin1String(name));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$0\" > '%1'\n").arg(ran).toUtf8());
        script.close();
        ASSERT_TRUE((genuine ? publisher : stranger).signBeside(path));
        b.home.handOver();
        program->send(13009, request(a, path, true));
        ASSERT_TRUE(program->waitFor([&](const auto &messages) { return hasType(messages, 13011, path); }, 30000))
            << b.daemon->log().toStdString();
        ASSERT_EQ(program->last(13011).value("result").toInt(), 0);
        program->send(13012, request(a, path, true));
        if (!genuine) {
            EXPECT_TRUE(a.daemon->waitForLog(QStringLiteral("refused: the signature does not match"), 20000))
                << a.daemon->log().toStdString();
            EXPECT_TRUE(a.daemon->running());
            // B's program hears that A did not run it, and why.
            EXPECT_TRUE(program->waitFor([&](const auto &) { return program->last(13011).value("result").toInt() == 5; },
                                         20000));
            EXPECT_TRUE(program->last(13011).value("reason").toString().contains("does not match"));
        }
    }
    ASSERT_TRUE(a.daemon->finish(30000)) << a.daemon->log().toStdString();
    EXPECT_EQ(a.daemon->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(a.daemon->exitCode(), 0);
    ASSERT_TRUE(OvTest::waitUntil([&] { return QFile::exists(ran); }, 10000)) << a.daemon->log().toStdString();
    EXPECT_EQ(QString::fromUtf8(fileText(ran)).trimmed(), a.temporary(QStringLiteral("upgrade.run")));
}

} // namespace DaemonTwoMachinesTests
