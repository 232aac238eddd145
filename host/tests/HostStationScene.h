#pragma once
// Test hosts on 127.0.0.1 as stations of one group (one station secret),
// each with its own settings, discovery port and identifier, driven by
// their --station and --transfer commands (and further host lines).
#include "HostSceneRun.h"
#include "support/OvFreeUdpPorts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace StationScene {

const QString groupSecret = QStringLiteral("one station group");

struct Station
{
    QString product;
    QString identifier;
    int role = 2;
    bool withSecret = true;
    QStringList extraSettings;
    QStringList first;      // host options and their values, before the station lines
    QStringList commands;   // --station lines
    QStringList transfers;  // --transfer lines, after them
    QStringList more;       // further host options and their values, after those
    // A folder this station does not see, as on a machine of its own (a
    // mount namespace of its own with an empty folder over it).
    QString hiddenFolder;
    int quitAfterMs = 200000;
    quint16 discoveryPort = 0;
    // The machine it runs on: its address, and the command line before the
    // program that puts it there (empty: this machine's loopback).
    QString address = QStringLiteral("127.0.0.1");
    QStringList wrapper;
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> process;
    QString out;

    QString key() const { return address + QLatin1Char(':') + identifier; }
};

// Gives each station a discovery port of its own that is free now.
inline void giveFreePorts(const std::vector<Station *> &stations)
{
    const QList<quint16> ports = OvTest::freeUdpPorts(int(stations.size()));
    for (size_t i = 0; i < stations.size(); ++i)
        stations[i]->discoveryPort = ports[int(i)];
}

inline QString targetsOf(const std::vector<Station *> &stations, const Station &self)
{
    QStringList targets;
    for (const Station *other : stations)
        if (other != &self)
            targets << QStringLiteral("%1:%2").arg(other->address).arg(other->discoveryPort);
    return targets.join(QLatin1Char(','));
}

inline bool store(Station &station, const std::vector<Station *> &stations, QString *why)
{
    QStringList settings = HostSceneRun::glPaintSettings(10);
    settings << QStringLiteral("StationIdentifier=%1").arg(station.identifier)
             << QStringLiteral("OrvaneDeviceRole=%1").arg(station.role) << QStringLiteral("SyncCommandEnable=true")
             << QStringLiteral("StationDiscoveryPort=%1").arg(station.discoveryPort)
             << QStringLiteral("StationDiscoveryTargets=%1").arg(targetsOf(stations, station));
    if (station.withSecret)
        settings << QStringLiteral("StationSecret=%1").arg(groupSecret);
    settings << station.extraSettings;
    return HostSceneRun::storeHostSettings(*station.home, station.product, settings, why);
}

// The file the station's error channel (its log) goes to.
inline QString errorsFile(const Station &station)
{
    return station.home->filePath(QStringLiteral("stderr.txt"));
}

inline void start(OvXvfbDisplay &display, Station &station)
{
    QStringList arguments{"--product", station.product, "--project",
                          "create=" + station.home->filePath(QStringLiteral("project/") + station.product)};
    arguments << station.first;
    for (const QString &command : station.commands)
        arguments << QStringLiteral("--station") << command;
    for (const QString &command : station.transfers)
        arguments << QStringLiteral("--transfer") << command;
    arguments << station.more;
    arguments << "--editor" << "quit" << "--quit-after" << QString::number(station.quitAfterMs);
    station.process = std::make_unique<QProcess>();
    station.process->setProcessEnvironment(HostSceneRun::hostEnvironment(display, *station.home));
    // Nobody reads the error channel while another station is waited for: a
    // full pipe would stop a station's logging thread in the middle of its work.
    station.process->setStandardErrorFile(errorsFile(station));
    if (!station.wrapper.isEmpty()) {
        station.process->start(station.wrapper.first(),
                               station.wrapper.mid(1) + QStringList{HostSceneRun::hostPath()} + arguments);
        return;
    }
    if (station.hiddenFolder.isEmpty()) {
        station.process->start(HostSceneRun::hostPath(), arguments);
        return;
    }
    station.process->start(QStringLiteral("unshare"),
                           QStringList{"-m", "sh", "-c", "mount -t tmpfs none \"$1\" && shift && exec \"$@\"", "sh",
                                       station.hiddenFolder, HostSceneRun::hostPath()}
                               + arguments);
}

