#include "commands/MediaAddNDI.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddNDI> addNdiRegistration(AddNDI::typeId);
}

AddNDI::AddNDI(const QString &id, OvMediaGroup *group, const st_NDIConnectDataStru &source)
    : m_id(id), m_group(group), m_source(source)
{
    argWriter().text(m_id).pointer(group).record(m_source);
    addPointerPrecondition(OvContentArgWriter::guidOf(group), &AddNDI::m_group);
}

AddNDI::AddNDI(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    const QString groupGuid = reader.guid();
    m_source = reader.record(st_NDIConnectDataStru());
    takeReadResult(reader);
    addPointerPrecondition(groupGuid, &AddNDI::m_group);
}

void AddNDI::redo()
{
    OvMediaLibraryManager *manager = library();
    OvMediaItemBase *item = manager ? manager->addNdi(m_group, m_source.uiName, m_source.sourceText(), m_id) : nullptr;
    if (item)
        item->setName(m_source.uiName, true);
    finish(item);
}

} // namespace CmdImpl::Media
