#include "control/devices/OvComDevSettings.h"

#include "control/devices/OvControlLog.h"
#include "ovconfig/OvConfiger.h"

#include <QRegularExpression>

QList<OvComDevSettings::Entry> OvComDevSettings::comList()
{
    QList<Entry> entries;
    const QString stored = OvConfiger::instance()->stringValue(comListKey);
    for (const QString &entry : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(','), Qt::SkipEmptyParts);
        bool typeIsNumber = false;
        const int type = parts.value(1).toInt(&typeIsNumber);
        if (parts.size() != 2 || !typeIsNumber)
            continue;
        bool nameIsNumber = false;
        parts.at(0).toInt(&nameIsNumber);
        if (nameIsNumber) {
            OvControlLog::line(QStringLiteral("ComList: %1 names no port, dropped").arg(entry));
            continue;
        }
        entries.append({parts.at(0), type});
    }
    return entries;
}

void OvComDevSettings::setComList(const QList<Entry> &entries)
{
    QStringList texts;
    for (const Entry &entry : entries)
        texts << QStringLiteral("%1,%2").arg(entry.first).arg(entry.second);
    OvConfiger::instance()->setConfigValue(comListKey, texts.join(QLatin1Char(';')));
}

QStringList OvComDevSettings::extraPorts()
{
    return names(extraPortsKey);
}

QStringList OvComDevSettings::probePorts()
{
    return names(probePortsKey);
}

QStringList OvComDevSettings::names(const QString &key)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList found;
    for (const QString &entry : OvConfiger::instance()->getConfigStringList(key))
        found += entry.split(separators, Qt::SkipEmptyParts);
    found.removeDuplicates();
    return found;
}
