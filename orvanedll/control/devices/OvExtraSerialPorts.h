#pragma once
// The port paths of "SerialPortExtra" that exist now. udev does not report
// ptys or links made by other programs, so the folders that hold them are
// watched (inotify) and each path is checked again when its folder
// changes; a path that appears or goes is reported once. Main thread.
#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>

class OvExtraSerialPorts : public QObject
{
    Q_OBJECT
public:
    explicit OvExtraSerialPorts(QObject *parent = nullptr);

    // Reads the setting again and starts watching its paths.
    void reload();
    QStringList configured() const { return m_paths; }
    // In the setting's order.
    QStringList present() const;
    // Checks every path now, as a folder change would.
    void recheck();

signals:
    void portStateChanged(const QString &path, bool present);

private:
    QStringList m_paths;
    QSet<QString> m_present;
    QFileSystemWatcher m_watcher;
};
