#pragma once
// Shows a file in the desktop's file manager: the freedesktop FileManager1
// interface selects it where the file manager offers it; otherwise the
// file's folder goes to the desktop's URL handler. The path travels as one
// D-Bus argument (a file URL), never through a command line.
#include <QString>

class QDBusConnection;

class OvFileManagerReveal
{
public:
    // On the session bus; false when neither way worked.
    static bool reveal(const QString &file);
    static bool revealOn(const QString &file, const QDBusConnection &bus);
};
