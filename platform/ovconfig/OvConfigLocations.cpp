#include "ovconfig/OvConfigLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

const char kDefaultProduct[] = "Orvane";

QString cleanEnvFolder(const char* variable)
{
    const QString value = QString::fromLocal8Bit(qgetenv(variable));
    // XDG says relative paths in these variables are invalid and are ignored.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

QString firstOf(const QString& preferred, QStandardPaths::StandardLocation location)
{
    if (!preferred.isEmpty())
        return preferred;
    return QDir::cleanPath(QStandardPaths::writableLocation(location));
}

} // namespace

QString OvConfigLocations::safeFolderName(const QString& name, const QString& fallback)
{
    QString folder = name.trimmed();
    folder.replace(QLatin1Char('/'), QLatin1Char('_'));
    folder.replace(QLatin1Char('\\'), QLatin1Char('_'));
    folder.remove(QChar(0));
    if (folder.isEmpty() || folder == QLatin1String(".") || folder == QLatin1String(".."))
        return fallback;
    return folder;
}

QString OvConfigLocations::productFromRoot(const QString& settingsRoot)
{
    QString root = settingsRoot;
    root.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList parts = root.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return safeFolderName(parts.isEmpty() ? QString() : parts.last(),
                          QString::fromLatin1(kDefaultProduct));
}

OvConfigLocations OvConfigLocations::fromEnvironment(const QString& settingsRoot)
{
    OvConfigLocations where;
    where.configHome = firstOf(cleanEnvFolder("XDG_CONFIG_HOME"), QStandardPaths::GenericConfigLocation);
    where.dataHome = firstOf(cleanEnvFolder("XDG_DATA_HOME"), QStandardPaths::GenericDataLocation);
    where.cacheHome = firstOf(cleanEnvFolder("XDG_CACHE_HOME"), QStandardPaths::GenericCacheLocation);
    where.documentsHome = firstOf(cleanEnvFolder("XDG_DOCUMENTS_DIR"), QStandardPaths::DocumentsLocation);
    where.installDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                    : QDir::currentPath();
    where.product = productFromRoot(settingsRoot);
    where.appName = safeFolderName(QCoreApplication::applicationName(), where.product);
    return where;
}

OvConfigLocations OvConfigLocations::underRoot(const QString& root, const QString& product)
{
    OvConfigLocations where;
    where.configHome = root + QStringLiteral("/config");
    where.dataHome = root + QStringLiteral("/data");
    where.cacheHome = root + QStringLiteral("/cache");
    where.documentsHome = root + QStringLiteral("/docs");
    where.installDir = root + QStringLiteral("/bin");
    where.product = safeFolderName(product, QString::fromLatin1(kDefaultProduct));
    where.appName = where.product;
    return where;
}

QString OvConfigLocations::settingsFile() const
{
    return configHome + QLatin1Char('/') + product + QStringLiteral("/OvConfig.dat");
}
