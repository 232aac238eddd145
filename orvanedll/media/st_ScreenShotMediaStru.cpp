#include "media/st_ScreenShotMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include <QStringList>

static const OvMediaTypeRegistration screenShotRecordMaker(MT_ScreenShot, &st_ScreenShotMediaStru::emptyRecord);

namespace {
// Screen coordinates from files and peers stay within what a desktop spans.
constexpr int coordinateLimit = 1 << 20;
}

void st_ScreenShotMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    pack.setValue(QStringLiteral("capatureRegion"), QStringLiteral("%1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2));
    pack.setValue(QStringLiteral("screenIndex"), screenIndex);
    pack.setValue(QStringLiteral("fullScreen"), fullScreen);
}

void st_ScreenShotMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    window = 0;
    const QStringList corners = pack.value(QStringLiteral("capatureRegion")).toString().split(QLatin1Char(','));
    int values[4] = {0, 0, 0, 0};
    bool valid = corners.size() == 4;
    // A part that is not a number reads as 0; a corner beyond any desktop,
    // or a right or bottom edge before its left or top, empties the region.
    for (int i = 0; valid && i < 4; ++i) {
        values[i] = corners.at(i).trimmed().toInt();
        valid = qAbs(values[i]) <= coordinateLimit;
    }
    if (valid && values[2] >= values[0] && values[3] >= values[1]) {
        x1 = values[0];
        y1 = values[1];
        x2 = values[2];
        y2 = values[3];
    } else {
        x1 = y1 = x2 = y2 = 0;
    }
    screenIndex = qMax(0, pack.value(QStringLiteral("screenIndex")).toInt());
    fullScreen = pack.value(QStringLiteral("fullScreen")).toBool();
}
