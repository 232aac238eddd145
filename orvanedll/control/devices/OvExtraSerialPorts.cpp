#include "control/devices/OvExtraSerialPorts.h"

#include "control/devices/OvComDevSettings.h"

#include <QFileInfo>

OvExtraSerialPorts::OvExtraSerialPorts(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &OvExtraSerialPorts::recheck);
}

void OvExtraSerialPorts::reload()
{
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_paths = OvComDevSettings::extraPorts();
    QStringList folders;
    for (const QString &path : qAsConst(m_paths)) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder) && QFileInfo::exists(folder))
            folders << folder;
    }
    if (!folders.isEmpty())
        m_watcher.addPaths(folders);
    // Paths no longer configured leave quietly: they were never the
    // system's ports.
    QSet<QString> kept;
    for (const QString &path : qAsConst(m_paths)) {
        if (m_present.contains(path))
            kept.insert(path);
    }
    m_present = kept;
    recheck();
}

QStringList OvExtraSerialPorts::present() const
{
    QStringList names;
    for (const QString &path : m_paths) {
        if (m_present.contains(path))
            names << path;
    }
    return names;
}

void OvExtraSerialPorts::recheck()
{
    for (const QString &path : qAsConst(m_paths)) {
        // A link to a pty that went away dangles: exists() follows it.
        const bool exists = QFileInfo::exists(path);
        if (exists == m_present.contains(path))
            continue;
        if (exists)
            m_present.insert(path);
        else
            m_present.remove(path);
        emit portStateChanged(path, exists);
    }
}
