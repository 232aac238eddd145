#include "features/clickplay/OvDemandFiles.h"

#include <QJsonArray>
#include <QVariant>

QString OvDemandFiles::key(int row, int col)
{
    return QStringLiteral("%1-%2").arg(row).arg(col);
}

QJsonObject OvDemandFiles::toJson() const
{
    QJsonArray list;
    for (const OvDemandFileItem &file : files)
        list.append(file.toJson());
    QJsonObject object;
    object.insert(QStringLiteral("row"), row);
    object.insert(QStringLiteral("col"), col);
    object.insert(QStringLiteral("files"), list);
    return object;
}

void OvDemandFiles::fromJson(const QJsonObject &object)
{
    row = object.value(QStringLiteral("row")).toVariant().toInt();
    col = object.value(QStringLiteral("col")).toVariant().toInt();
    files.clear();
    const QJsonArray list = object.value(QStringLiteral("files")).toArray();
    for (const QJsonValue &element : list) {
        if (files.size() >= maxFiles)
            break;
        OvDemandFileItem file;
        file.fromJson(element.toObject());
        files.append(file);
    }
}
