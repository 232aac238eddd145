#include "w6/st_W6Port.h"

#include <QtEndian>

st_W6Port::Fields st_W6Port::fields() const
{
    return {{QStringLiteral("iCard"), iCard},       {QStringLiteral("iPort"), iPort},
            {QStringLiteral("iActive"), iActive},   {QStringLiteral("iWidth"), iWidth},
            {QStringLiteral("iHeight"), iHeight},   {QStringLiteral("sName"), sName},
            {QStringLiteral("sDisplayName"), sDisplayName}};
}

void st_W6Port::readFields(const FieldLookup &lookup)
{
    readInt(lookup, "iCard", iCard);
    readInt(lookup, "iPort", iPort);
    readInt(lookup, "iActive", iActive);
    readInt(lookup, "iWidth", iWidth);
    readInt(lookup, "iHeight", iHeight);
    readText(lookup, "sName", sName);
    readText(lookup, "sDisplayName", sDisplayName);
}

void st_W6Port::readInt(const FieldLookup &lookup, const char *key, int &field)
{
    const QVariant value = lookup(QLatin1String(key));
    if (value.isValid())
        field = value.toInt();
}

void st_W6Port::readBool(const FieldLookup &lookup, const char *key, bool &field)
{
    const QVariant value = lookup(QLatin1String(key));
    if (value.isValid())
        field = value.toBool();
}

void st_W6Port::readText(const FieldLookup &lookup, const char *key, QString &field)
{
    const QVariant value = lookup(QLatin1String(key));
    if (value.isValid())
        field = value.toString();
}

QByteArray st_W6Port::littleEndianWords(const QList<int> &words)
{
    QByteArray block(words.size() * 4, Qt::Uninitialized);
    for (int i = 0; i < words.size(); ++i)
        qToLittleEndian<qint32>(words.at(i), block.data() + 4 * i);
    return block;
}
