#pragma once
// Strict conversions of a stored setting to the type a caller asks for. A value
// that does not convert gives the type's empty value (false, 0, "", empty list),
// which every reader of the settings relies on.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class OvConfigConvert
{
public:
    // A QVariant stored inside a QVariant is read as its inner value.
    static QVariant unwrapped(const QVariant& value);

    static bool toBool(const QVariant& value);
    static int toInt(const QVariant& value);
    static qint64 toInt64(const QVariant& value);
    static double toDouble(const QVariant& value);
    static QString toString(const QVariant& value);
    static QByteArray toByteArray(const QVariant& value);
    static QStringList toStringList(const QVariant& value);

    // The form a value is written to disk in: built-in types stay as they are,
    // registered enumerations and other user types become numbers or text.
    // Returns an invalid variant when the value cannot be stored.
    static QVariant persistable(const QVariant& value);
};
