#pragma once
// The real paths of the files one platform command names, as realpath
// gives them (symbolic links and ".." resolved), with one look-up of the
// file itself and one of each folder: a command's many entries name files
// of few folders, and resolving every path part of every entry again was
// most of what checking a command cost. A folder resolved once is taken as
// it was for the rest of the command: one object serves one command.
#include <QHash>
#include <QString>

class OvCloudMediaPaths
{
public:
    // The real path of a regular file (through its links), or empty for a
    // path that names none (missing, a folder, a device, a broken link).
    QString regularFile(const QString &path);
    // The real path of a folder (of any path, in truth), as realpath gives
    // it, or empty where it names nothing; looked up once.
    QString realFolder(const QString &folder);

private:

    QHash<QString, QString> folders;  // absolute folder -> its real path
};
