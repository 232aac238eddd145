#include "features/clickplay/OvDemandExportFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

QByteArray OvDemandExportFile::toBytes(const OvDemandData &data)
{
    OvDemandData shared = data;
    shared.mgrPwd.clear();
    return QJsonDocument(shared.toJson()).toJson(QJsonDocument::Indented);
}

bool OvDemandExportFile::fromBytes(const QByteArray &bytes, OvDemandData *data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    const QString ownPassword = data->mgrPwd;
    data->fromJson(document.object());
    data->mgrPwd = ownPassword;
    return true;
}

OvDemandExportFile::Result OvDemandExportFile::write(const QString &path, const OvDemandData &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result::OpenFailed;
    const QByteArray bytes = toBytes(data);
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFile::NoError ? Result::Done : Result::OpenFailed;
}

OvDemandExportFile::Result OvDemandExportFile::read(const QString &path, OvDemandData *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::OpenFailed;
    if (file.size() > maxBytes)
        return Result::TooLarge;
    const QByteArray bytes = file.read(maxBytes + 1);
    file.close();
    if (bytes.size() > maxBytes)
        return Result::TooLarge;
    return fromBytes(bytes, data) ? Result::Done : Result::ParseFailed;
}
