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
    int read = 0;
    for (; read < info.adapterCount && stream.status() == QDataStream::Ok && !stream.atEnd(); ++read) {
        QString name;
        stream >> name;
        if (stream.status() != QDataStream::Ok)
            break;
        if (!name.isEmpty())
            info.adapterNames.insert(read, name);
    }
    // Facts cut short count only the adapters that arrived: a count from the
    // data alone would have them written again as that many texts.
    info.adapterCount = qMax(0, qMin(info.adapterCount, read));
    return stream;
}
