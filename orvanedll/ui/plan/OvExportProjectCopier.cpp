#include "ui/plan/OvExportProjectCopier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

OvExportProjectCopier::OvExportProjectCopier(QVector<OvExportProjectPlan::FileCopy> copies, QStringList made,
                                             qint64 totalBytes)
    : files(std::move(copies)), folders(std::move(made)), total(totalBytes), remaining(totalBytes)
{
}

void OvExportProjectCopier::run()
{
    for (const QString &folder : folders)
        if (!QDir().mkpath(folder))
            failed.append(folder);
    for (const OvExportProjectPlan::FileCopy &file : files) {
        if (cancelled.load())
            break;
        copyFile(file);
    }
}

// A file that cannot be read or written is noted and left out; its bytes
// are taken off the remainder all the same, so the progress reaches its end.
void OvExportProjectCopier::copyFile(const OvExportProjectPlan::FileCopy &file)
{
    QFile source(file.source);
    QFile destination(file.destination);
    QDir().mkpath(QFileInfo(file.destination).path());
    if (!source.open(QIODevice::ReadOnly) || !destination.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed.append(file.source);
        remaining.fetch_sub(file.size);
        return;
    }
    qint64 left = file.size;
    QByteArray chunk;
    while (!cancelled.load()) {
        chunk = source.read(chunkBytes);
        if (chunk.isEmpty())
            break;
        if (destination.write(chunk) != chunk.size()) {
            failed.append(file.source);
            break;
        }
        const qint64 counted = qMin<qint64>(chunk.size(), qMax<qint64>(left, 0));
        left -= counted;
        remaining.fetch_sub(counted);
    }
    if (source.error() != QFileDevice::NoError && !failed.contains(file.source))
        failed.append(file.source);
    // A file that shrank since it was counted still ends its share.
    if (!cancelled.load() && left > 0)
        remaining.fetch_sub(left);
}

void OvExportProjectCopier::waitUntilIdle() const
{
    while (!idle.load())
        QThread::msleep(1);
}

int OvExportProjectCopier::percent() const
{
    if (total <= 0)
        return 100;
    return int(100 - remaining.load() * 100 / total);
}
