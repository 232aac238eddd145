#pragma once
// The daemon's control object: at start it takes the product's settings,
// settles where the peer network will look for peers (settings, then the
// command line), registers the daemon to start at every log-in, keeps
// watch over the single-instance lock, shows the tray icon, runs the peer
// network core on its thread with the daemon's file transfer, links to the
// main program of this machine and carries out what peer daemons ask of
// it. Bus message 1004 ends the daemon.
#include "app/OvDaemonNetworkOptions.h"

#include <QObject>

class OvSDNetwork;
class OvDaemonProgramLink;
class OvNetHandleDaemon;
class OvSystemTray;
class QTimer;

class OvDaemonControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int lockCheckIntervalMs = 2000;
    // Ends the daemon: the tray's quit entry, an upgrade, a termination signal.
    static constexpr int quitMessage = 1004;

    explicit OvDaemonControl(QObject *parent = nullptr);
    ~OvDaemonControl() override;

    // False, with the reason, when the arguments are refused; nothing is
    // registered then.
    bool start(const QStringList &arguments, QString *error);

    const OvDaemonNetworkOptions &networkOptions() const { return options; }
    OvSDNetwork *peerNetwork() const { return network; }
    OvDaemonProgramLink *programLink() const { return link; }
    OvNetHandleDaemon *remoteOperations() const { return operations; }
    OvSystemTray *tray() const { return trayIcon; }

protected:
    // The peer network's reports on the bus, and the end of the daemon.
    void customEvent(QEvent *event) override;

Q_SIGNALS:
    // The single-instance lock went and could not be taken again: another
    // daemon may run now, so this one must end.
    void instanceLost();

private:
    bool readNetworkOptions(const QStringList &arguments, QString *error);
    void registerWithTheSystem();
    void watchInstanceLock();
    void startPeerNetwork();
    void startProgramLink();
    void showTray();
    // Transfers aborted (their temporary files gone, the peers told), the
    // link to the main program closed, then the event loop ends with 0.
    // What the daemon started keeps running.
    void quit();

    OvDaemonNetworkOptions options;
    QTimer *lockWatch = nullptr;
    OvSDNetwork *network = nullptr;
    OvDaemonProgramLink *link = nullptr;
    OvNetHandleDaemon *operations = nullptr;
    OvSystemTray *trayIcon = nullptr;
};
