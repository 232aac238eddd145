#include "commands/OvFolderImport.h"

#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"
#include "commands/OvCommandTargets.h"

#include "library/OvMediaKinds.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "logging/OvLogging.h"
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

void skipOutside(const QString &path)
{
    qCWarning(lcOrvane).noquote() << "Folder import skips" << path << ": it leads out of the chosen folder";
}

} // namespace

OvFolderImport::OvFolderImport(Runner runner, int depthLimit, int fileLimit)
    : m_runner(std::move(runner)), m_depthLimit(depthLimit), m_fileLimit(fileLimit)
{
}

bool OvFolderImport::naturalOrder(const QFileInfo &first, const QFileInfo &second)
{
    return compareNatural(first.absoluteFilePath(), second.absoluteFilePath()) < 0;
}

bool OvFolderImport::start(const QString &folder, const QString &groupGuid, QString *why)
{
    auto *group = groupGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(groupGuid);
    if (!group || folder.isEmpty()) {
        *why = QStringLiteral("no group %1 or no folder").arg(groupGuid);
        return false;
    }
    const QFileInfo chosen(folder);
    if (!chosen.exists()) {
        *why = QStringLiteral("%1 does not exist").arg(folder);
        return false;
    }
    m_groupType = group->groupType();
    // A chosen file counts with its own folder as the root.
    m_canonicalRoot = chosen.isDir() ? chosen.canonicalFilePath() : chosen.canonicalPath();
    m_steps.push_back(Step{Step::Entry, chosen.absoluteFilePath(), groupGuid, 0});
    return true;
}

OvFolderImport::Step OvFolderImport::takeStep()
{
    const Step next = m_steps.back();
    m_steps.pop_back();
    return next;
}

OvFolderImport::Listing OvFolderImport::read(const Step &step) const
{
    Listing listing;
    listing.step = step;
    const QFileInfo entry(step.path);
    if (step.kind == Step::Entry) {
        const QString canonical = entry.canonicalFilePath();
        listing.inside = !canonical.isEmpty() && isInside(canonical, m_canonicalRoot);
        if (!listing.inside)
            return listing;
        listing.isDir = entry.isDir();
        listing.isFile = entry.isFile();
        listing.name = entry.fileName();
        if (!listing.isDir)
            return listing;
        QFileInfoList folders =
            QDir(step.path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
        std::sort(folders.begin(), folders.end(), naturalOrder);
        for (const QFileInfo &folder : folders)
            listing.paths.append(folder.absoluteFilePath());
        return listing;
    }
    QFileInfoList files = QDir(step.path).entryInfoList(OvMediaKinds::supportedFileFilters(), QDir::Files | QDir::Hidden);
    std::sort(files.begin(), files.end(), naturalOrder);
    for (const QFileInfo &file : files) {
        const QString target = file.canonicalFilePath();
        if (target.isEmpty() || !isInside(target, m_canonicalRoot))
            skipOutside(file.absoluteFilePath());
        else
            listing.paths.append(file.absoluteFilePath());
    }
    return listing;
}

void OvFolderImport::apply(const Listing &listing)
{
    // A group gone meanwhile takes the walk below it along; past the count
    // nothing more is added.
    if (m_countReached || !OvCommandTargets::isRegistered(listing.step.groupGuid))
        return;
    if (listing.step.kind == Step::Entry)
        enter(listing);
    else
        addFiles(listing);
}

bool OvFolderImport::step()
{
    if (m_steps.empty())
        return false;
    apply(read(takeStep()));
    return !m_steps.empty();
}

void OvFolderImport::enter(const Listing &listing)
{
    const Step &step = listing.step;
    if (!listing.inside)
        return skipOutside(step.path);
    if (!listing.isDir) {
        if (!listing.isFile || m_files >= m_fileLimit) {
            m_countReached = m_countReached || listing.isFile;
            return;
        }
        ++m_files;
        std::any result;
        if (m_runner(std::make_shared<CmdImpl::Media::AddFile>(step.groupGuid, step.path, createGuid()), &result))
            keepItems(result);
        return;
    }
    if (step.depth > m_depthLimit) {
        m_depthReached = true;
        return;
    }
    const QString groupGuid = createGuid();
    std::any made;
    if (!m_runner(std::make_shared<CmdImpl::Media::AddGroup>(groupGuid, listing.name, m_groupType, step.groupGuid, -1,
                                                             false, true),
                  &made))
        return;
    // The folder's own files after all its sub-folders: pushed first, run last.
    m_steps.push_back(Step{Step::Files, step.path, groupGuid, step.depth});
    for (auto sub = listing.paths.crbegin(); sub != listing.paths.crend(); ++sub)
        m_steps.push_back(Step{Step::Entry, *sub, groupGuid, step.depth + 1});
}

void OvFolderImport::addFiles(const Listing &listing)
{
    QStringList paths;
    QStringList guids;
    for (const QString &path : listing.paths) {
        if (m_files >= m_fileLimit) {
            m_countReached = true;
            break;
        }
        ++m_files;
        paths.append(path);
        guids.append(createGuid());
    }
    std::any result;
    if (m_runner(std::make_shared<CmdImpl::Media::AddFile>(listing.step.groupGuid, paths, guids, -1), &result))
        keepItems(result);
}

void OvFolderImport::keepItems(const std::any &result)
{
    // Kept by id: an item deleted between two steps is not reached again.
    if (const auto *items = std::any_cast<QList<OvMediaItemBase *>>(&result))
        for (OvMediaItemBase *item : *items)
            if (item)
                m_itemIds.append(item->safeId());
}

QList<OvMediaItemBase *> OvFolderImport::items() const
{
    QList<OvMediaItemBase *> found;
    for (const QString &id : m_itemIds)
        if (auto *item = OvSafeObject::castGet<OvMediaItemBase>(id))
            found.append(item);
    return found;
}
