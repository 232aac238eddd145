#pragma once
// The LED cabinet test pattern's parameter record: the wall's resolution,
// its grid of cabinets, how the cabinets are filled and which marks (labels,
// grid lines, frame, diagonals, ring, resolution and count labels) are drawn
// over them.
#include "media/st_MediaInfoStru.h"

#include <memory>

#include <QBrush>
#include <QColor>
#include <QString>

struct st_BoxBodyMediaStru : st_MediaInfoStru
{
    // What a stored pattern is kept within when it is read.
    static constexpr int minSide = 100;
    static constexpr int maxSide = 15360;
    static constexpr int maxCabinets = 100;   // rows and columns each

    st_BoxBodyMediaStru();

    static std::shared_ptr<st_MediaInfoStru> emptyRecord();

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    qint32 boxWidth = 1920;
    qint32 boxHeight = 1080;
    qint32 boxRow = 8;
    qint32 boxCol = 8;
    qint32 fillMode = 0;     // 0 checkerboard, 1 colour bars, 2 brush
    qint32 serialMode = 0;   // 0 letter and number, else row-column
    bool enInnerLine = true;
    qint32 innerWidth = 1;
    QColor innerColor{Qt::white};
    bool enOuterLine = true;
    qint32 outerWidth = 2;
    QColor outerColor{Qt::white};
    bool enDiagonal = true;
    qint32 diagonalWidth = 2;
    QColor diagonalColor{0x4b, 0xff, 0xa8};
    bool enRing = true;
    qint32 ringRadius = 342;
    qint32 ringWidth = 4;
    QColor ringColor{0xe6, 0xe6, 0x3e};
    bool enSerial = true;
    qint32 serialFontSize = 54;
    QColor serialColor{0xff, 0xef, 0xf8};
    bool enResolution = true;
    qint32 resoFontSize = 43;
    QColor resoColor{0x4b, 0xff, 0xa8};
    bool enBodyNum = true;
    qint32 numFontSize = 43;
    QColor numColor{0x4b, 0xff, 0xa8};
    QColor oddColor{0x46, 0x31, 0xa1};
    QColor evenColor{0xff, 0x7f, 0xca};
    QBrush brush;
    QString colorBar = QStringLiteral("#ff5d79,#0fafef");
};
