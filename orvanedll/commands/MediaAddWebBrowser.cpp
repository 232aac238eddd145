#include "commands/MediaAddWebBrowser.h"

#include "library/OvMediaLibraryManager.h"
#include "media/BrowserParams.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddWebBrowser> addWebBrowserRegistration(AddWebBrowser::typeId);
}

AddWebBrowser::AddWebBrowser(const QString &id, OvMediaGroup *group) : m_id(id), m_group(group)
{
    argWriter().text(m_id).pointer(group);
    addPointerPrecondition(OvContentArgWriter::guidOf(group), &AddWebBrowser::m_group);
}

AddWebBrowser::AddWebBrowser(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    const QString groupGuid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(groupGuid, &AddWebBrowser::m_group);
}

void AddWebBrowser::redo()
{
    BrowserParams params;
    params.memoryKey = m_id;
    params.hidden = !isLocalExecution();
    OvMediaLibraryManager *manager = library();
    m_made = manager ? manager->addWebBrowser(m_group, QString(), params, m_id) : nullptr;
}

} // namespace CmdImpl::Media
