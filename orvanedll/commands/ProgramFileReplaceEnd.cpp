#include "commands/ProgramFileReplaceEnd.h"

#include "commands/OvFileReplacement.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

#include <QPointer>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<ReplaceEnd> replaceEndRegistration(ReplaceEnd::typeId);
constexpr qint64 everySetting = -1;
}

ReplaceEnd::ReplaceEnd(const QString &oldGuid, OvProgramFileItem *newFile, qint64 start)
    : m_oldGuid(oldGuid), m_new(newFile), m_start(start)
{
    const QString newGuid = OvContentArgWriter::guidOf(newFile);
    argWriter().text(m_oldGuid).guid(newGuid).int64(m_start);
    addPointerPrecondition(newGuid, &ReplaceEnd::m_new);
}

ReplaceEnd::ReplaceEnd(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_oldGuid = reader.text();
    const QString newGuid = reader.guid();
    m_start = reader.int64(-1);
    takeReadResult(reader);
    addPointerPrecondition(newGuid, &ReplaceEnd::m_new);
}

void ReplaceEnd::redo()
{
    using namespace OvFileReplacement;
    qCDebug(lcOrvane) << "CmdImpl::ProgramFile::ReplaceEnd::redo";
    if (!m_new)
        return;
    auto *old = m_oldGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(m_oldGuid);
    OvRenderRectBase *oldRect = rectOf(old);
    OvRenderRectBase *newRect = rectOf(m_new);
    if (oldRect)
        oldRect->setVisible(realMode(), true);
    const QString newGuid = m_new->guid();
    OvProgramItem *program = m_new->program();
    if (!realMode() || batchReplacing()) {
        if (oldRect)
            oldRect->setVisible(true, true);
        if (newRect) {
            // Held out of sight for a fade that does not come.
            OvRenderCutController::instance()->releaseUnseen(newRect);
            newRect->setVisible(true, true);
        }
        if (old)
            OvProgramManager::instance()->removeReplaced(old);
    } else {
        OvRenderCutController *cuts = OvRenderCutController::instance();
        const qint64 length = switchLength();
        if (newRect) {
            setCutRole(newRect, 1);
            cuts->addEffect(newRect, length, roleReset(newRect));
        }
        if (oldRect) {
            setFadeSwitches(oldRect, true, !sharesCore(old));
            setCutRole(oldRect, 2);
            cuts->addEffect(oldRect, length, removalOf(m_oldGuid));
        }
        cuts->setBaseTime(m_start);
        cuts->start([newGuid] {
            if (auto *made = OvSafeObject::castGet<OvProgramFileItem>(newGuid))
                announceOutput(made->program());
        });
    }
    if (auto *made = OvSafeObject::castGet<OvProgramFileItem>(newGuid))
        made->notifyChanged(everySetting, true);
    announceOutput(program);
}

} // namespace CmdImpl::ProgramFile
