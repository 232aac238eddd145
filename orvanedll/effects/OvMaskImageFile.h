#pragma once
// Mask pictures read from files. The path of one comes from a project file
// or a peer station, so a file is taken only when it lies under the open
// project's folders or a folder of its media (symbolic links resolved), is
// a regular file of at most 64 MB, and its header gives a picture of at most
// 8192 pixels a side; the size is read before any pixel is.
// Main thread only.
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// The file's picture as a 32-bit ARGB mask, or a null image when there is
// no such file or it is refused; `refusal`, when given, then says why.
QImage maskFromImageFile(const QString &path, QString *refusal = nullptr);

// The folders mask files may be read from: a fixed list, and a source asked
// at each read (whoever holds the open project installs it, so folders of
// media added later count). Both empty: no mask file is read.
void setMaskFileFolders(const QStringList &folders);
void setMaskFileFolderSource(std::function<QStringList()> source);

constexpr qint64 largestMaskFileBytes = 64LL * 1024 * 1024;
