#pragma once
// The crash copy an unclean end left in a project's backup folder. Opening
// the project asks whether to recover it and checks the copy before the
// project that is open is closed, so a copy the reader would refuse never
// costs the running show; only after the close is the copy put in place of
// the main file.
#include "datapack/OvDataPack.h"

#include <QCoreApplication>
#include <QString>

class OvCrashRecovery
{
    Q_DECLARE_TR_FUNCTIONS(OvCrashRecovery)
public:
    // Asks about the backup folder of the project data folder, when it has
    // one and the station is attended. A "No" drops the folder; a copy that
    // fails the checks is told and dropped, and the main file opens.
    static OvCrashRecovery ask(const QString &dataFolder);

    bool restores() const { return m_copy.isValid(); }
    // Writes the checked copy's pictures into the data folder and the copy
    // over the main file. False, told and with the main file as it was, when
    // a write failed.
    bool putInPlace(const QString &mainPath, const QString &dataFolder) const;

    static QString backupFolderOf(const QString &dataFolder);

private:
    QString m_backupFolder;
    OvDataPack m_copy = OvDataPack::nullHandle();
};
