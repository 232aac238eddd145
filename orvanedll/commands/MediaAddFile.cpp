#include "commands/MediaAddFile.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"
#include "filepath/OvFilePath.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<AddFile> addFileRegistration(AddFile::typeId);

// Kinds a file of the suffix table may be, but that another command adds.
constexpr int addedElsewhere = MT_Spout | MT_SequenceFrames | MT_Ndi;

bool isBelow(const OvMediaNode *node, const OvMediaGroup *group)
{
    for (const OvMediaNode *step = node ? node->parent() : nullptr; step; step = step->parent())
        if (step == group)
            return true;
    return false;
}

// The first item of the group's tree playing the path ("\" taken as "/"),
// or null. The library's path index finds the candidates, so a large group
// is not walked for every path; only several candidates in the tree need
// the walk, which finds the first in tree order.
OvMediaItemBase *itemBelow(OvMediaLibraryManager *library, OvMediaGroup *group, const QString &path)
{
    OvMediaItemBase *found = nullptr;
    const QList<OvMediaItemBase *> candidates = library->itemsWithPath(path);
    for (OvMediaItemBase *item : candidates) {
        if (!isBelow(item, group))
            continue;
        if (found)
            return group->findItemByPath(path);
        found = item;
    }
    return found;
}

} // namespace

AddFile::AddFile(const QString &groupGuid, const QString &path, const QString &id)
    : AddFile(groupGuid, QStringList{path}, QStringList{id}, -1)
{
}

AddFile::AddFile(const QString &groupGuid, const QStringList &paths, const QStringList &ids, int index)
    : m_groupGuid(groupGuid), m_paths(paths), m_ids(ids), m_sizes(OvFilePath::fileSizes(paths)), m_index(index)
{
    writeArgs();
    // Redo reads the fields: the pack stays as written, and the station
    // network shares it instead of copying a thousand paths.
    fixArgs();
    if (m_ids.size() != m_paths.size())
        refuseRead(QStringLiteral("%1 paths and %2 ids").arg(m_paths.size()).arg(m_ids.size()));
}

AddFile::AddFile(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_groupGuid = reader.text();
    m_paths = reader.textList();
    m_ids = reader.textScalarList(mostPaths);
    m_sizes = reader.int64ScalarList(mostPaths);
    m_index = reader.integer(-1);
    takeReadResult(reader);
    // Each path needs its id and size; a shorter list would leave paths
    // without them.
    if (m_paths.size() > mostPaths || m_ids.size() != m_paths.size() || m_sizes.size() != m_paths.size())
        refuseRead(QStringLiteral("%1 paths, %2 ids and %3 sizes").arg(m_paths.size()).arg(m_ids.size()).arg(m_sizes.size()));
}

void AddFile::writeArgs()
{
    argWriter().text(m_groupGuid).textList(m_paths).textScalarList(m_ids).int64ScalarList(m_sizes).integer(m_index);
}

OvMediaItemBase *AddFile::addPath(OvMediaLibraryManager *library, OvMediaGroup *group, int i, bool *made)
{
    *made = false;
    // A received path is taken in its plain form: no "." or ".." steps.
    const QString path = OvFilePath::clean(m_paths.at(i));
    const int type = OvMediaKinds::mediaTypeOfSuffix(OvFilePath::suffixView(path));
    if (path.isEmpty() || type == MT_None || (type & addedElsewhere))
        return nullptr;
    if (OvMediaItemBase *existing = itemBelow(library, group, path))
        return existing;
    // A peer names its files by absolute path; a relative one would be read
    // from wherever this station happens to run.
    if (fromPeer() && !path.startsWith(QLatin1Char('/')) && QDir::isRelativePath(path)) {
        qCWarning(lcOrvane).noquote() << "AddFile from" << originText() << ": the relative path" << path.left(200)
                                      << "is not added";
        return nullptr;
    }
    const QString &id = m_ids.at(i);
    const qint64 size = m_sizes.at(i);
    OvMediaItemBase *item = nullptr;
    if (type == MT_Video || type == MT_Audio)
        item = library->addMediaFile(group, QString(), type, path, size, id);
    else if (type == MT_Picture)
        item = library->addPicture(group, QString(), path, size, id);
    else if (type == MT_PowerPoint || type == MT_Word || type == MT_Excel)
        item = library->addOfficeFile(group, QString(), type, path, size, QByteArray(), id);
    *made = item != nullptr;
    return item;
}

void AddFile::redo()
{
    m_result.clear();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return;
    m_result.reserve(m_paths.size());
    // Only the station where the user chose the files remembers their folder.
    const bool remembersFolder = !fromPeer() && isLocalExecution();
    QString lastPath;
    library->beginBatch();
    library->reserveItems(m_paths.size());
    QPointer<OvMediaGroup> group;
    for (int i = 0; i < m_paths.size() && i < m_ids.size() && i < m_sizes.size(); ++i) {
        // An addition may let the event loop run, where the group may go or
        // take another GUID: it is looked up again only then.
        if (!group || !group->hasSafeId(m_groupGuid))
            group = OvSafeObject::castGet<OvMediaGroup>(m_groupGuid);
        if (!group)
            continue;
        bool made = false;
        OvMediaItemBase *item = addPath(library, group, i, &made);
        if (!item)
            continue;
        if (!made) {
            m_result.append(item);
            continue;
        }
        if (m_index >= 0) {
            group->removeChild(item, true);
            group->addChild(item, m_index, true);
        }
        if (item->isVisible()) {
            m_result.append(item);
            lastPath = item->path();
        }
    }
    library->endBatch();
    // The folder of the last item made, stored once: each store is a write
    // of the settings file.
    if (remembersFolder && !lastPath.isEmpty())
        OvConfiger::instance()->setConfigValue(QStringLiteral("LastOpenDir"), QFileInfo(lastPath).absolutePath());
    if (!m_result.isEmpty())
        sendMessageNow(OvLibraryMessage::ShowItems, m_result);
}

} // namespace CmdImpl::Media
