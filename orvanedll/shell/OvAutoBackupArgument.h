#pragma once
// "--auto-backup=MINUTES" on the command line switches the open project's
// automatic backup on every MINUTES (1 to 1440), "--auto-backup=0" off; the
// choice is stored in the settings ("AutoBackup", "AutoBackupInterval") as
// the settings page stores it, so it holds for later starts too.
#include <QString>
#include <QStringList>

class OvConfiger;

struct OvAutoBackupChoice
{
    bool given = false;    // the arguments hold the option
    bool valid = false;    // its value is a number of minutes in range
    int minutes = 0;       // 0: backup off
    QString refused;       // the option as given, when its value was refused
};

OvAutoBackupChoice autoBackupChoiceFrom(const QStringList &arguments);

// Stores a valid choice and returns the arguments without the option, so
// that a project file named after it is still the first argument; a refused
// option is given back in refused.
QStringList applyAutoBackupArgument(const QStringList &arguments, OvConfiger *settings, QString *refused);

// Why the option was refused, in the operator's language (asked once the
// translations are installed, which is after the arguments are read).
QString autoBackupRefusalText(const QString &refusedOption);
