// The project manager's operations on projects on disk.
#include "project/OvProjectManager.h"

#include "project/OvProject.h"
#include "project/OvProjectFile.h"

#include "media/OvPlayListMediaItem.h"
#include "ovconfig/OvConfiger.h"
#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvProjectFileRemover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

bool isAbsoluteAnywhere(const QString &path)
{
    // "C:\..." and "\\server\..." are absolute in files made on Windows.
    return QDir::isAbsolutePath(path) || (path.size() > 2 && path.at(1) == QLatin1Char(':'))
           || path.startsWith(QLatin1String("\\\\"));
}

QString projectsFolder()
{
    return OvConfiger::instance()->getAppDataPath() + QStringLiteral("/Project/");
}

} // namespace

QString OvProjectManager::productName()
{
    OrvaneDllProvider *provider = OrvaneDllProvider::instance();
    IOrvaneHostContext *host = provider ? provider->hostContext() : nullptr;
    return host ? host->productName() : QString();
}

OvDataPack OvProjectManager::readProjectXml(const QString &mainPath)
{
    OvDataPack root = OvProjectFile::readDocument(mainPath);
    if (!root.isValid() || root.value(QStringLiteral("project_type")).toInt() != 1)
        return root;
    const QString folder = QFileInfo(mainPath).absolutePath();
    OvProject::forEachMediaPathPack(root, [&folder](OvDataPack &media) {
        const QString path = media.valueText(QStringLiteral("path"));
        if (!path.isEmpty() && !isAbsoluteAnywhere(path))
            media.setValue(QStringLiteral("path"), folder + QLatin1Char('/') + QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    });
    return root;
}

QMap<QString, QString> OvProjectManager::readHeaderAttributes(const QString &mainPath)
{
    return OvProjectFile::readHeader(mainPath);
}

QString OvProjectManager::dataFolderOf(const QString &guid)
{
    // The GUID comes from files and peers: only a GUID may name a folder.
    if (!OvProjectFile::isGuid(guid))
        return QString();
    const QString folder = projectsFolder() + guid;
    QDir().mkpath(folder);
    return folder;
}

QImage OvProjectManager::projectCover(const QString &mainPath)
{
    const QMap<QString, QString> header = readHeaderAttributes(mainPath);
    const QString folder = header.value(QStringLiteral("project_type")).toInt() != 0
                               ? QFileInfo(mainPath).absolutePath()
                               : dataFolderOf(header.value(QStringLiteral("guid")));
    if (folder.isEmpty())
        return QImage();
    return QImage(folder + QLatin1Char('/') + OvProjectFile::coverName);
}

void OvProjectManager::deleteProject(const QString &mainPath)
{
    if (!QFileInfo(mainPath).isFile())
        return;
    const QMap<QString, QString> header = readHeaderAttributes(mainPath);
    const int type = header.value(QStringLiteral("project_type")).toInt();
    // A packaged project belongs to the folder the user gave it.
    if (type == 1)
        return;
    QString error;
    if (!OvProjectFileRemover::remove(mainPath, QString(), &error)) {
        qWarning().noquote() << "Project not deleted:" << error;
        return;
    }
    // Only a folder of our own goes with it: the type-0 data folder named by
    // a sound GUID. Any other type is treated as packaged beyond its file.
    const QString guid = header.value(QStringLiteral("guid"));
    if (type == 0 && OvProjectFile::isGuid(guid)) {
        const QFileInfo folder(projectsFolder() + guid);
        if (folder.isDir() && !folder.isSymLink() && !QFile::moveToTrash(folder.absoluteFilePath()))
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

QString OvProjectManager::sideFilePath(const QString &mainPath)
{
    const QString windowsPath = QString(mainPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QByteArray digest = QCryptographicHash::hash(windowsPath.toLocal8Bit(), QCryptographicHash::Md5);
    const QString name = QString::fromLatin1(digest.toBase64()).replace(QLatin1Char('/'), QLatin1Char('A'));
    return OvConfiger::instance()->getProjectBinaryPath() + QLatin1Char('/') + name + QLatin1String(".dat");
}

QString OvProjectManager::legacySideFilePath(const QString &mainPath, const QString &guid)
{
    if (!OvProjectFile::isGuid(guid))
        return QString();
    const QString folder = OvProjectFile::folderOf(mainPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString beside = folder + QLatin1Char('/') + guid + QLatin1String(".dat");
    if (!folder.isEmpty() && QFileInfo::exists(beside))
        return beside;
    return OvConfiger::instance()->getProjectBinaryPath() + QLatin1Char('/') + guid + QLatin1String(".dat");
}

void OvProjectManager::relativiseMediaPaths(OvDataPack &root, const QString &folder)
{
    if (folder.isEmpty())
        return;
    OvProject::forEachMediaPathPack(root, [&folder](OvDataPack &media) {
        const QString path = media.valueText(QStringLiteral("path"));
        if (path.size() > folder.size() + 1 && path.startsWith(folder)) {
            const QChar separator = path.at(folder.size());
            if (separator == QLatin1Char('/') || separator == QLatin1Char('\\'))
                media.setValue(QStringLiteral("path"), path.mid(folder.size() + 1));
        }
    });
}

QImage OvProjectManager::coverOf(const QStringList &mediaPaths)
{
    return mediaPaths.isEmpty() ? QImage() : OvPlayListMediaItem::collageOf(mediaPaths);
}
