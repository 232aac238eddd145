#pragma once
// Programs started at the user's log-in: XDG autostart entries
// ($XDG_CONFIG_HOME/autostart/<name>.desktop). Writing an entry of the same
// name again replaces it, so there is never more than one.
#include <QString>
#include <QStringList>

class OvAutostartEntry
{
public:
    // The folder of the entries; autostartFolder(root) puts it under another
    // config root (tests), an empty root means the user's XDG config folder.
    static QString autostartFolder(const QString& configRoot = QString());
    static QString entryPath(const QString& name, const QString& configRoot = QString());

    static bool install(const QString& name, const QString& program, const QStringList& arguments,
                        QString* error = nullptr, const QString& configRoot = QString());
    static bool remove(const QString& name, const QString& configRoot = QString());
    static bool exists(const QString& name, const QString& configRoot = QString());

    // The Exec value for a program and its arguments, quoted as the desktop
    // entry format wants; empty when an argument cannot be expressed there.
    static QString execLine(const QString& program, const QStringList& arguments);
    static QString safeEntryName(const QString& name);
};
