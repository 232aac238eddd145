#pragma once
// Pictures compiled into the program, decoded once per process and shared
// by every widget that shows them. Qt's own QPixmap(path) asks the file's
// modification time on every call (a time-zone look-up for a resource),
// which a list of 10,000 rows or a grid of 1,000 tiles pays per row or tile.
// Paths outside the resources (":/") go to Qt's cache as they are, since a
// file on disk may change.
//
// Pixmaps are made on the window's thread only; images may be asked for
// from any thread.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace OvPictureCache {

// The picture at the path; null when it cannot be read.
QPixmap pixmap(const QString &path);

// The same for a picture drawn from memory (button strips cut into states):
// a form that opens again decodes none of its pictures a second time.
QImage image(const QString &path);

}
