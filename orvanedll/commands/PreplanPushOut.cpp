#include "commands/PreplanPushOut.h"

#include "commands/OvPrePlanSwitchHold.h"
#include "commands/OvProgramTargets.h"

#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<PushOut> pushOutRegistration(PushOut::typeId);
}

PushOut::PushOut(OvPrePlanMediaItem *prePlan, bool play, qint64 expected, qint64 cutIn, qint64 cutOut)
    : m_prePlan(prePlan), m_play(play), m_expected(expected), m_cutIn(cutIn), m_cutOut(cutOut)
{
    const QString guid = OvContentArgWriter::guidOf(prePlan);
    argWriter().guid(guid).boolean(m_play).int64(m_expected).int64(m_cutIn).int64(m_cutOut);
    addPointerPrecondition(guid, &PushOut::m_prePlan);
}

PushOut::PushOut(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.text();
    m_play = reader.boolean(true);
    m_expected = reader.int64(-1);
    m_cutIn = reader.int64();
    m_cutOut = reader.int64();
    takeReadResult(reader);
    m_prePlan = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}

OvCMD::RemoteCommandAttributes PushOut::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

qint64 PushOut::cutMoment() const
{
    if (m_expected > 0 && OvConfiger::instance()->getConfigBool(QStringLiteral("PreplanEnhance")))
        return m_expected + enhanceMs;
    return m_expected;
}

std::function<void()> PushOut::switchEnd(const QString &prePlanGuid, const std::shared_ptr<bool> &ended)
{
    return [prePlanGuid, ended] {
        if (*ended)
            return;
        *ended = true;
        OvPrePlanSwitchHold::release(prePlanGuid);
        auto *prePlan = prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
        OvMsgEngine *bus = OvMsgEngine::instance();
        bus->sendPointer(prePlan, switchEndMessage, static_cast<void *>(prePlan), false);
        OvProgramTargets::postOutputProgram(OvProgramManager::instance()->currentCanvasProgram());
    };
}

void PushOut::redo()
{
    const QString guid = m_prePlan ? m_prePlan->guid() : QString();
    const auto ended = std::make_shared<bool>(false);
    const std::function<void()> end = switchEnd(guid, ended);
    const QList<OvProgramItem *> opened = m_prePlan ? m_prePlan->programs(false) : QList<OvProgramItem *>();
    OvStageItem *stage = opened.isEmpty() ? nullptr : opened.first()->performStage();
    qCDebug(lcOrvane) << "PushOut play" << m_play << "expected" << m_expected;
    if (!stage) {
        // Nothing to cut: the switch ends now, so later openings may run.
        end();
        return;
    }
    const qint64 moment = cutMoment();
    stage->cut(m_cutIn, m_cutOut, moment, m_play, end);
    const qint64 watchdogMs = std::max(m_cutIn, m_cutOut) + watchdogMarginMs + (moment > m_expected ? enhanceMs : 0);
    QTimer::singleShot(int(std::min<qint64>(watchdogMs, INT_MAX)), OvMsgEngine::instance(), [end, ended, guid] {
        if (*ended)
            return;
        qCWarning(lcOrvane) << "The switch of pre-plan" << guid << "did not end in time; it is ended now";
        end();
    });
}

} // namespace CmdImpl::Preplan
