#include "media/st_ScreenShotMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include <QStringList>

#include <algorithm>

static const OvMediaTypeRegistration screenShotRecordMaker(MT_ScreenShot, &st_ScreenShotMediaStru::emptyRecord);

namespace {
// Screen coordinates from files and peers stay within what a desktop spans.
constexpr int coordinateLimit = 1 << 20;

// The four corners of a region text; false for a text of another form or a
// corner beyond any desktop. A part that is not a number reads as 0.
bool regionCorners(const QString &text, int corners[4])
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        corners[i] = parts.at(i).trimmed().toInt();
        if (qAbs(corners[i]) > coordinateLimit)
            return false;
    }
    return true;
}

} // namespace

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
    int corners[4] = {0, 0, 0, 0};
    // A stored right or bottom edge before its left or top empties the region.
    if (regionCorners(pack.value(QStringLiteral("capatureRegion")).toString(), corners) && corners[2] >= corners[0]
        && corners[3] >= corners[1]) {
        x1 = corners[0];
        y1 = corners[1];
        x2 = corners[2];
        y2 = corners[3];
    } else {
        x1 = y1 = x2 = y2 = 0;
    }
    screenIndex = qMax(0, pack.value(QStringLiteral("screenIndex")).toInt());
    fullScreen = pack.value(QStringLiteral("fullScreen")).toBool();
}

void st_ScreenShotMediaStru::setRegionText(const QString &text)
{
    int corners[4] = {0, 0, 0, 0};
    if (!regionCorners(text, corners))
        std::fill(corners, corners + 4, 0);
    x1 = qMin(corners[0], corners[2]);
    x2 = qMax(corners[0], corners[2]);
    y1 = qMin(corners[1], corners[3]);
    y2 = qMax(corners[1], corners[3]);
}
