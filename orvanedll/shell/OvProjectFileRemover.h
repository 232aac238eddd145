#pragma once
// Deletes a project from disk: its main file and its data folder, moved to
// the trash where the desktop has one and removed otherwise. The folder that
// holds the project is never touched, whatever the project says about
// itself: the data folder must be a plain name of a sub-folder beside the
// main file.
#include <QString>

class OvProjectFileRemover
{
public:
    static bool remove(const QString &projectFile, const QString &dataFolderName, QString *error = nullptr);
    static bool isPlainFolderName(const QString &name);

private:
    static bool discard(const QString &path, bool isFolder);
};
