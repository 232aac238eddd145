#pragma once
// The program's style sheets by numeric id: the toolkit's table (ids 0 to 7)
// extended by the shell's own sheets (8 and 9). The files live in the
// resource folder ":/Orvane/Resources/" and are UTF-8.
#include "style/OvStyleSheet.h"

#include <QString>

class QWidget;

namespace OvShellStyleSheet {
enum Id { DeviceSelection = 8, NetworkStatusPanel = 9 };
}

// The full table, built once (thread-safe) and only read afterwards.
const OvStyleSheet::Table &shellStyleSheetTable();
// ":/Orvane/Resources/" and the table's file name; the folder alone for an
// id without an entry.
QString styleSheetPath(int id);
// Sets the sheet of the id on the widget; an unknown id clears it. Nothing
// without a widget.
void applyStyleSheet(int id, QWidget *widget);
// The whole of ":/Orvane/Resources/Orvane.qss", set on the application.
QString loadApplicationStyleSheet();

namespace OvShellResources {
// Registers the shell's compiled-in resources (and the toolkit's) once.
void ensureLoaded();
}
