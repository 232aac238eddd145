#pragma once
// Shows a file in the desktop's file manager (org.freedesktop.FileManager1
// ShowItems over D-Bus), or opens its folder when no file manager answers.
// Never a command line.
#include <QString>

namespace OvFolderReveal {
// A file: the file manager selects it. A folder: the folder opens.
bool reveal(const QString &path);
} // namespace OvFolderReveal
