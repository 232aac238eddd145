#pragma once
// Packs of the value forms command records are made of, and one that holds
// other forms too: what the in-memory reader and writer are held to.
#include "datapack/OvDataPack.h"

#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QStringList>

#include <cmath>
#include <limits>

namespace OvQuickRecords {

// A list of scalars as the content commands write one: a holder child with
// an element child per item, each holding "_key0".
inline OvDataPack scalarHolder(const QVariantList &items)
{
    OvDataPack holder;
    for (const QVariant &item : items) {
        OvDataPack element;
        element.setValue(QStringLiteral("_key0"), item);
        holder.appendChild(element);
    }
    return holder;
}

inline OvDataPack addFileShaped(int paths)
{
    OvDataPack pack;
    QStringList files;
    QVariantList ids, sizes;
    for (int i = 0; i < paths; ++i) {
        files.append(QStringLiteral("/media/clips/片段%1.mp4").arg(i));
        ids.append(QStringLiteral("{A0000000-0000-0000-0000-%1}").arg(i, 12, 10, QLatin1Char('0')));
        sizes.append(qlonglong(i) * 1000003);
    }
    pack.setValue(QStringLiteral("_key0"), QStringLiteral("{B0000000-0000-0000-0000-000000000001}"));
    pack.setValue(QStringLiteral("_key1"), files);
    pack.setValue(QStringLiteral("_key2"), 0);
    pack.appendChild(scalarHolder(ids));
    pack.setValue(QStringLiteral("_key3"), 1);
    pack.appendChild(scalarHolder(sizes));
    pack.setValue(QStringLiteral("_key4"), -1);
    return pack;
}

inline OvDataPack everyQuickType()
{
    OvDataPack pack;
    pack.setName(QStringLiteral("quick"));
    pack.setValue(QStringLiteral("nothing"), QVariant());
    pack.setValue(QStringLiteral("yes"), true);
    pack.setValue(QStringLiteral("no"), false);
    pack.setValue(QStringLiteral("int"), std::numeric_limits<int>::min());
    pack.setValue(QStringLiteral("long"), std::numeric_limits<qlonglong>::max());
    pack.setValue(QStringLiteral("double"), -0.0);
    pack.setValue(QStringLiteral("nan"), std::nan(""));
    pack.setValue(QStringLiteral("inf"), std::numeric_limits<double>::infinity());
    pack.setValue(QStringLiteral("text"), QStringLiteral("größe \u0000 文字"));
    pack.setValue(QStringLiteral("empty text"), QLatin1String(""));
    pack.setValue(QStringLiteral("null text"), QString());
    pack.setValue(QStringLiteral("bytes"), QByteArray("\x00\x01\xff", 3));
    pack.setValue(QStringLiteral("empty bytes"), QByteArray(""));
    pack.setValue(QStringLiteral("null bytes"), QByteArray());
    pack.setValue(QStringLiteral("texts"), QStringList{QString(), QLatin1String(""), QStringLiteral("a")});
    pack.setValue(QStringLiteral("no texts"), QStringList());
    pack.setValue(QString(), QStringLiteral("a null key"));
    pack.setValue(QLatin1String(""), QStringLiteral("an empty key"));
    pack.setValue(QString(200, QLatin1Char('k')), QStringLiteral("a long key"));
    pack.setRuntimeValue(QStringLiteral("runtime_seen"), 3);
    OvDataPack child;
    child.setName(QString());
    child.setValue(QStringLiteral("depth"), 1);
    OvDataPack grandchild;
    grandchild.setName(QLatin1String(""));
    grandchild.setValue(QStringLiteral("depth"), 2);
    child.appendChild(grandchild);
    pack.appendChild(child);
    pack.appendChild(OvDataPack());
    return pack;
}

// Types the walk leaves to the stream, first and in the middle.
inline OvDataPack withOtherTypes()
{
    OvDataPack pack = everyQuickType();
    pack.setValue(QStringLiteral("colour"), QColor(1, 2, 3, 4));
    OvDataPack child;
    child.setValue(QStringLiteral("text"), QStringLiteral("before"));
    child.setValue(QStringLiteral("rect"), QRect(1, 2, 3, 4));
    child.setValue(QStringLiteral("when"), QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC));
    pack.appendChild(child);
    return pack;
}

} // namespace OvQuickRecords
