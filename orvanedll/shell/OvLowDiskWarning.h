#pragma once
// The low-disk warning of the media fingerprint cache, shown as the program's
// framed warning box over the active window with the Ok button only. The
// application object installs it at start-up; before that (and without a
// user interface) the cache only logs the warning.
#include <QString>

class QWidget;

namespace OvLowDiskWarning {
// Makes show() the cache's low-disk warning handler.
void install();
void show(const QString &title, const QString &text);
}
