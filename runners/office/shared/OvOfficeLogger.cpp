#include "office/shared/OvOfficeLogger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

const QString logNameFilter = QStringLiteral("log_*.txt");

// When a log's content was begun. A log copied or restored keeps its
// modification time but gets a new birth time, and some file systems keep
// no birth time at all, so the older of the two counts.
QDateTime contentStart(const QFileInfo &info)
{
    const QDateTime modified = info.lastModified();
    const QDateTime born = info.birthTime();
    if (!born.isValid())
        return modified;
    return born < modified ? born : modified;
}

} // namespace

OvOfficeLogger::OvOfficeLogger(const QString &folder)
{
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        return;
    removeOldLogs(dir, QDateTime::currentDateTime());
    filePath = dir.absoluteFilePath(fileNameFor(QDateTime::currentDateTime(), QCoreApplication::applicationPid()));
}

OvOfficeLogger::~OvOfficeLogger() = default;

QString OvOfficeLogger::fileNameFor(const QDateTime &start, qint64 pid)
{
    return QStringLiteral("log_%1_%2.txt").arg(start.toString(QStringLiteral("dd_hh_mm_ss_zzz"))).arg(pid);
}

QString OvOfficeLogger::lineFor(const QDateTime &when, const QString &message)
{
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("   ") + message;
}

void OvOfficeLogger::removeOldLogs(const QDir &folder, const QDateTime &now)
{
    const QFileInfoList files = folder.entryInfoList({logNameFilter}, QDir::Files);
    for (const QFileInfo &info : files) {
        if (contentStart(info).date().daysTo(now.date()) > keptDays)
            QFile::remove(info.absoluteFilePath());
    }
}

void OvOfficeLogger::write(OvOfficeLogger *logger, const QString &message)
{
    if (!logger || logger->filePath.isEmpty())
        return;
    const QByteArray line = (lineFor(QDateTime::currentDateTime(), message) + QStringLiteral("\r\n")).toLocal8Bit();
    QMutexLocker lock(&logger->mutex);
    QFile file(logger->filePath);
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly))
        return;
    file.write(line);
}
