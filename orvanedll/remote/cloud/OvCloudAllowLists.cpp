#include "remote/cloud/OvCloudAllowLists.h"

#include "remote/cloud/OvCloudMediaPaths.h"

#include "library/OvMediaKinds.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

const char *const OvCloudAllowLists::mediaRootsKey = "CloudPlatformMediaRoots";
const char *const OvCloudAllowLists::pushHostsKey = "CloudPlatformPushHosts";

QStringList OvCloudAllowLists::listSetting(const char *key)
{
    const QVariant value = OvConfiger::instance()->value(QLatin1String(key));
    QStringList items = value.type() == QVariant::StringList || value.type() == QVariant::List
                            ? value.toStringList()
                            : value.toString().split(QLatin1Char(';'));
    QStringList kept;
    for (const QString &item : items)
        if (!item.trimmed().isEmpty())
            kept.append(item.trimmed());
    return kept;
}

QStringList OvCloudAllowLists::canonicalRoots(const QStringList &roots)
{
    OvCloudMediaPaths paths;
    return canonicalRoots(roots, paths);
}

QStringList OvCloudAllowLists::canonicalRoots(const QStringList &roots, OvCloudMediaPaths &paths)
{
    QStringList real;
    for (const QString &root : roots) {
        const QString resolved = paths.realFolder(root);
        if (!resolved.isEmpty())
            real.append(resolved);
    }
    return real;
}

QString OvCloudAllowLists::mediaRefusal(const QString &path, const QStringList &roots, QString *canonical)
{
    return mediaRefusalUnder(path, canonicalRoots(roots), canonical);
}

QString OvCloudAllowLists::mediaRefusalUnder(const QString &path, const QStringList &realRoots, QString *canonical)
{
    OvCloudMediaPaths paths;
    return mediaRefusalUnder(path, realRoots, paths, canonical);
}

QString OvCloudAllowLists::mediaRefusalUnder(const QString &path, const QStringList &realRoots, OvCloudMediaPaths &paths,
                                             QString *canonical)
{
    if (path.isEmpty())
        return QStringLiteral("no media path");
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("the media path is not absolute");
    const QString real = paths.regularFile(path);
    if (real.isEmpty())
        return QStringLiteral("no such regular file");
    if (OvMediaKinds::mediaTypeOfSuffix(QFileInfo(real).suffix().toLower()) == 0)
        return QStringLiteral("the file has no media suffix");
    for (const QString &realRoot : realRoots) {
        if (real.startsWith(realRoot == QLatin1String("/") ? realRoot : realRoot + QLatin1Char('/'))) {
            if (canonical)
                *canonical = real;
            return QString();
        }
    }
    return QStringLiteral("the file lies under no allowed media folder");
}

QString OvCloudAllowLists::pushRefusal(const QString &host, const QStringList &allowedHosts)
{
    const QUrl url(host, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("rtmp") && url.scheme() != QLatin1String("rtmps")))
        return QStringLiteral("the push host is no rtmp or rtmps URL");
    if (url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return QStringLiteral("the push host may name a server and a port only");
    for (const QString &allowed : allowedHosts)
        if (url.host().compare(allowed, Qt::CaseInsensitive) == 0)
            return QString();
    return QStringLiteral("the push host %1 is not allowed").arg(url.host());
}

QString OvCloudAllowLists::streamPartRefusal(const QString &part)
{
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return QStringLiteral("an empty stream name part");
    for (const QChar c : part)
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('\\')
            || c.isSpace() || c.category() == QChar::Other_Control)
            return QStringLiteral("the stream name part holds '%1'").arg(c);
    return QString();
}
