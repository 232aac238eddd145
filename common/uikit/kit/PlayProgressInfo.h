#pragma once
// The record of one play-progress item of the property pages, copied whole
// into the progress strip.
#include <QColor>
#include <QImage>
#include <QString>

struct PlayProgressInfo
{
    qint32 kind = 0;          // kind 2 is always controllable; its limit is secondLength
    bool controllable = false;
    bool highIcons = false;
    bool playing = false;
    qint32 limitSwitch = 0;
    qint64 position = 0;
    qint64 firstLength = 0;
    qint64 secondLength = 0;
    QColor color;
    QString name;
    QString detail;
    QImage picture;
    qint64 playCount = 0;
    qint64 totalCount = 0;
    bool looping = false;
};
