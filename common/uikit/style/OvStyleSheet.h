#pragma once
// Style sheets of the program's windows and dialogs. Each sheet has a fixed id
// in one process-wide table; the files live under ":/Orvane/Resources/".
#include <QString>
#include <map>

class QWidget;

namespace OvStyleSheet {

// Ids of the table; further ids belong to the windows that add their sheets.
enum Id {
    WindowOrvane = 0,
    WidgetCommon = 1,
    Dialog = 2,
    DialogDisplay = 3,
    DialogDisplaySetting = 4,
    DialogAio = 5,
    DialogAioDemandConfig = 6,
    DialogWorkModel = 7,
};

using Table = std::map<int, QString>;

// The folder every sheet file is read from.
QString resourceFolder();

}

// The process-wide table from sheet id to file name, built once.
const OvStyleSheet::Table &styleSheetTable();

// Reads the sheet of `id` whole and sets it on `widget`. An id without an
// entry reads the bare folder, that is an empty text, which clears the
// widget's sheet. A null widget does nothing.
void applyStyleSheet(const OvStyleSheet::Table &table, int id, QWidget *widget);

// The whole text of the dialog sheet "OrvaneDialog.qss"; empty when unreadable.
QString loadDialogStyleSheet();
