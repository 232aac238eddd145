#include "app/OvRemoteLogFolder.h"

#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonLogging.h"

#include "ovconfig/OvConfiger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

const QString timeFormat = QStringLiteral("yyyy/MM/dd hh:mm");

bool isLogFile(const QFileInfo &file)
{
    const QString suffix = file.suffix();
    return suffix == QLatin1String("log") || suffix == QLatin1String("txt");
}

struct Entry
{
    QFileInfo info;
    QDateTime modified;
};

OvDataPack folderPack(const QFileInfo &folder, const QDateTime &modified);

OvDataPack filePack(const Entry &entry)
{
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("filePath"), entry.info.absoluteFilePath());
    file.setValue(QStringLiteral("fileName"), entry.info.fileName());
    file.setValue(QStringLiteral("lastModify"), entry.modified.toString(timeFormat));
    file.setValue(QStringLiteral("fileSize"), qint64(entry.info.size()));
    return file;
}

OvDataPack folderPack(const QFileInfo &folder, const QDateTime &modified)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("dir"));
    pack.setValue(QStringLiteral("dirName"), folder.fileName());
    pack.setValue(QStringLiteral("lastModify"), modified.toString(timeFormat));
    // Each entry's time is read once: a sort that asked for it at every
    // comparison spent most of a large folder's listing there.
    std::vector<Entry> entries;
    for (const QFileInfo &info : QDir(folder.absoluteFilePath())
                                     .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (info.isDir() || (info.isFile() && isLogFile(info)))
            entries.push_back({info, info.lastModified()});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.info.isDir() != b.info.isDir())
            return a.info.isDir();
        return a.modified > b.modified;
    });
    QVector<OvDataPack> children;
    children.reserve(int(entries.size()));
    for (const Entry &entry : entries)
        children.append(entry.info.isDir() ? folderPack(entry.info, entry.modified) : filePack(entry));
    pack.appendChildren(std::move(children));
    return pack;
}

} // namespace

QString OvRemoteLogFolder::mainProgramFolder()
{
    // The daemon's own folder is <data home>/<its name>/Log; the main
    // program's lies beside it under the program's name.
    QDir dataHome = QFileInfo(OvConfiger::instance()->getDefaultMsgLogPath()).dir();
    dataHome.cdUp();
    const QString folder = dataHome.absoluteFilePath(OvDaemonIdentity::mainProgramName() + QStringLiteral("/Log"));
    if (!QFileInfo(folder).isDir()) {
        qCCritical(lcDaemonGeneral).noquote() << QStringLiteral("获取主文件的产品路径无效: ") + folder;
        return QString();
    }
    return folder;
}

OvDataPack OvRemoteLogFolder::listing(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return OvDataPack();
    return folderPack(info, info.lastModified());
}

QString OvRemoteLogFolder::servable(const QString &folder, const QString &path, QString *why)
{
    const QString root = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    if (root.isEmpty())
        *why = QStringLiteral("the log folder does not exist");
    else if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        *why = QStringLiteral("no such file");
    else if (!canonical.startsWith(root + QLatin1Char('/')))
        *why = QStringLiteral("the file is not in the log folder");
    else if (!isLogFile(QFileInfo(canonical)))
        *why = QStringLiteral("only .log and .txt files are served");
    else
        return canonical;
    return QString();
}
