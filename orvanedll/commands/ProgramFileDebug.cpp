#include "commands/ProgramFileDebug.h"

#include "commands/ProgramFileAdd.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramDebugItem.h"
#include "programs/OvProgramLayerItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"

#include <memory>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Debug> debugRegistration(Debug::typeId);
}

const QString Debug::debugGroupGuid = QStringLiteral("{B7CB8181-E686-4D41-A7EC-7D686417FCDF}");

Debug::Debug(const QString &watchedGuid, const QString &debugGuid) : m_watchedGuid(watchedGuid), m_debugGuid(debugGuid)
{
    argWriter().text(m_watchedGuid).text(m_debugGuid);
}

Debug::Debug(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_watchedGuid = reader.text();
    m_debugGuid = reader.text();
    takeReadResult(reader);
}

void Debug::redo()
{
    OvProgramFileItem *watched = findFile(m_watchedGuid);
    OvProgramLayerItem *layer = watched ? watched->layer() : nullptr;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    auto *group = OvSafeObject::castGet<OvMediaGroup>(debugGroupGuid);
    if (!layer || !library || !group || m_debugGuid.isEmpty())
        return;
    OvMediaItemBase *media = library->addDebug(group, QStringLiteral("debug"), createGuid());
    if (!media)
        return;
    media->setVisible(false);
    const PointRect rect = watched->renderRectPosition();
    auto add = std::make_shared<Add>(m_debugGuid, media->safeId(), layer->guid(), rect, 0, false);
    add->setSyncFlags(0);
    const std::any made = OvCMD::executeCommand(add).result;
    OvProgramFileItem *const *file = std::any_cast<OvProgramFileItem *>(&made);
    auto *overlay = file ? dynamic_cast<OvProgramDebugItem *>(*file) : nullptr;
    // The add waited: the watched file is found again.
    if (overlay && (watched = findFile(m_watchedGuid)))
        overlay->watchFile(watched);
}

} // namespace CmdImpl::ProgramFile
