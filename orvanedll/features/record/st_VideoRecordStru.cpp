#include "features/record/st_VideoRecordStru.h"

#include <QMap>
#include <QVariant>

OvDataPack st_VideoRecordStru::pack() const
{
    const st_VideoRecordStru &r = *this;
    // A sorted map, so that the keys stand in the file in ascending order.
    const QMap<QString, QVariant> fields{
        {QStringLiteral("name"), r.name},
        {QStringLiteral("path"), r.path},
        {QStringLiteral("size"), r.size},
        {QStringLiteral("rtmp"), r.rtmp},
        {QStringLiteral("customSize"), r.customSize},
        {QStringLiteral("visible"), r.visible},
        {QStringLiteral("editable"), r.editable},
        {QStringLiteral("customRate"), r.customRate},
        {QStringLiteral("position"), r.position},
        {QStringLiteral("quality"), r.quality},
        {QStringLiteral("recordType"), r.recordType},
        {QStringLiteral("recordRegion"), r.recordRegion},
        {QStringLiteral("videoBitrate"), r.videoBitrate},
        {QStringLiteral("fps"), r.fps},
        {QStringLiteral("fpsCus"), r.fpsCus},
        {QStringLiteral("audioBitrate"), r.audioBitrate},
        {QStringLiteral("audioSampleRate"), r.audioSampleRate},
        {QStringLiteral("audioEncode"), r.audioEncode},
        {QStringLiteral("audioSource"), r.audioSource},
    };
    OvDataPack pack;
    pack.setName(QStringLiteral("VideoRecord"));
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        pack.setValue(field.key(), field.value());
    return pack;
}

void st_VideoRecordStru::unpack(const OvDataPack &pack)
{
    st_VideoRecordStru &r = *this;
    const auto text = [&pack](const char *key, const QString &fallback = QString()) {
        return pack.value(QLatin1String(key), fallback).toString();
    };
    const auto number = [&pack](const char *key) { return pack.value(QLatin1String(key), 0).toInt(); };
    const auto flag = [&pack](const char *key) { return pack.value(QLatin1String(key), false).toBool(); };
    r.name = text("name");
    r.path = text("path");
    r.size = text("size");
    r.rtmp = text("rtmp", QStringLiteral("rtmp://"));
    r.customSize = flag("customSize");
    r.visible = flag("visible");
    r.editable = flag("editable");
    r.customRate = flag("customRate");
    r.position = text("position");
    r.quality = number("quality");
    r.recordType = number("recordType");
    r.recordRegion = number("recordRegion");
    r.videoBitrate = number("videoBitrate");
    r.fps = number("fps");
    r.fpsCus = number("fpsCus");
    r.audioBitrate = number("audioBitrate");
    r.audioSampleRate = number("audioSampleRate");
    r.audioEncode = number("audioEncode");
    r.audioSource = number("audioSource");
}
