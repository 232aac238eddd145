#include "media/st_SubtitleMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvRecordText.h"

#include <QCoreApplication>

using namespace OvRecordText;

st_SubtitleMediaStru::st_SubtitleMediaStru()
    : text(QCoreApplication::translate("st_SubtitleMediaStru", "请输入内容"))
    , font(QCoreApplication::translate("st_SubtitleMediaStru", "微软雅黑"), 40)
{
}

void st_SubtitleMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    pack.setValue(QStringLiteral("text"), text);
    pack.setValue(QStringLiteral("font"), fontToText(font));
    pack.setValue(QStringLiteral("frontColor"), colorToText(frontColor));
    pack.setValue(QStringLiteral("bkColor"), colorToText(bkColor));
    pack.setValue(QStringLiteral("align"), align);
    pack.setValue(QStringLiteral("valign"), valign);
    pack.setValue(QStringLiteral("displayMode"), displayMode);
    pack.setValue(QStringLiteral("fold"), fold);
    pack.setValue(QStringLiteral("areaWidth"), areaWidth);
    pack.setValue(QStringLiteral("areaHeight"), areaHeight);
    pack.setValue(QStringLiteral("isCircleScreen"), isCircleScreen);
    pack.setValue(QStringLiteral("foldSize"), foldSize);
    pack.setValue(QStringLiteral("scrollSpeed"), scrollSpeed);
    pack.setValue(QStringLiteral("scrollDirection"), scrollDirection);
    pack.setValue(QStringLiteral("scrollSpace"), scrollSpace);
}

void st_SubtitleMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    const auto read = [&pack](const char *key, const QVariant &fallback = QVariant()) {
        return pack.value(QLatin1String(key), fallback);
    };
    font = fontFromText(read("font").toString());
    text = read("text").toString();
    frontColor = colorFromText(read("frontColor").toString());
    bkColor = colorFromText(read("bkColor").toString());
    align = read("align").toInt();
    valign = read("valign").toInt();
    displayMode = read("displayMode", 0).toInt();
    fold = read("fold", false).toBool();
    areaWidth = read("areaWidth").toInt();
    areaHeight = read("areaHeight").toInt();
    isCircleScreen = read("isCircleScreen").toBool();
    foldSize = read("foldSize", 8192).toInt();
    scrollSpeed = read("scrollSpeed").toInt();
    scrollDirection = read("scrollDirection").toInt();
    scrollSpace = read("scrollSpace").toInt();
}

static const OvMediaTypeRegistration subtitleRecordMaker(MT_Subtitle,
                                                         [] { return std::make_shared<st_SubtitleMediaStru>(); });
