#include "app/OvRemoteLogFolder.h"

#include "app/OvDaemonLogging.h"

#include "ovconfig/OvConfiger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString timeFormat = QStringLiteral("yyyy/MM/dd hh:mm");

bool isLogFile(const QFileInfo &file)
{
    const QString suffix = file.suffix();
    return suffix == QLatin1String("log") || suffix == QLatin1String("txt");
}

OvDataPack folderPack(const QFileInfo &folder)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("dir"));
    pack.setValue(QStringLiteral("dirName"), folder.fileName());
    pack.setValue(QStringLiteral("lastModify"), folder.lastModified().toString(timeFormat));
    QFileInfoList entries = QDir(folder.absoluteFilePath())
                                .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        if (a.isDir() != b.isDir())
            return a.isDir();
        return a.lastModified() > b.lastModified();
    });
    QVector<OvDataPack> children;
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            children.append(folderPack(entry));
        } else if (entry.isFile() && isLogFile(entry)) {
            OvDataPack file;
            file.setName(QStringLiteral("file"));
            file.setValue(QStringLiteral("filePath"), entry.absoluteFilePath());
            file.setValue(QStringLiteral("fileName"), entry.fileName());
            file.setValue(QStringLiteral("lastModify"), entry.lastModified().toString(timeFormat));
            file.setValue(QStringLiteral("fileSize"), qint64(entry.size()));
            children.append(file);
        }
    }
    for (const OvDataPack &child : children)
        pack.appendChild(child);
    return pack;
}

} // namespace

QString OvRemoteLogFolder::mainProgramFolder()
{
    // The daemon's own folder is <data home>/<its name>/Log; the main
    // program's lies beside it under the program's name.
    QDir dataHome = QFileInfo(OvConfiger::instance()->getDefaultMsgLogPath()).dir();
    dataHome.cdUp();
    const QString folder = dataHome.absoluteFilePath(QStringLiteral("Orvane/Log"));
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
    return folderPack(info);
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
