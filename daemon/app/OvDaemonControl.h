#pragma once
// The daemon's control object: at start it takes the product's settings,
// settles where the peer network will look for peers (settings, then the
// command line), registers the daemon to start at every log-in and keeps
// watch over the single-instance lock.
#include "app/OvDaemonNetworkOptions.h"

#include <QObject>

class QTimer;

class OvDaemonControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int lockCheckIntervalMs = 2000;

    explicit OvDaemonControl(QObject *parent = nullptr);

    // False, with the reason, when the arguments are refused; nothing is
    // registered then.
    bool start(const QStringList &arguments, QString *error);

    const OvDaemonNetworkOptions &networkOptions() const { return options; }

Q_SIGNALS:
    // The single-instance lock went and could not be taken again: another
    // daemon may run now, so this one must end.
    void instanceLost();

private:
    bool readNetworkOptions(const QStringList &arguments, QString *error);
    void registerWithTheSystem();
    void watchInstanceLock();

    OvDaemonNetworkOptions options;
    QTimer *lockWatch = nullptr;
};
