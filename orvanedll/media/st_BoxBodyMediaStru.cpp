#include "media/st_BoxBodyMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvRecordText.h"

#include <QLinearGradient>

using namespace OvRecordText;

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
    const auto read = [&pack](const char *key) { return pack.value(QLatin1String(key)); };
    const auto colour = [&read](const char *key) { return colorFromText(read(key).toString()); };
    boxWidth = read("boxWidth").toInt();
    boxHeight = read("boxHeight").toInt();
    boxRow = read("boxRow").toInt();
    boxCol = read("boxCol").toInt();
    fillMode = read("fillMode").toInt();
    serialMode = read("serialMode").toInt();
    enInnerLine = read("enInnerLine").toBool();
    innerWidth = read("innerWidth").toInt();
    innerColor = colour("innerColor");
    enOuterLine = read("enOuterLine").toBool();
    outerWidth = read("outerWidth").toInt();
    outerColor = colour("outerColor");
    enDiagonal = read("enDiagonal").toBool();
    diagonalWidth = read("diagonalWidth").toInt();
    diagonalColor = colour("diagonalColor");
    enRing = read("enRing").toBool();
    ringRadius = read("ringRadius").toInt();
    ringWidth = read("ringWidth").toInt();
    ringColor = colour("ringColor");
    enSerial = read("enSerial").toBool();
    serialFontSize = read("serialFontSize").toInt();
    serialColor = colour("serialColor");
    enResolution = read("enResolution").toBool();
    resoFontSize = read("resoFontSize").toInt();
    resoColor = colour("resoColor");
    enBodyNum = read("enBodyNum").toBool();
    numFontSize = read("numFontSize").toInt();
    brush = brushFromText(read("brush").toString());
    colorBar = read("colorBar").toString();
    numColor = colour("numColor");
    oddColor = colour("oddColor");
    evenColor = colour("evenColor");
}

std::shared_ptr<st_MediaInfoStru> st_BoxBodyMediaStru::emptyRecord()
{
    return std::make_shared<st_BoxBodyMediaStru>();
}
