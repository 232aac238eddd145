#pragma once
// What the player binding knows of the graphics adapters and anti-aliasing,
// for the display settings page. Registered with Qt's meta-type system as
// "DecodeInfo"; its data-stream form is the six numbers in field order (32
// bits each), then one text for each adapter in ascending index order (empty
// for an adapter without a name).
#include <QMap>
#include <QMetaType>
#include <QString>

class QDataStream;

struct DecodeInfo
{
    int antiAliasMax = 0;
    int antiAliasLevel = 0;
    int adapterCount = 0;
    int adapterIndex = 0;
    int maxTextureWidth = 8192;     // until the adapter in use says
    int maxTextureHeight = 8192;
    QMap<int, QString> adapterNames;

    // Registers the type and its stream operators (once is enough).
    static void registerMetaType();
};

QDataStream &operator<<(QDataStream &stream, const DecodeInfo &info);
// Reads adapterCount texts under the indexes 0 to adapterCount - 1 (an empty
// one names no adapter); a count beyond what the stream holds stops at the
// stream's end and becomes the number of texts read.
QDataStream &operator>>(QDataStream &stream, DecodeInfo &info);

Q_DECLARE_METATYPE(DecodeInfo)
