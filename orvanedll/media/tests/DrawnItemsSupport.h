#pragma once
// What the drawn-kind suites share: a picture pulled as the player core pulls
// it, a clock fixed at one moment, and a two-by-two cabinet pattern.
#include "clock/OvSyncClock.h"
#include "media/OvBoxBodyMediaItem.h"
#include "media/OvMemoryImageProducer.h"

#include "interfaces/MemoryImageRequest.h"

#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

namespace MediaTest {

// The picture the player core would get for one request, copied out.
inline QImage pull(OvMemoryImageProducer &item, IOrvaneRenderObject *core)
{
    MemoryImageRequest request{};
    request.fullPictureWanted = 1;
    item.pushImage(core, &request);
    if (!request.data)
        return QImage();
    EXPECT_EQ(request.stride, request.width * 4);
    return QImage(request.data, request.width, request.height, request.stride, QImage::Format_ARGB32).copy();
}

class FixedClock : public OvClockSource
{
public:
    bool clockTime(qint64 *msecsSinceEpoch) override
    {
        *msecsSinceEpoch = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)).toMSecsSinceEpoch();
        return true;
    }
};

// Red and blue cells, two by two, with no lines or labels.
inline st_BoxBodyMediaStru checkerboard(int width, int height)
{
    st_BoxBodyMediaStru record;
    record.resourceid = QStringLiteral("{box}");
    record.name = QStringLiteral("wall");
    record.boxWidth = width;
    record.boxHeight = height;
    record.boxRow = 2;
    record.boxCol = 2;
    record.fillMode = 0;
    record.oddColor = QColor(255, 0, 0);
    record.evenColor = QColor(0, 0, 255);
    record.enSerial = record.enInnerLine = record.enOuterLine = record.enDiagonal = record.enRing = false;
    record.enResolution = record.enBodyNum = false;
    return record;
}

} // namespace MediaTest
