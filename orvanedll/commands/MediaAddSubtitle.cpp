#include "commands/MediaAddSubtitle.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddSubtitle> addSubtitleRegistration(AddSubtitle::typeId);
}

AddSubtitle::AddSubtitle(const QString &id, OvMediaGroup *group, const st_SubtitleMediaStru &subtitle)
    : m_id(id), m_group(group), m_subtitle(subtitle)
{
    argWriter().text(m_id).pointer(group).record(m_subtitle);
    addPointerPrecondition(OvContentArgWriter::guidOf(group), &AddSubtitle::m_group);
}

AddSubtitle::AddSubtitle(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    const QString groupGuid = reader.guid();
    m_subtitle = reader.record(st_SubtitleMediaStru());
    takeReadResult(reader);
    addPointerPrecondition(groupGuid, &AddSubtitle::m_group);
}

void AddSubtitle::redo()
{
    OvMediaLibraryManager *manager = library();
    finish(manager ? manager->addSubtitle(m_group, QString(), m_subtitle, m_id) : nullptr);
}

} // namespace CmdImpl::Media
