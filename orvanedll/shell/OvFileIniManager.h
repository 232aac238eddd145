#pragma once
// The per-user store of small values (last folders, language code, device
// modes, the latest command line): one INI file per product under the user's
// config folder, and a file of its own for the display process (setting
// "ExeName" = "Display"), so that a main program and a display program on one
// machine keep their values apart. Values are read and written by name.
#include <QObject>
#include <QString>
#include <QVariant>

class OvFileIniManager : public QObject
{
    Q_OBJECT
public:
    // The stored value of that name, or `fallback` when none is stored.
    static QVariant value(const QString &key, const QVariant &fallback = QVariant());
    // Stores the value at once; false (and logged) when the file could not
    // be written.
    static bool setValue(const QString &key, const QVariant &value);
    // Branding texts and pictures: none are configured, so every key answers
    // an empty text and the callers keep their built-in ones.
    static QString brandingValue(const QString &key, int flag);
    // The main program's store file (without the display suffix).
    static QString registryRootPath();
    // The file that the display process uses.
    static QString displayStorePath();
};