// Whether this machine can give a station a mount namespace of its own.
inline bool canHideFolders()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {"-m", "sh", "-c", "mount -t tmpfs none /mnt"});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Why stations that each keep a folder to themselves cannot run here
// (empty when they can).
inline QString whyNoHiddenFolders()
{
    if (!OvXvfbDisplay::isAvailable())
        return QStringLiteral("no Xvfb");
    if (!canHideFolders())
        return QStringLiteral("no mount namespace for a station of its own");
    return QString();
}

inline void finish(Station &station)
{
    station.process->waitForFinished(station.quitAfterMs + 60000);
    station.out += QString::fromUtf8(station.process->readAllStandardOutput());
    if (station.process->state() != QProcess::NotRunning) {
        station.process->kill();
        station.process->waitForFinished(5000);
        station.out += QStringLiteral("\nHOST killed\n");
    }
}

// Waits (a generous bound: it catches a hang) until the running station
// has said the text on its output, which it keeps.
inline bool waitUntilSaid(Station &station, const QString &text, int milliseconds = 240000)
{
    QElapsedTimer waited;
    waited.start();
    while (!station.out.contains(text)) {
        if (waited.elapsed() > milliseconds || station.process->state() == QProcess::NotRunning)
            return false;
        station.process->waitForReadyRead(200);
        station.out += QString::fromUtf8(station.process->readAllStandardOutput());
    }
    return true;
}

// The first station started and waited for until it runs its first
// station line, then the others: a station drops the commands that reach it
// before its project is open, so the one that receives them goes first.
// False, with why, when the first did not get there.
inline bool runFirstThenTogether(OvXvfbDisplay &display, Station &first, const std::vector<Station *> &others,
                                 QString *why)
{
    std::vector<Station *> stations{&first};
    stations.insert(stations.end(), others.begin(), others.end());
    for (Station *station : stations)
        if (!store(*station, stations, why))
            return false;
    start(display, first);
    if (!waitUntilSaid(first, QStringLiteral("STATION "), 180000)) {
        *why = QStringLiteral("the first station did not start: ") + first.out;
        return false;
    }
    for (Station *station : others)
        start(display, *station);
    for (Station *station : stations)
        finish(*station);
    return true;
}

// What the station wrote on its error channel, for a check that fails.
inline QString errors(const Station &station)
{
    QFile file(errorsFile(station));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline QString said(const Station &station, const char *command, int nth = 0)
{
    return HostSceneRun::answer(station.out, QStringLiteral("STATION"), QString::fromLatin1(command), nth);
}

inline QString transferSaid(const Station &station, const char *command, int nth = 0)
{
    return HostSceneRun::answer(station.out, QStringLiteral("TRANSFER"), QString::fromLatin1(command), nth);
}

// Each station on a display of its own, as each machine has its screens.
inline bool runTogether(const std::vector<OvXvfbDisplay *> &displays, const std::vector<Station *> &stations,
                        QString *why)
{
    for (Station *station : stations)
        if (!store(*station, stations, why))
            return false;
    for (size_t i = 0; i < stations.size(); ++i)
        start(*displays[i], *stations[i]);
    for (Station *station : stations)
        finish(*station);
    return true;
}

inline bool runTogether(OvXvfbDisplay &display, const std::vector<Station *> &stations, QString *why)
{
    return runTogether(std::vector<OvXvfbDisplay *>(stations.size(), &display), stations, why);
}

} // namespace StationScene
