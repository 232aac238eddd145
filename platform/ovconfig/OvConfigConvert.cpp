#include "ovconfig/OvConfigConvert.h"

#include <limits>

namespace {

bool isTextType(int type)
{
    return type == QMetaType::QString || type == QMetaType::QByteArray
           || type == QMetaType::QChar;
}

bool isListType(int type)
{
    return type == QMetaType::QStringList || type == QMetaType::QVariantList;
}

} // namespace

QVariant OvConfigConvert::unwrapped(const QVariant& value)
{
    QVariant v = value;
    // Bounded: a variant cannot nest itself, but a stored file could nest deeply.
    for (int depth = 0; depth < 8 && v.userType() == QMetaType::QVariant; ++depth)
        v = v.value<QVariant>();
    return v;
}

bool OvConfigConvert::toBool(const QVariant& value)
{
    const QVariant v = unwrapped(value);
    if (!v.isValid())
        return false;
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    if (isTextType(v.userType())) {
        const QString text = v.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("yes")
            || text == QLatin1String("on"))
            return true;
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && number != 0.0;
    }
    if (isListType(v.userType()) || v.userType() == QMetaType::QVariantMap)
        return false;
    bool ok = false;
    const double number = v.toDouble(&ok);
    return ok && number != 0.0;
}

qint64 OvConfigConvert::toInt64(const QVariant& value)
{
    const QVariant v = unwrapped(value);
    if (!v.isValid() || isListType(v.userType()))
        return 0;
    const bool floating = v.userType() == QMetaType::Double || v.userType() == QMetaType::Float;
    bool ok = false;
    if (!floating) {
        const qint64 number = v.toLongLong(&ok);
        if (ok)
            return number;
    }
    // Reals (range-checked, Qt would wrap them) and text such as "3.0".
    const double real = v.toDouble(&ok);
    if (!ok || real != real || real >= 9.2e18 || real <= -9.2e18)
        return 0;
    return qRound64(real);
}

int OvConfigConvert::toInt(const QVariant& value)
{
    const qint64 number = toInt64(value);
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return 0;
    return int(number);
}

double OvConfigConvert::toDouble(const QVariant& value)
{
    const QVariant v = unwrapped(value);
    if (!v.isValid() || isListType(v.userType()))
        return 0.0;
    bool ok = false;
    const double number = v.toDouble(&ok);
    return ok && number == number ? number : 0.0;
}

QString OvConfigConvert::toString(const QVariant& value)
{
    const QVariant v = unwrapped(value);
    if (!v.isValid())
        return QString();
    if (v.userType() == QMetaType::QStringList) {
        const QStringList list = v.toStringList();
        return list.size() == 1 ? list.first() : QString();
    }
    return v.canConvert<QString>() ? v.toString() : QString();
}

QByteArray OvConfigConvert::toByteArray(const QVariant& value)
{
    const QVariant v = unwrapped(value);
    if (!v.isValid() || isListType(v.userType()))
        return QByteArray();
    return v.canConvert<QByteArray>() ? v.toByteArray() : QByteArray();
}

QStringList OvConfigConvert::toStringList(const QVariant& value)
{
    const QVariant v = unwrapped(value);
    if (!v.isValid())
        return QStringList();
    if (v.userType() == QMetaType::QVariantList) {
        QStringList list;
        for (const QVariant& element : v.toList()) {
            if (!element.canConvert<QString>())
                return QStringList();
            list << element.toString();
        }
        return list;
    }
    return v.canConvert<QStringList>() ? v.toStringList() : QStringList();
}

QVariant OvConfigConvert::persistable(const QVariant& value)
{
    const int type = value.userType();
    if (type == QMetaType::QVariant)
        return persistable(unwrapped(value));
    if (type == QMetaType::QVariantList) {
        QVariantList list;
        for (const QVariant& element : value.toList()) {
            const QVariant stored = persistable(element);
            if (element.isValid() && !stored.isValid())
                return QVariant();
            list << stored;
        }
        return list;
    }
    if (type == QMetaType::QVariantMap) {
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            const QVariant stored = persistable(it.value());
            if (it.value().isValid() && !stored.isValid())
                return QVariant();
            map.insert(it.key(), stored);
        }
        return map;
    }
    if (!value.isValid() || type < QMetaType::User)
        return value;
    // User types are never written as themselves: a reader that has not
    // registered the type yet could not read the file back.
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (ok)
        return number;
    if (value.canConvert<QString>())
        return value.toString();
    return QVariant();
}
