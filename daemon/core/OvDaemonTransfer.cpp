#include "core/OvDaemonTransfer.h"

#include "core/OvPeerLogging.h"
#include "core/OvTransferExpectations.h"
#include "md5cache/OvMD5CacheManager.h"
#include "ovconfig/OvConfiger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool OvDaemonTransfer::describeLocalFile(const QString &path, OvMD5CacheEntry &entry)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    OvMD5CacheEntry described;
    described.size = OvMD5CacheManager::totalSize(path);
    described.lastAccess = QDateTime::currentDateTime();
    described.lastModified = info.lastModified();
    described.suffix = info.suffix();
    described.isDir = info.isDir();
    entry = described;
    return true;
}

QString OvDaemonTransfer::receiveName(const QString &senderPath)
{
    if (senderPath.contains(QChar(0)))
        return QString();
    QString slashed = senderPath;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = slashed.split(QLatin1Char('/'));
    // A sender names what it sends by its own clean path: one that climbs
    // is not taken at all.
    if (parts.contains(QStringLiteral("..")))
        return QString();
    const QString name = parts.last();
    if (name.isEmpty() || name == QLatin1String("."))
        return QString();
    return name;
}

QString OvDaemonTransfer::receivePath(const QString &folder, const QString &senderPath)
{
    const QString name = receiveName(senderPath);
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (name.isEmpty() || root.isEmpty())
        return QString();
    const QString place = QDir(root).filePath(name);
    if (QFileInfo(QFileInfo(place).path()).canonicalFilePath() != root)
        return QString();
    return place;
}

quint64 OvDaemonTransfer::maxExpectedBytes(const OvConfiger &settings)
{
    bool number = false;
    const qulonglong set = settings.value(QLatin1String(maxExpectedBytesKey())).toULongLong(&number);
    return number && set > 0 ? quint64(set) : defaultMaxExpectedBytes;
}

QString OvDaemonTransfer::receiveFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

OvTransferPolicy OvDaemonTransfer::policy(OvTransferExpectations *expectations)
{
    OvTransferPolicy policy;
    policy.describe = &OvDaemonTransfer::describeLocalFile;
    policy.localPath = [](const QString &path, const OvMD5CacheEntry &) {
        const QString place = receivePath(receiveFolder(), path);
        if (place.isEmpty())
            qCWarning(lcDaemonNetwork).noquote() << "文件传输 refused the name of" << path.left(256);
        return place;
    };
    policy.freeBytes = &OvTransferPolicy::volumeFreeBytes;
    policy.acceptsOffer = [expectations](const OvRequestConnection &sender, const QString &path,
                                         const OvMD5CacheEntry &entry) {
        return sender.proven && expectations && expectations->take(sender.name, receiveName(path), entry.size);
    };
    policy.digestRequired = false;
    policy.category = &lcDaemonNetwork();
    policy.progressPeriodMs = progressPeriodMs;
    policy.queuedMessage = Queued;
    policy.openedMessage = JobOpened;
    policy.endedMessage = JobEnded;
    policy.drainedMessage = Drained;
    policy.progressMessage = Progress;
    policy.fileBeginMessage = FileBegins;
    policy.fileEndMessage = FileArrived;
    return policy;
}
