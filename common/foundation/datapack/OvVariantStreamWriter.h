#pragma once
// Writes values as Qt's data stream writes a QVariant, in the form that
// OvVariantStreamReader takes back, so that nothing a program writes makes
// the whole record unreadable later:
//  - a value the reader refuses (no stream form, a type whose reader is not
//    bounded, a custom easing curve, a picture past the reader's limits) is
//    written as an invalid value;
//  - a date-time whose zone the reader would refuse is written at its fixed
//    offset, one whose zone is invalid (Qt crashes writing it) as invalid;
//  - lists and maps are written with their items treated the same way.
// Each change is reported to the caller.
#include <QDataStream>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class OvVariantStreamWriter
{
public:
    // True when the value went out as it was; otherwise `problem` says what changed.
    static bool write(QDataStream &stream, const QVariant &value, QString *problem = nullptr);
    // A text-keyed map exactly as Qt writes a QVariantMap, values as write() does.
    static bool writeMap(QDataStream &stream, const QVariantMap &map, QString *problem = nullptr);
    // The value in the form write() gives it.
    static QVariant writableForm(const QVariant &value, QString *problem = nullptr);

private:
    static bool readsBack(const QVariant &value);
    template <typename Container>
    static QVariant writableItems(const QVariant &value, const Container &items, QString *problem);
};
