#pragma once
// The daemon's end of the daemon link to the main program of its machine:
// it starts the link, keeps who the main program is (its process id from
// the socket's credentials, never from what it says), publishes whether
// it is a display station to the peer daemons, and while asked (13003 to
// 13004) sends the status of this machine and of every peer daemon (13005)
// each second. When the link drops without a goodbye (13006) it starts the
// installed main program again. It carries the program's maintenance
// requests (13007 to 13018) to the daemon of the machine they name, signed
// with the access password the program gave for that machine (which never
// leaves this machine).
#include "app/OvStatusReportIdentities.h"

#include "remote/daemonlink/OvDaemonNetData.h"

#include <QObject>
#include <QMultiMap>
#include <QSet>
#include <QTimer>

class OvDataPackRecordWriter;
class OvSDNetwork;
class OvNetData;

class OvDaemonProgramLink : public QObject
{
    Q_OBJECT
public:
    enum Message {
        LinkState = 13001,
        ProgramIdentity = 13002,
        StartReports = 13003,
        StopReports = 13004,
        StatusReport = 13005,
        ProgramQuits = 13006,
        InstallerProgress = 13010,
        InstallerResult = 13011,
        RemoteLogListing = 13019,
    };
    // Daemon to daemon: this installer comes (with the proof of the
    // target's access password), the target's answer that it awaits it, and
    // the target's word that it did not run the installer asked for.
    enum PeerCommand { InstallerAnnounced = 1517, InstallerAwaited = 1518, UpgradeRefused = 1519 };
    // The result 13011 carries for an installer the target refused to run.
    static constexpr int upgradeRefusedResult = 5;
    static constexpr int reportIntervalMs = 1000;

    // `peers` (not owned) is the peer network core; null before it runs.
    explicit OvDaemonProgramLink(OvSDNetwork *peers, QObject *parent = nullptr);
    ~OvDaemonProgramLink() override;

    void start();

    bool programRuns() const { return runs; }
    qint64 programPid() const { return pid; }
    QString programPath() const { return appFilePath; }
    bool programSaidGoodbye() const { return saidGoodbye; }
    // How often the link drop started the program again.
    int restarts() const { return restartCount; }
    // The next link drop starts nothing: the program is ended on purpose.
    void forgetProgram();
    // The peer command a main program's request becomes, 0 for none.
    static int peerCommandOf(int request);
    // The connection of the peer daemon named so (node name or key); empty
    // when none is connected.
    QString peerKeyOf(const QString &connectName) const;
    // Whether this machine asked that peer for its logs and awaits them;
    // the first answer takes the wish.
    bool takeListingWish(const QString &peerKey);
    // Whether this machine asked that peer for the log file of that name,
    // which has now arrived; the first arrival takes the wish.
    bool takeFetchedLog(const QString &peerKey, const QString &name);
    // The installer announced to that peer which it now awaits: its local
    // path, taken once; empty when none was announced.
    QString takeAnnouncedInstaller(const QString &peerKey, const QString &filePath);
    // A peer's refusal to run the installer this machine asked it to run
    // goes to the main program (13011, with the reason); false when this
    // machine asked that peer for no such upgrade.
    bool reportUpgradeRefused(const QString &peerKey, const OvDataPack &refusal);

    // This machine first, then each connected peer daemon.
    OvDaemonLib::OvDaemonNetData statusReport() const;
    // The same report in the bytes its pack would have, written straight
    // from the peers' records: what goes to the program each second.
    QByteArray statusReportBytes() const;

protected:
    void customEvent(QEvent *event) override;

private:
    void linkChanged(bool up);
    void takeIdentity(const OvDataPack &pack);
    void sendReport();
    void restartProgram();
    void forward(int request, OvDataPack pack);
    // The log file asked of a peer is taken when it comes, and nothing else.
    void expectLogFile(const QString &key, const OvDataPack &pack);
    // 13009: the installer's size goes to the peer first; the file follows
    // once the peer awaits it (1518).
    bool announceInstaller(const QString &key, OvDataPack &pack);
    // The installer's progress and end, from the transfer's bus messages.
    void reportInstaller(int id, QEvent *event);
    static OvDaemonLib::OvDaemonNetDataItem itemOf(const OvNetData &node);
    // This machine's own flags, which its record does not carry.
    struct OwnFlags
    {
        bool thin;
        bool password;
    };
    // One machine's child record of the report at its place; `own` for
    // this machine.
    void writeItem(OvDataPackRecordWriter &writer, int place, const OvNetData &node, const OwnFlags *own) const;

    OvSDNetwork *peers;
    QTimer reports;
    bool runs = false;
    qint64 pid = -1;
    QString appFilePath;
    bool isDebug = false;
    bool isThin = false;
    bool saidGoodbye = false;
    bool forgotten = false;
    int restartCount = 0;
    // What names each machine in the report, written once: the report
    // names every machine each second.
    mutable OvStatusReportIdentities identities;
    QSet<QString> listingWishes;
    // Per peer, the names of the log files asked for and not yet arrived.
    QMultiMap<QString, QString> logsAsked;
    // Per peer, the installers announced and not yet awaited.
    QMultiMap<QString, QString> announced;
    // Per peer, the installers on their way.
    QMultiMap<QString, QString> installersSent;
    // Per peer, the installers it was asked to run.
    QMultiMap<QString, QString> upgradesAsked;
};
