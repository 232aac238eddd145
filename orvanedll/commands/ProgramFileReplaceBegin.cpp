#include "commands/ProgramFileReplaceBegin.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvFileReplacement.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectBase.h"

#include "stage/OvRenderCutController.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<ReplaceBegin> replaceBeginRegistration(ReplaceBegin::typeId);
}

ReplaceBegin::ReplaceBegin(const QString &newGuid, const QString &oldGuid, const QString &layerGuid,
                           OvMediaItemBase *media, const QString &programGuid, const PointRect &rect, bool carried,
                           IOrvaneRenderObject *core, bool takeAll, bool keepCloneId)
    : m_newGuid(newGuid), m_oldGuid(oldGuid), m_media(media), m_layerGuid(layerGuid), m_programGuid(programGuid),
      m_carried(carried), m_rect(pointRectToTextExact(rect)), m_takeAll(takeAll), m_keepCloneId(keepCloneId),
      m_core(core)
{
    const QString mediaGuid = OvContentArgWriter::guidOf(media);
    argWriter().text(m_newGuid).text(m_oldGuid).guid(mediaGuid).guid(m_layerGuid).text(m_programGuid)
        .boolean(m_carried).text(m_rect).boolean(m_takeAll).boolean(m_keepCloneId);
    addPointerPrecondition(mediaGuid, &ReplaceBegin::m_media);
}

ReplaceBegin::ReplaceBegin(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_newGuid = reader.text();
    m_oldGuid = reader.text();
    const QString mediaGuid = reader.guid();
    m_layerGuid = reader.guid();
    m_programGuid = reader.text();
    m_carried = reader.boolean();
    m_rect = reader.text();
    m_takeAll = reader.boolean();
    m_keepCloneId = reader.boolean();
    takeReadResult(reader);
    addPointerPrecondition(mediaGuid, &ReplaceBegin::m_media);
}

void ReplaceBegin::redo()
{
    using namespace OvFileReplacement;
    m_result = nullptr;
    // Layers are found through the programs that hold them.
    OvProgramLayerItem *layer = OvCommandTargets::layer(m_layerGuid);
    auto *program = m_programGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(m_programGuid);
    if (!m_media || !program || !layer || m_newGuid.isEmpty() || !OvSwitchDetector::instance()->isIdle())
        return;
    // A resource shortcut places the real item it makes.
    OvMediaItemBase *media = realMediaOf(m_media, m_newGuid);
    if (!media)
        return;
    auto *old = m_oldGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(m_oldGuid);
    OvProgramManager *programs = OvProgramManager::instance();
    if (!old) {
        m_result = programs->addMedia2Program(m_newGuid, media, nullptr, layer, pointRectFromText(m_rect), 0, true, true);
        return;
    }
    const OvRenderRectBase *oldRect = rectOf(old);
    const PointRect at = oldRect ? const_cast<OvRenderRectBase *>(oldRect)->dstRect() : old->record().position;
    // The core to share is this station's own; a peer makes its own.
    m_result = programs->addMedia2Program(m_newGuid, media, fromPeer() ? nullptr : m_core, layer, at, 0, false, false);
    if (!m_result)
        return;
    // The replaced file's look first: it sets the fade's resting level,
    // which a fading replacement then holds at nothing until the cut.
    m_result->takeSettingsFrom(old, m_takeAll, m_keepCloneId, false, true);
    OvRenderRectBase *rect = rectOf(m_result);
    if (rect && fades())
        OvRenderCutController::instance()->holdUnseen(rect);
    if (rect)
        rect->setVisible(true, true);
    if (OvProgramLayerItem *oldLayer = old->layer(); oldLayer == m_result->layer())
        oldLayer->moveFile(m_result, oldLayer->indexOfFile(old) + 1);
    OvMsgEngine::instance()->sendPointer(m_result, fileReplacedMessage, static_cast<void *>(m_result), false);
}

} // namespace CmdImpl::ProgramFile
