#pragma once
// The click-to-play settings record: the manager password (in its stored,
// hashed form), the background picture, the page margins, how long each
// cover stays and the grid with its cells. Copied freely; the settings
// store reads and writes it (OvDemandStore) and the export file carries it
// between stations (OvDemandExportFile).
#include "features/clickplay/OvDemandFiles.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

struct OvDemandData
{
    // The grid the dialog lets a manager set up; a record read from a store
    // or a file is brought into this range, so a crafted file cannot ask the
    // page for an enormous grid.
    static constexpr int minGrid = 1;
    static constexpr int maxGrid = 9;

    QString mgrPwd;          // stored form of the manager password; empty: none asked
    QString bgImg;           // background picture; empty: the built-in one
    int marginTop = 10;
    int marginBottom = 10;
    int marginLeft = 10;
    int marginRight = 10;
    int stayTime = 5;        // seconds a cover stays; 0: covers do not rotate
    int layoutRow = 0;
    int layoutCol = 0;
    QMap<QString, OvDemandFiles> layoutCellData;   // keyed "row-col"

    // Every field, cells in key order. The password is part of the object;
    // the export leaves it out (OvDemandExportFile).
    QJsonObject toJson() const;
    // Fills the record from the object: missing keys read as 0 or empty
    // text, cells are keyed by their own row and column (a later cell of the
    // same place replaces the earlier), then the grid size is clamped.
    void fromJson(const QJsonObject &object);
    // Rows and columns brought into minGrid..maxGrid.
    void clampGrid();
    // The cell at (row, col), or an empty cell there.
    OvDemandFiles cell(int row, int col) const;
};
