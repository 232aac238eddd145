#include "network/link/OvStationSecret.h"

#include "ovconfig/OvConfiger.h"

QByteArray OvStationSecret::current()
{
    static const QString key = QStringLiteral("StationSecret");
    OvConfiger *settings = OvConfiger::instance();
    if (!settings)
        return QByteArray();
    settings->setSecret(key);
    return settings->stringValue(key).toUtf8();
}
