#include "control/centralcontrol/OvCCtrlJsonReader.h"

#include <QJsonValue>

#include <climits>
#include <cmath>

namespace CentralControl {

int OvCCtrlJsonReader::intOf(const QJsonObject &object, const QString &key, int fallback)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return fallback;
    // Checked before the cast: a float outside int's range has no int value.
    const double number = value.toDouble();
    if (!(number >= double(INT_MIN) && number <= double(INT_MAX)) || std::trunc(number) != number)
        return fallback;
    return int(number);
}

QString OvCCtrlJsonReader::stringOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString().left(maxTextLength) : QString();
}

bool OvCCtrlJsonReader::boolOf(const QJsonObject &object, const QString &key, bool fallback)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

} // namespace CentralControl
