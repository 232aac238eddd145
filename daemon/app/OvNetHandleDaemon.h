#pragma once
// Carries out on this machine what peer daemons ask: start and restart of
// the main program in a work mode (1509, 1510), reboot and power-off (1511,
// 1512), the VNC server (1516), the log listing (1513) and the listing a
// peer sent back (1514, only when this machine asked for it). Commands come
// only from connections that proved the station secret; those that change
// the machine must also carry the proof of its access password
// (OvPeerCommandProof), and are refused and logged without one. It
// publishes every second what the peers show of this machine: its
// processor and memory load, the auxiliary programs it runs and whether a password is set, with its salt.
//
// A log download (1515) is checked (only .log and .txt files inside the
// main program's log folder) and the file sent back over the daemon's file
// transfer; one this machine asked for opens in the text editor when it
// arrives. An installer announced with the proof (1517) is awaited with its
// signature file and the peer told so (1518), which then sends both. An
// upgrade (1508) runs a received installer only when its signature is the
// publisher's ("UpdatePublisherKey"): by argument vector, and the daemon
// ends only once it started; anything else is refused, and the requester
// told why (1519), which its main program shows.
#include "datapack/OvDataPack.h"

#include "app/OvPeerCommandProof.h"
#include "app/OvRcConsumptionDetector.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class OvSDNetwork;
class OvDaemonProgramLink;
class QProcess;

class OvNetHandleDaemon : public QObject
{
    Q_OBJECT
public:
    enum AppType { MainProgram = 1, VncServer = 3 };
    static constexpr int publishIntervalMs = 1000;
    static constexpr int restartDelayMs = 2000;
    static constexpr int rebootDelayMs = 1000;
    // How long reboot and power-off wait for the main program to quit.
    static constexpr int programQuitWaitMs = 10000;
    static constexpr int upgradeDelayMs = 1000;
    // How long a VNC server may take to end before it is killed.
    static constexpr int vncStopGraceMs = 2000;
    // The installers the daemon runs: self-running ones.
    static constexpr const char *installerSuffix = ".run";
    static constexpr const char *publisherKeySetting = "UpdatePublisherKey";
    // Ends the daemon (its control's quit).
    static constexpr int quitMessage = 1004;

    OvNetHandleDaemon(OvSDNetwork *peers, OvDaemonProgramLink *link, QObject *parent = nullptr);
    ~OvNetHandleDaemon() override;

    // The role a work mode writes ("OrvaneDeviceRole"), 0 for none.
    static int roleOfMode(int appModel);
    // "DaemonMainProgram" with the work mode's role, else the display program.
    void startMainProgram(const OvDataPack &pack);
    bool vncRuns() const { return helpers.contains(VncServer); }
    // The refusals and failures so far, for the log and the tests.
    QStringList refusals() const { return refused; }
    int installersStarted() const { return installersRun; }
    // The power action after the program quit; the system's by default.
    std::function<bool(bool reboot)> powerAction;

    // Whether /proc says the process runs the program.
    static bool processRuns(qint64 pid, const QString &program);

public Q_SLOTS:
    void takeCommand(const QString &key, int type, const OvDataPack &pack);

protected:
    // The file transfer's arrivals (1507).
    void customEvent(QEvent *event) override;

private:
    bool isAllowed(const QString &key, int type, const OvDataPack &pack);
    void refuse(const QString &why);
    void publishStatus();
    void restartMainProgram(const OvDataPack &pack);
    void powerDown(bool reboot);
    void operateApp(const OvDataPack &pack);
    void startVncServer();
    void stopVncServer();
    void replyLogList(const QString &key, const OvDataPack &pack);
    void sendLogFile(const QString &key, const OvDataPack &pack);
    // A peer's installer is awaited only when announced with the proof and
    // within the size bound; this machine's goes only to a peer it was
    // announced to.
    void awaitInstaller(const QString &key, const OvDataPack &pack);
    // A received file: a log file this machine asked for opens in the text
    // editor (by argument vector); anything else stays where it landed.
    void takeArrival(const QString &key, const QString &path);
    void sendInstaller(const QString &key, const OvDataPack &pack);
    // The received installer the request names, when its signature holds;
    // empty (refused, logged) otherwise.
    QString verifiedInstaller(const QString &key, const QString &filePath);
    void upgrade(const QString &key, const OvDataPack &pack);
    bool runInstaller(const QString &installer);
    // Tells the requester that the installer it named did not run, and why.
    void tellUpgradeRefused(const QString &key, const QString &filePath);
    void endMainProgram();

    OvSDNetwork *peers;
    OvDaemonProgramLink *link;
    QTimer publishing;
    QMap<int, QProcess *> helpers;
    // A VNC server asked to end that has not ended yet (it keeps its port).
    QPointer<QProcess> stoppingVnc;
    // Every file the transfer stored, by its name: the later one wins.
    QMap<QString, QString> receivedFiles;
    int installersRun = 0;
    OvPeerCommandProof proofs;
    OvRcConsumptionDetector usage;
    QStringList refused;
};
