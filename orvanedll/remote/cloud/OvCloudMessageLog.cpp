#include "remote/cloud/OvCloudMessageLog.h"

#include "remote/cloud/OvCloudLogging.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

const char *const OvCloudMessageLog::fileName = "cloudPlatformLog.txt";
const char *const OvCloudMessageLog::outgoingText = "发送给服务器";
const char *const OvCloudMessageLog::incomingText = "服务器发送给我";

namespace {
const QString kHidden = QStringLiteral("***");

QJsonValue redactedValue(const QJsonValue &value)
{
    if (value.isObject())
        return OvCloudMessageLog::redacted(value.toObject());
    if (!value.isArray())
        return value;
    QJsonArray kept;
    for (const QJsonValue &each : value.toArray())
        kept.append(redactedValue(each));
    return kept;
}
} // namespace

OvCloudMessageLog::OvCloudMessageLog(const QString &givenFolder, bool givenEnabled)
    : folder(givenFolder)
    , enabled(givenEnabled)
{
    if (!enabled)
        return;
    QDir().mkpath(folder);
    // The last run's log is kept, as the older one.
    if (QFileInfo(path()).size() > 0)
        rotate();
    else
        openFresh();
}

QString OvCloudMessageLog::path() const
{
    return QDir(folder).filePath(QLatin1String(fileName));
}

bool OvCloudMessageLog::isSecretKey(const QString &key)
{
    static const QStringList secrets{QStringLiteral("token"),    QStringLiteral("sn"),     QStringLiteral("password"),
                                     QStringLiteral("pwd"),      QStringLiteral("secret"), QStringLiteral("access_token"),
                                     QStringLiteral("api_key"), QStringLiteral("key")};
    return secrets.contains(key.toLower());
}

QJsonObject OvCloudMessageLog::redacted(const QJsonObject &message)
{
    QJsonObject kept;
    for (auto entry = message.begin(); entry != message.end(); ++entry)
        kept.insert(entry.key(), isSecretKey(entry.key()) ? QJsonValue(kHidden) : redactedValue(entry.value()));
    return kept;
}

bool OvCloudMessageLog::openFresh()
{
    file.close();
    file.setFileName(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qCWarning(lcCloud, "the cloud log %s cannot be written: %s", qPrintable(path()), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

void OvCloudMessageLog::rotate()
{
    file.close();
    const QString older = path() + QStringLiteral(".1");
    QFile::remove(older);
    if (!QFile::rename(path(), older))
        qCWarning(lcCloud, "the cloud log %s could not move aside", qPrintable(path()));
    openFresh();
}

void OvCloudMessageLog::write(const QJsonObject &message, bool outgoing)
{
    if (!enabled)
        return;
    if (file.isOpen() && file.size() > sizeLimit)
        rotate();
    if (!file.isOpen())
        return;
    const QString time = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz ddd"));
    QByteArray entry = QByteArray(outgoing ? outgoingText : incomingText) + "  " + time.toUtf8() + '\n';
    entry += QJsonDocument(redacted(message)).toJson(QJsonDocument::Indented) + '\n';
    file.write(entry);
    file.flush();
}
