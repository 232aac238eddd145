#include "media/st_BoxBodyMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvRecordText.h"

#include <QLinearGradient>

using namespace OvRecordText;

namespace {

// A stored pattern comes from a project file or a peer: a grid of no rows
// would divide by zero in the drawing, and a larger wall than the page
// offers would cost a picture of gigabytes.
int clampedSide(int side)
{
    return qBound(st_BoxBodyMediaStru::minSide, side, st_BoxBodyMediaStru::maxSide);
}

int clampedCount(int count)
{
    return qBound(1, count, st_BoxBodyMediaStru::maxCabinets);
}

// The page only makes solid fills and linear gradients; a texture could
// carry a picture of any size.
QBrush acceptedBrush(const QBrush &brush)
{
    switch (brush.style()) {
    case Qt::NoBrush:
    case Qt::SolidPattern:
    case Qt::LinearGradientPattern:
        return brush;
    default:
        return QBrush();
    }
}

} // namespace

static const OvMediaTypeRegistration boxBodyRecordMaker(MT_BoxBody, &st_BoxBodyMediaStru::emptyRecord);

st_BoxBodyMediaStru::st_BoxBodyMediaStru()
{
    QLinearGradient gradient(0, 0, boxWidth, 0);
    gradient.setColorAt(0, QColor(0xff, 0x5d, 0x79));
    gradient.setColorAt(1, QColor(0x0f, 0xaf, 0xef));
    brush = QBrush(gradient);
}

void st_BoxBodyMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    OvOrderedMap table;
    table.insert(QStringLiteral("boxWidth"), boxWidth);
    table.insert(QStringLiteral("boxHeight"), boxHeight);
    table.insert(QStringLiteral("boxRow"), boxRow);
    table.insert(QStringLiteral("boxCol"), boxCol);
    table.insert(QStringLiteral("fillMode"), fillMode);
    table.insert(QStringLiteral("serialMode"), serialMode);
    table.insert(QStringLiteral("enInnerLine"), enInnerLine);
    table.insert(QStringLiteral("innerWidth"), innerWidth);
    table.insert(QStringLiteral("innerColor"), colorToText(innerColor));
    table.insert(QStringLiteral("enOuterLine"), enOuterLine);
    table.insert(QStringLiteral("outerWidth"), outerWidth);
    table.insert(QStringLiteral("outerColor"), colorToText(outerColor));
    table.insert(QStringLiteral("enDiagonal"), enDiagonal);
    table.insert(QStringLiteral("diagonalWidth"), diagonalWidth);
    table.insert(QStringLiteral("diagonalColor"), colorToText(diagonalColor));
    table.insert(QStringLiteral("enRing"), enRing);
    table.insert(QStringLiteral("ringRadius"), ringRadius);
    table.insert(QStringLiteral("ringWidth"), ringWidth);
    table.insert(QStringLiteral("ringColor"), colorToText(ringColor));
    table.insert(QStringLiteral("enSerial"), enSerial);
    table.insert(QStringLiteral("serialFontSize"), serialFontSize);
    table.insert(QStringLiteral("serialColor"), colorToText(serialColor));
    table.insert(QStringLiteral("enResolution"), enResolution);
    table.insert(QStringLiteral("resoFontSize"), resoFontSize);
    table.insert(QStringLiteral("resoColor"), colorToText(resoColor));
    table.insert(QStringLiteral("enBodyNum"), enBodyNum);
    table.insert(QStringLiteral("numFontSize"), numFontSize);
    table.insert(QStringLiteral("brush"), brushToText(brush));
    table.insert(QStringLiteral("colorBar"), colorBar);
    table.insert(QStringLiteral("numColor"), colorToText(numColor));
    table.insert(QStringLiteral("oddColor"), colorToText(oddColor));
    table.insert(QStringLiteral("evenColor"), colorToText(evenColor));
    pack.setValues(table);
}

void st_BoxBodyMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    const auto read = [&pack](const QString &key) { return pack.value(key); };
    const auto colour = [&read](const QString &key) { return colorFromText(read(key).toString()); };
    boxWidth = clampedSide(read(QStringLiteral("boxWidth")).toInt());
    boxHeight = clampedSide(read(QStringLiteral("boxHeight")).toInt());
    boxRow = clampedCount(read(QStringLiteral("boxRow")).toInt());
    boxCol = clampedCount(read(QStringLiteral("boxCol")).toInt());
    fillMode = read(QStringLiteral("fillMode")).toInt();
    serialMode = read(QStringLiteral("serialMode")).toInt();
    enInnerLine = read(QStringLiteral("enInnerLine")).toBool();
    innerWidth = read(QStringLiteral("innerWidth")).toInt();
    innerColor = colour(QStringLiteral("innerColor"));
    enOuterLine = read(QStringLiteral("enOuterLine")).toBool();
    outerWidth = read(QStringLiteral("outerWidth")).toInt();
    outerColor = colour(QStringLiteral("outerColor"));
    enDiagonal = read(QStringLiteral("enDiagonal")).toBool();
    diagonalWidth = read(QStringLiteral("diagonalWidth")).toInt();
    diagonalColor = colour(QStringLiteral("diagonalColor"));
    enRing = read(QStringLiteral("enRing")).toBool();
    ringRadius = read(QStringLiteral("ringRadius")).toInt();
    ringWidth = read(QStringLiteral("ringWidth")).toInt();
    ringColor = colour(QStringLiteral("ringColor"));
    enSerial = read(QStringLiteral("enSerial")).toBool();
    serialFontSize = read(QStringLiteral("serialFontSize")).toInt();
    serialColor = colour(QStringLiteral("serialColor"));
    enResolution = read(QStringLiteral("enResolution")).toBool();
    resoFontSize = read(QStringLiteral("resoFontSize")).toInt();
    resoColor = colour(QStringLiteral("resoColor"));
    enBodyNum = read(QStringLiteral("enBodyNum")).toBool();
    numFontSize = read(QStringLiteral("numFontSize")).toInt();
    brush = acceptedBrush(brushFromText(read(QStringLiteral("brush")).toString()));
    colorBar = read(QStringLiteral("colorBar")).toString();
    numColor = colour(QStringLiteral("numColor"));
    oddColor = colour(QStringLiteral("oddColor"));
    evenColor = colour(QStringLiteral("evenColor"));
}

std::shared_ptr<st_MediaInfoStru> st_BoxBodyMediaStru::emptyRecord()
{
    return std::make_shared<st_BoxBodyMediaStru>();
}
