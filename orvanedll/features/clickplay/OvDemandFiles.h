#pragma once
// One cell of the click-to-play grid: where it stands and its media in play
// order (the first file's cover is the cell's cover in the settings grid).
#include "features/clickplay/OvDemandFileItem.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct OvDemandFiles
{
    // A cell holds no more files than the settings dialog lets it grow to;
    // a file or a store another station wrote is cut to that many.
    static constexpr int maxFiles = 9;

    int row = 0;
    int col = 0;
    QList<OvDemandFileItem> files;

    // The map key of a cell: row and column in decimal joined by "-".
    static QString key(int row, int col);
    QString key() const { return key(row, col); }

    QJsonObject toJson() const;
    // Fills the cell; elements of "files" that are not objects read as empty
    // files, and files past maxFiles are dropped.
    void fromJson(const QJsonObject &object);
};
