#include "commands/PreplanAddMainKV.h"

#include "commands/PreplanAddPreplanEx.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/OvProjectImages.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<AddMainKV> addMainKvRegistration(AddMainKV::typeId);
constexpr int mainKvType = 1;
constexpr int pictureKvType = 2;
}

AddMainKV::AddMainKV(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_name = reader.text();
    m_guid = reader.text();
    const QString groupGuid = reader.guid();
    m_pictureKv = reader.boolean();
    m_thumbnail = reader.value().value<QPixmap>();
    m_carried = reader.boolean();
    const QString programGuid = reader.text();
    takeReadResult(reader);
    m_program = programGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(programGuid);
    addPointerPrecondition(groupGuid, &AddMainKV::m_group);
}

void AddMainKV::redo()
{
    qCDebug(lcOrvane) << "?redo@AddMainKV@Preplan@CmdImpl@@UEAAXXZ";
    m_result = nullptr;
    OvProgramItem *output = OvProgramManager::instance()->currentCanvasProgram();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!output || !m_group || !library || m_guid.isEmpty())
        return;
    if (!m_thumbnail.isNull() && OvProjectImages::isProjectOpen())
        OvProjectImages::instance()->setProjectImage(m_guid, m_thumbnail);
    std::shared_ptr<OvPrePlanMediaItem> kv = OvPrePlanMediaItem::makeMainKV(
        m_guid, {output}, m_name, m_group, m_pictureKv ? pictureKvType : mainKvType);
    if (!kv)
        return;
    if (!library->addItem(nullptr, kv)) {
        if (OvMediaNode *parent = kv->parent())
            parent->removeChild(kv.get(), false);
        return;
    }
    m_result = kv.get();
    if (!kv->isInHiddenGroup())
        OvMsgEngine::instance()->sendPointer(kv.get(), AddPreplanEx::showPrePlanMessage, static_cast<void *>(kv.get()),
                                             false);
}

void AddMainKV::undo()
{
    qCDebug(lcOrvane) << "?undo@AddMainKV@Preplan@CmdImpl@@UEAAXXZ";
}

} // namespace CmdImpl::Preplan
