#include "commands/MediaAddSOFrames.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

#include <QDir>

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddSOFrames> addSOFramesRegistration(AddSOFrames::typeId);
}

AddSOFrames::AddSOFrames(const QString &id, const QString &folder, int fps, OvMediaGroup *group)
    : m_folder(folder), m_fps(fps), m_id(id), m_group(group)
{
    argWriter().text(m_folder).integer(m_fps).text(m_id).pointer(group);
    addPointerPrecondition(OvContentArgWriter::guidOf(group), &AddSOFrames::m_group);
}

AddSOFrames::AddSOFrames(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_folder = reader.text();
    m_fps = reader.integer();
    m_id = reader.text();
    const QString groupGuid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(groupGuid, &AddSOFrames::m_group);
}

void AddSOFrames::redo()
{
    OvMediaLibraryManager *manager = library();
    m_made = manager && !m_folder.isEmpty()
                 ? manager->addPictureSequence(m_group, QString(), QDir::cleanPath(m_folder), m_fps, m_id)
                 : nullptr;
}

} // namespace CmdImpl::Media
