#include "stage/DecodeInfo.h"

#include <QDataStream>

void DecodeInfo::registerMetaType()
{
    qRegisterMetaType<DecodeInfo>("DecodeInfo");
    qRegisterMetaTypeStreamOperators<DecodeInfo>("DecodeInfo");
}

QDataStream &operator<<(QDataStream &stream, const DecodeInfo &info)
{
    for (int value : {info.antiAliasMax, info.antiAliasLevel, info.adapterCount, info.adapterIndex,
                      info.maxTextureWidth, info.maxTextureHeight})
        stream << qint32(value);
    // Exactly as many texts as the count says, an unnamed adapter's empty: a
    // reader takes that many, and fewer would have it read the values after.
    for (int i = 0; i < info.adapterCount; ++i)
        stream << info.adapterNames.value(i);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, DecodeInfo &info)
{
    qint32 values[6] = {};
    for (qint32 &value : values)
        stream >> value;
    info.antiAliasMax = values[0];
    info.antiAliasLevel = values[1];
    info.adapterCount = values[2];
    info.adapterIndex = values[3];
    info.maxTextureWidth = values[4];
    info.maxTextureHeight = values[5];
    info.adapterNames.clear();
    for (int i = 0; i < info.adapterCount && stream.status() == QDataStream::Ok && !stream.atEnd(); ++i) {
        QString name;
        stream >> name;
        if (stream.status() != QDataStream::Ok)
            break;
        if (!name.isEmpty())
            info.adapterNames.insert(i, name);
    }
    return stream;
}
