#include "commands/ProgramFileBatchReplaceEnd.h"

#include "commands/OvFileReplacement.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

#include <QPointer>
#include <QTimer>

namespace CmdImpl::ProgramFile {

namespace {

const OvCMD::CommandRegistration<BatchReplaceEnd> batchReplaceEndRegistration(BatchReplaceEnd::typeId);

OvProgramFileItem *fileOf(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(guid);
}

void showWithoutFrame(OvRenderRectBase *rect)
{
    rect->setVisible(true, true);
    rect->setFrameVisible(OvRenderRectBase::Border, false);
}

// The program of the first new file that still exists.
QString programOfFirst(const QStringList &fileGuids)
{
    for (const QString &guid : fileGuids)
        if (OvProgramFileItem *made = fileOf(guid); made && made->program())
            return made->program()->guid();
    return QString();
}

void announceEnd(const QString &programGuid)
{
    OvMsgEngine::instance()->sendMessage(OvFileReplacement::replaceEndsMessage, std::any(), false);
    auto *program = programGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(programGuid);
    OvFileReplacement::announceOutput(program ? program : OvProgramManager::instance()->currentCanvasProgram());
}

} // namespace

BatchReplaceEnd::BatchReplaceEnd(const QStringList &oldGuids, const QStringList &newGuids, qint64 start, bool noCut)
    : m_old(oldGuids), m_new(newGuids), m_start(start), m_noCut(noCut)
{
    argWriter().textList(m_old).textList(m_new).int64(m_start).boolean(m_noCut);
}

BatchReplaceEnd::BatchReplaceEnd(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_old = reader.textList();
    m_new = reader.textList();
    m_start = reader.int64(-1);
    m_noCut = reader.boolean(false);
    takeReadResult(reader);
}

void BatchReplaceEnd::redo()
{
    using namespace OvFileReplacement;
    if (realMode() && !batchReplacing() && !m_noCut)
        cutOver();
    else
        switchAtOnce();
}

void BatchReplaceEnd::cutOver()
{
    using namespace OvFileReplacement;
    OvRenderCutController *cuts = OvRenderCutController::instance();
    const qint64 length = switchLength();
    for (const QString &guid : m_old) {
        OvProgramFileItem *old = fileOf(guid);
        OvRenderRectBase *rect = rectOf(old);
        if (!rect)
            continue;
        showWithoutFrame(rect);
        setCutRole(rect, 2);
        setFadeSwitches(rect, true, !sharesCore(old));
        cuts->addEffect(rect, length, removalOf(guid));
    }
    const QString programGuid = programOfFirst(m_new);
    QList<QPair<OvRenderRectBase *, int>> entering;
    for (const QString &guid : m_new) {
        if (OvRenderRectBase *rect = rectOf(fileOf(guid))) {
            setCutRole(rect, 1);
            setFadeSwitches(rect, true, true);
            cuts->addEffect(rect, length, roleReset(rect));
            entering.append({rect, rect->id()});
        }
    }
    cuts->setBaseTime(m_start);
    cuts->start([programGuid] { announceEnd(programGuid); });
    // The new rectangles show once the cuts have started, never by sleeping
    // on the main thread.
    QTimer::singleShot(showDelayMs, OvMsgEngine::instance(), [entering] {
        OvRenderRectManager *rects = OvRenderRectManager::existing();
        for (const auto &[rect, id] : entering)
            if (rects && rects->renderRectExisted(rect, id))
                showWithoutFrame(rect);
    });
}

void BatchReplaceEnd::switchAtOnce()
{
    using namespace OvFileReplacement;
    for (const QString &guid : m_old) {
        if (OvProgramFileItem *old = fileOf(guid)) {
            if (OvRenderRectBase *rect = rectOf(old))
                rect->setVisible(true, true);
            OvProgramManager::instance()->removeReplaced(old);
        }
    }
    for (const QString &guid : m_new) {
        OvProgramFileItem *made = fileOf(guid);
        if (OvRenderRectBase *rect = rectOf(made)) {
            // Held out of sight for a fade that does not come: the player
            // kept the nothing it was shown meanwhile as the picture's
            // opacity, so the file's own look goes back to it.
            OvRenderCutController::instance()->releaseUnseen(rect);
            OvProgramFileLook::applyPicture(made);
            showWithoutFrame(rect);
        }
    }
    announceEnd(programOfFirst(m_new));
}

} // namespace CmdImpl::ProgramFile
