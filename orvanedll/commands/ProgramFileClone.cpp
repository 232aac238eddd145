#include "commands/ProgramFileClone.h"

#include "commands/OvCommandTargets.h"
#include "commands/ProgramFileAdd.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include <memory>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Clone> cloneRegistration(Clone::typeId);

constexpr double cloneOffset = 100;

PointRect movedRect(PointRect rect)
{
    for (DPOINT &corner : rect.pt) {
        corner.x += cloneOffset;
        corner.y += cloneOffset;
    }
    return rect;
}
} // namespace

Clone::Clone(const QString &newGuid, const QString &sourceGuid, const QString &mediaGuid, const PointRect &rect,
             bool flag, const QString &layerGuid, const QString &cloneId)
    : m_newGuid(newGuid), m_sourceGuid(sourceGuid), m_mediaGuid(mediaGuid), m_rectText(pointRectToText(rect)),
      m_flag(flag), m_layerGuid(layerGuid), m_cloneId(cloneId)
{
    write();
}

Clone::Clone(const QString &newGuid, const QString &sourceGuid, const QString &mediaGuid, const QString &layerGuid,
             bool flag, const QString &cloneId)
    : m_newGuid(newGuid), m_sourceGuid(sourceGuid), m_mediaGuid(mediaGuid), m_flag(flag), m_layerGuid(layerGuid),
      m_cloneId(cloneId)
{
    OvProgramFileItem *source = findFile(sourceGuid);
    OvRenderRectBase *rect = source ? source->renderRect() : nullptr;
    m_rectText = pointRectToText(rect ? movedRect(rect->dstRect()) : PointRect{});
    write();
    if (!rect)
        refuseRead(QStringLiteral("no source file %1 to take the rectangle from").arg(sourceGuid.left(64)));
}

Clone::Clone(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_newGuid = reader.text();
    m_sourceGuid = reader.text();
    m_mediaGuid = reader.text();
    m_rectText = reader.text();
    m_flag = reader.boolean();
    m_layerGuid = reader.text();
    m_cloneId = reader.text();
    takeReadResult(reader);
}

void Clone::write()
{
    argWriter()
        .text(m_newGuid)
        .text(m_sourceGuid)
        .text(m_mediaGuid)
        .text(m_rectText)
        .boolean(m_flag)
        .text(m_layerGuid)
        .text(m_cloneId);
}

void Clone::redo()
{
    m_result = nullptr;
    if (m_newGuid.isEmpty())
        return;
    OvProgramLayerItem *layer = OvCommandTargets::layer(m_layerGuid);
    if (OvProgramFileItem *source = findFile(m_sourceGuid)) {
        OvDataPack copy = source->pack().clone();
        copy.setValue(QStringLiteral("guid"), m_newGuid);
        copy.setValue(QStringLiteral("position"), m_rectText);
        m_result = source->cloneWithMedia(copy, layer, m_flag, m_cloneId);
        return;
    }
    if (m_mediaGuid.isEmpty() || !OvSafeObject::castGet<OvMediaItemBase>(m_mediaGuid))
        return;
    // Every station runs its own Clone, so the Add stays here.
    auto add = std::make_shared<Add>(m_newGuid, m_mediaGuid, m_layerGuid, pointRectFromText(m_rectText), 0, false);
    add->setSyncFlags(0);
    const std::any made = OvCMD::executeCommand(add).result;
    OvProgramFileItem *const *file = std::any_cast<OvProgramFileItem *>(&made);
    if (file && *file && findFile(m_newGuid) == *file)
        (*file)->setCloneID(m_cloneId);
}

} // namespace CmdImpl::ProgramFile
