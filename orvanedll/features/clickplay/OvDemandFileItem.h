#pragma once
// One media file of a click-to-play grid cell: its place in the cell's play
// order and the paths of its cover picture and of the media itself.
#include <QJsonObject>
#include <QString>

struct OvDemandFileItem
{
    int no = 0;              // from 1; the settings dialog keeps it equal to the position
    QString thumbPath;       // cover picture, trimmed
    QString mediaPath;       // media file, trimmed

    QJsonObject toJson() const;
    // Missing keys read as 0 or empty text; a string of digits as its number.
    void fromJson(const QJsonObject &object);
};
