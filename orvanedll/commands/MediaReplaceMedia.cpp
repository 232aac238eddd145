#include "commands/MediaReplaceMedia.h"

#include "filepath/OvFilePath.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

#include <QDir>
#include <QUuid>

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<ReplaceMedia> replaceMediaRegistration(ReplaceMedia::typeId);

QString newGuid()
{
    return QUuid::createUuid().toString();
}

} // namespace

ReplaceMedia::ReplaceMedia(const QString &itemGuid, const QString &newPath) : m_itemGuid(itemGuid), m_newPath(newPath)
{
    if (auto *item = itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(itemGuid)) {
        m_newGuid = newGuid();
        // Program files hold a core object of the item (some only watch it).
        for (OvCoreMediaUser *user : item->allCoreUsers() + item->users())
            if (auto *file = dynamic_cast<OvProgramFileItem *>(user); file && !m_fileGuids.contains(file->guid()))
                m_fileGuids.insert(file->guid(), newGuid());
    }
    argWriter().text(m_itemGuid).text(m_newPath).text(m_newGuid).map(m_fileGuids);
}

ReplaceMedia::ReplaceMedia(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    m_newPath = reader.text();
    m_newGuid = reader.text();
    m_fileGuids = reader.textMap();
    takeReadResult(reader);
    // A peer's path is taken in its clean absolute form ("\" as "/"); one
    // that names no absolute place (it would resolve against this
    // station's working folder) or carries a NUL is refused.
    const QString received = QString(m_newPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (m_newPath.isEmpty())
        return;
    if (received.contains(QChar(0)) || !QDir::isAbsolutePath(received))
        refuseRead(QStringLiteral("a new path that is not absolute: %1").arg(m_newPath.left(200)));
    else
        m_newPath = OvFilePath::cleanAbsolute(received);
}

void ReplaceMedia::redo()
{
    qCDebug(lcOrvane) << "ReplaceMedia::redo" << m_itemGuid << m_newPath;
    auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(m_itemGuid);
    if (!item || m_newPath.isEmpty())
        return;
    if (m_newGuid.isEmpty()) {
        qCWarning(lcOrvane).noquote() << "ReplaceMedia from" << originText() << "refused: no GUID for the new item";
        return;
    }
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->replaceMedia(item, m_newPath, m_newGuid, m_fileGuids);
}

} // namespace CmdImpl::Media
