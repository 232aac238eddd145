#include "commands/MediaAddScreenShots.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddScreenShots> addScreenShotsRegistration(AddScreenShots::typeId);
}

AddScreenShots::AddScreenShots(const QString &id, OvMediaGroup *group, const st_ScreenShotMediaStru &capture)
    : m_capture(capture), m_id(id), m_group(group)
{
    argWriter().record(m_capture).text(m_id).pointer(group);
    addPointerPrecondition(OvContentArgWriter::guidOf(group), &AddScreenShots::m_group);
}

AddScreenShots::AddScreenShots(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_capture = reader.record(st_ScreenShotMediaStru());
    m_id = reader.text();
    const QString groupGuid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(groupGuid, &AddScreenShots::m_group);
}

void AddScreenShots::redo()
{
    OvMediaLibraryManager *manager = library();
    finish(manager ? manager->addScreenShot(m_group, QString(), m_capture, m_id) : nullptr);
}

} // namespace CmdImpl::Media
