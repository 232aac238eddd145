#include "features/clickplay/OvDemandFileItem.h"

#include <QVariant>

QJsonObject OvDemandFileItem::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("no"), no);
    object.insert(QStringLiteral("thumbPath"), thumbPath);
    object.insert(QStringLiteral("mediaPath"), mediaPath);
    return object;
}

void OvDemandFileItem::fromJson(const QJsonObject &object)
{
    no = object.value(QStringLiteral("no")).toVariant().toInt();
    thumbPath = object.value(QStringLiteral("thumbPath")).toVariant().toString();
    mediaPath = object.value(QStringLiteral("mediaPath")).toVariant().toString();
}
