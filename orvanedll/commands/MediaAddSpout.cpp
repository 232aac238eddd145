#include "commands/MediaAddSpout.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddSpout> addSpoutRegistration(AddSpout::typeId);
}

AddSpout::AddSpout(const QString &id, OvMediaGroup *group, const st_SpoutSourceParam &sender)
    : m_id(id), m_group(group), m_sender(sender)
{
    argWriter().text(m_id).pointer(group).record(m_sender);
    addPointerPrecondition(OvContentArgWriter::guidOf(group), &AddSpout::m_group);
}

AddSpout::AddSpout(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    const QString groupGuid = reader.guid();
    m_sender = reader.record(st_SpoutSourceParam());
    takeReadResult(reader);
    addPointerPrecondition(groupGuid, &AddSpout::m_group);
}

void AddSpout::redo()
{
    OvMediaLibraryManager *manager = library();
    finish(manager ? manager->addSpout(m_group, m_sender.name, m_sender.path, m_sender.width, m_sender.height, m_id)
                   : nullptr);
}

} // namespace CmdImpl::Media
