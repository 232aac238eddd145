#include "commands/ProgramFileBatchReplaceBegin.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvFileReplacement.h"

#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectBase.h"

#include "stage/OvRenderCutController.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

namespace CmdImpl::ProgramFile {

namespace {

const OvCMD::CommandRegistration<BatchReplaceBegin> batchReplaceBeginRegistration(BatchReplaceBegin::typeId);
const QString noClone = QStringLiteral("{nullptr_guid}");

OvDataPack entryPack(const st_ProgramFileReplaceStru &entry)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("fileID"), entry.fileID);
    pack.setValue(QStringLiteral("newID"), entry.newID);
    pack.setValue(QStringLiteral("layerID"), entry.layerID);
    pack.setValue(QStringLiteral("prRectStr"), pointRectToTextExact(entry.prRect));
    return pack;
}

st_ProgramFileReplaceStru entryOf(const OvDataPack &pack)
{
    st_ProgramFileReplaceStru entry;
    entry.fileID = pack.valueText(QStringLiteral("fileID"));
    entry.newID = pack.valueText(QStringLiteral("newID"));
    entry.layerID = pack.valueText(QStringLiteral("layerID"));
    entry.prRect = pointRectFromText(pack.valueText(QStringLiteral("prRectStr")));
    return entry;
}

} // namespace

BatchReplaceBegin::BatchReplaceBegin(const QList<st_ProgramFileReplaceStru> &entries, OvMediaItemBase *media,
                                     bool carried, bool takeAll, bool keepCloneId, bool independent, bool takeModes)
    : m_entries(entries), m_media(media), m_carried(carried), m_takeAll(takeAll), m_keepCloneId(keepCloneId),
      m_independent(independent), m_takeModes(takeModes)
{
    QVector<OvDataPack> packs;
    for (const st_ProgramFileReplaceStru &entry : m_entries)
        packs.append(entryPack(entry));
    const QString mediaGuid = OvContentArgWriter::guidOf(media);
    argWriter().list(packs).guid(mediaGuid).boolean(m_carried).boolean(m_takeAll).boolean(m_keepCloneId)
        .boolean(m_independent).boolean(m_takeModes);
    addPointerPrecondition(mediaGuid, &BatchReplaceBegin::m_media);
}

BatchReplaceBegin::BatchReplaceBegin(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    for (const OvDataPack &entry : reader.list(mostEntries))
        m_entries.append(entryOf(entry));
    const QString mediaGuid = reader.guid();
    m_carried = reader.boolean();
    m_takeAll = reader.boolean();
    m_keepCloneId = reader.boolean();
    m_independent = reader.boolean();
    m_takeModes = reader.boolean(true);
    takeReadResult(reader);
    addPointerPrecondition(mediaGuid, &BatchReplaceBegin::m_media);
}

// The last file of the layer's program that already shows the media (and
// does not play independently) gives its core to the new items.
OvProgramFileItem *BatchReplaceBegin::siblingFor(OvMediaItemBase *media, OvProgramLayerItem *layer)
{
    OvProgramFileItem *sibling = nullptr;
    const bool singleCore = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(media) != nullptr;
    for (OvCoreMediaUser *user : media->allCoreUsers()) {
        auto *file = dynamic_cast<OvProgramFileItem *>(user);
        if (file && file->program() == layer->program() && (singleCore || !file->record().bIndependentPlay))
            sibling = file;
    }
    return sibling;
}

OvProgramFileItem *BatchReplaceBegin::replace(const st_ProgramFileReplaceStru &entry, OvMediaItemBase *media,
                                              OvProgramFileItem *old, OvProgramLayerItem *layer,
                                              OvProgramFileItem *&sibling)
{
    using namespace OvFileReplacement;
    OvProgramManager *programs = OvProgramManager::instance();
    if (!sibling && !m_independent && !(old && old->record().bIndependentPlay))
        sibling = siblingFor(media, layer);
    setCutRole(rectOf(old), 2);
    if (!old && !sibling) {
        OvProgramFileItem *made = programs->addMedia2Program(entry.newID, media, nullptr, layer, entry.prRect, 0,
                                                             true, true);
        if (made && !m_independent)
            sibling = made;
        return made;
    }
    if (sibling) {
        if (sibling->cloneID() == noClone)
            sibling->setCloneID(createGuid());
        OvDataPack pack = sibling->pack().clone();
        pack.setValue(QStringLiteral("guid"), entry.newID);
        pack.setValue(QStringLiteral("position"), pointRectToText(entry.prRect));
        return sibling->cloneForReplacement(pack, layer, old);
    }
    OvProgramFileItem *made = programs->addMedia2Program(entry.newID, media, nullptr, layer, entry.prRect, 0,
                                                         false, false);
    if (!made)
        return nullptr;
    // The replaced file's look sets the fade's resting level, which a
    // fading replacement then holds at nothing until the cut.
    made->takeSettingsFrom(old, m_takeAll, m_keepCloneId, m_independent, m_takeModes);
    if (fades())
        if (OvRenderRectBase *rect = rectOf(made))
            OvRenderCutController::instance()->holdUnseen(rect);
    if (OvProgramLayerItem *oldLayer = old->layer(); oldLayer == made->layer())
        oldLayer->moveFile(made, oldLayer->indexOfFile(old) + 1);
    OvMsgEngine::instance()->sendPointer(made, fileReplacedMessage, static_cast<void *>(made), false);
    sibling = made;
    return made;
}

void BatchReplaceBegin::redo()
{
    using namespace OvFileReplacement;
    m_result.clear();
    if (!m_media)
        return;
    QList<st_ProgramFileReplaceStru> kept;
    QList<OvProgramFileItem *> olds;
    for (const st_ProgramFileReplaceStru &entry : m_entries) {
        if (!OvCommandTargets::layer(entry.layerID))
            continue;
        kept.append(entry);
        olds.append(entry.fileID.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(entry.fileID));
    }
    OvMsgEngine::instance()->sendMessage(replaceBeginsMessage, olds, false);
    // A resource shortcut places the real item it makes, one for the batch.
    OvMediaItemBase *media = realMediaOf(m_media, kept.isEmpty() ? QString() : kept.first().newID);
    if (!media) {
        OvMsgEngine::instance()->sendMessage(replaceEndsMessage, std::any(), false);
        return;
    }
    OvProgramFileItem *sibling = nullptr;
    for (int index = 0; index < kept.size(); ++index) {
        OvProgramLayerItem *layer = OvCommandTargets::layer(kept[index].layerID);
        OvProgramFileItem *old = olds[index] ? OvSafeObject::castGet<OvProgramFileItem>(kept[index].fileID) : nullptr;
        if (!layer)
            continue;
        OvProgramFileItem *made = replace(kept[index], media, old, layer, sibling);
        if (!made)
            continue;
        m_result.append(made);
        if (auto *office = dynamic_cast<OvProgramOfficeFileItem *>(made))
            office->applyStartPage();
    }
    if (m_result.isEmpty())
        OvMsgEngine::instance()->sendMessage(replaceEndsMessage, m_result, false);
}

} // namespace CmdImpl::ProgramFile
