#pragma once
// The look of a drawn text item's picture that the clock, timer and weather
// records share: font, text and background colours, the picture's size and
// whether the text runs over several lines. Each record writes these keys in
// its own table, at the place it always had them.
#include "datapack/OvDataPack.h"
#include "datapack/OvOrderedMap.h"

#include <QColor>
#include <QFont>

struct st_TextLookStru
{
    st_TextLookStru(int width, int height, bool multiLine);

    // "font", "_color", "_bkgColor", "_iWidth", "_iHeight", "_bMultiLine", in
    // that order.
    void packLook(OvOrderedMap &table) const;
    void unpackLook(const OvDataPack &pack);

    QFont font;
    QColor _color;
    QColor _bkgColor;
    qint32 _iWidth;
    qint32 _iHeight;
    bool _bMultiLine;
};
