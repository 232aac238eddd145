// The folder import of the user-operation facade: a chosen folder tree
// becomes media groups and media items under a group, each group made
// before its contents, all inside one batch of the media library. The walk
// stays inside the chosen folder (no link leads out of it) and stops at a
// depth and a file count, saying so.
#include "commands/OvUserCallerImpl.h"

#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"

#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvShellMessageIds.h"

#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

#include <QDir>

#include <algorithm>

namespace {

// Compares two texts as the platform's file lists order names: letters
// without regard to case, runs of digits by their value (shorter runs of
// leading zeros first when the values are equal).
int compareNatural(const QString &first, const QString &second)
{
    int i = 0;
    int j = 0;
    while (i < first.size() && j < second.size()) {
        const QChar a = first.at(i);
        const QChar b = second.at(j);
        if (a.isDigit() && b.isDigit()) {
            int endA = i;
            while (endA < first.size() && first.at(endA).isDigit())
                ++endA;
            int endB = j;
            while (endB < second.size() && second.at(endB).isDigit())
                ++endB;
            // Values compare by their significant digits: first the length,
            // then digit by digit.
            int startA = i;
            while (startA < endA - 1 && first.at(startA) == QLatin1Char('0'))
                ++startA;
            int startB = j;
            while (startB < endB - 1 && second.at(startB) == QLatin1Char('0'))
                ++startB;
            const int lengthA = endA - startA;
            const int lengthB = endB - startB;
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            for (int k = 0; k < lengthA; ++k) {
                const int digitA = first.at(startA + k).digitValue();
                const int digitB = second.at(startB + k).digitValue();
                if (digitA != digitB)
                    return digitA < digitB ? -1 : 1;
            }
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        const QChar lowerA = a.toCaseFolded();
        const QChar lowerB = b.toCaseFolded();
        if (lowerA != lowerB)
            return lowerA < lowerB ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < first.size())
        return 1;
    if (j < second.size())
        return -1;
    return 0;
}

bool isInside(const QString &canonicalPath, const QString &canonicalRoot)
{
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

void tellOperator(const QString &text)
{
    qCWarning(lcOrvane).noquote() << "Folder import:" << text;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::StatusText, text, false);
}

} // namespace

struct OvUserCallerImpl::ImportRun
{
    QString canonicalRoot;
    int groupType = 0;
    int files = 0;
    bool depthReached = false;
    bool countReached = false;
    QList<OvMediaItemBase *> added;
};

bool OvUserCallerImpl::naturalFileOrder(const QFileInfo &first, const QFileInfo &second)
{
    return compareNatural(first.absoluteFilePath(), second.absoluteFilePath()) < 0;
}

void OvUserCallerImpl::importFolder(const QString &folder, const QString &groupGuid)
{
    QPointer<OvUserCallerImpl> self(this);
    OvCMD::postToMainThread([self, folder, groupGuid] {
        if (self)
            self->importFolderNow(folder, groupGuid);
    });
}

namespace {
// The media items an AddFile reported: the ones it made or found.
QList<OvMediaItemBase *> addedItems(const std::any &result)
{
    const auto *items = std::any_cast<QList<OvMediaItemBase *>>(&result);
    return items ? *items : QList<OvMediaItemBase *>();
}
} // namespace

void OvUserCallerImpl::importFolderNow(const QString &folder, const QString &groupGuid)
{
    auto *group = groupGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(groupGuid);
    if (!group || folder.isEmpty())
        return refuse("importFolder", QStringLiteral("no group %1 or no folder").arg(groupGuid));
    const QFileInfo chosen(folder);
    if (!chosen.exists())
        return refuse("importFolder", QStringLiteral("%1 does not exist").arg(folder));
    ImportRun run;
    run.groupType = group->groupType();
    // A chosen file counts with its own folder as the root.
    run.canonicalRoot = chosen.isDir() ? chosen.canonicalFilePath() : chosen.canonicalPath();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (library)
        library->beginBatch();
    importFolderEntry(run, chosen.absoluteFilePath(), groupGuid, 0);
    // The library's watcher follows the folders of the files it adds.
    run.added.removeAll(nullptr);
    if (library)
        library->endBatch();
    if (run.depthReached)
        tellOperator(tr("导入在第 %1 层子文件夹处停止：更深的文件夹没有导入").arg(importDepthLimit));
    if (run.countReached)
        tellOperator(tr("导入了 %1 个文件后停止：其余文件没有导入").arg(importFileLimit));
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(MsgImported, run.added, false);
}

void OvUserCallerImpl::importFolderEntry(ImportRun &run, const QString &path, const QString &parentGuid, int depth)
{
    const QFileInfo entry(path);
    const QString canonical = entry.canonicalFilePath();
    if (canonical.isEmpty() || !isInside(canonical, run.canonicalRoot)) {
        qCWarning(lcOrvane).noquote() << "Folder import skips" << path << ": it leads out of the chosen folder";
        return;
    }
    if (!entry.isDir()) {
        if (!entry.isFile() || run.files >= importFileLimit) {
            run.countReached = run.countReached || entry.isFile();
            return;
        }
        ++run.files;
        if (executeBuilt(std::make_shared<CmdImpl::Media::AddFile>(parentGuid, path, createGuid())))
            run.added.append(addedItems(m_lastResult));
        return;
    }
    if (depth > importDepthLimit) {
        run.depthReached = true;
        return;
    }
    const QString groupGuid = createGuid();
    if (!executeBuilt(std::make_shared<CmdImpl::Media::AddGroup>(groupGuid, entry.fileName(), run.groupType, parentGuid,
                                                                 -1, false, true)))
        return;
    const QDir dir(path);
    QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    std::sort(folders.begin(), folders.end(), naturalFileOrder);
    for (const QFileInfo &sub : folders) {
        if (!isRegistered(parentGuid) || run.countReached)
            break;
        importFolderEntry(run, sub.absoluteFilePath(), groupGuid, depth + 1);
    }
    QFileInfoList files = dir.entryInfoList(OvMediaKinds::supportedFileFilters(), QDir::Files | QDir::Hidden);
    std::sort(files.begin(), files.end(), naturalFileOrder);
    QStringList paths;
    QStringList guids;
    for (const QFileInfo &file : files) {
        const QString target = file.canonicalFilePath();
        if (target.isEmpty() || !isInside(target, run.canonicalRoot)) {
            qCWarning(lcOrvane).noquote() << "Folder import skips" << file.absoluteFilePath()
                                          << ": it leads out of the chosen folder";
            continue;
        }
        if (run.files >= importFileLimit) {
            run.countReached = true;
            break;
        }
        ++run.files;
        paths.append(file.absoluteFilePath());
        guids.append(createGuid());
    }
    if (executeBuilt(std::make_shared<CmdImpl::Media::AddFile>(groupGuid, paths, guids, -1)))
        run.added.append(addedItems(m_lastResult));
}
