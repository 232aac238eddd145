// The bus messages the MIDI time-code sender follows: a program opened on a
// stage, the real stage's play state, the property pages' time-code
// switches and offsets and the settings page's output object.
#include "control/external/OvMidiTimeCodeSender.h"

#include "control/external/PreplanQFMFrameWorker.h"
#include "control/external/ProgFileQFMFrameWorker.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <tuple>

void OvMidiTimeCodeSender::customEvent(QEvent *event)
{
    const int message = int(event->type());
    const auto *any = dynamic_cast<const OvAnyDataEvent *>(event);
    if (message == 1254) {
        if (const auto *pointer = dynamic_cast<const OvDataEvent *>(event))
            onProgramOpened(static_cast<OvProgramItem *>(pointer->data()));
        return;
    }
    if (!any)
        return;
    if (message == 2114) {
        if (const int *state = any->valueAs<int>())
            onStagePlayState(any->sender(), any->senderGuid(), *state);
    } else if (message == 2625) {
        if (const int *value = any->valueAs<int>())
            onOutputObjectChanged(*value);
    } else {
        takePageMessage(message, event);
    }
}

bool OvMidiTimeCodeSender::fileOfLiveProgram(OvProgramFileItem *file) const
{
    OvProgramItem *program = file ? file->program() : nullptr;
    return program && OvSafeObjectRegistry::instance()->isAlive(program) && !program->isPreedit();
}

bool OvMidiTimeCodeSender::isSentPreplan(OvPrePlanMediaItem *prePlan) const
{
    return prePlan && prePlan == m_sentPreplan && preplanAlive();
}

void OvMidiTimeCodeSender::takePageMessage(int message, const QEvent *event)
{
    const auto *any = static_cast<const OvAnyDataEvent *>(event);
    if (const auto *send = any->valueAs<std::tuple<OvProgramFileItem *, bool, qint64>>(); send && message == 2620) {
        OvProgramFileItem *file = std::get<0>(*send);
        if (!fileOfLiveProgram(file))
            return;
        if (std::get<1>(*send))
            startProgramFileTimeCode(file, std::get<2>(*send));
        else
            stopProgramFileTimeCode();
    } else if (const auto *offset = any->valueAs<std::tuple<OvProgramFileItem *, qint64>>(); offset && message == 2621) {
        if (!fileOfLiveProgram(std::get<0>(*offset)))
            return;
        const qint64 value = std::get<1>(*offset);
        ProgFileQFMFrameWorker *worker = m_fileWorker;
        onWorker(worker, [worker, value] { worker->setOffset(value); });
    } else if (const auto *on = any->valueAs<std::tuple<bool, OvPrePlanMediaItem *>>(); on && message == 2622) {
        OvPrePlanMediaItem *prePlan = std::get<1>(*on);
        if (!isSentPreplan(prePlan))
            return;
        if (std::get<0>(*on))
            startPreplanTimeCode(prePlan->timeCodeOffset(), prePlan->timeCodeLoop(), prePlan->timeCodeLoopPeriod());
        else
            stopPreplanTimeCode();
    } else if (const auto *moved = any->valueAs<std::tuple<qint64, OvPrePlanMediaItem *>>(); moved && message == 2623) {
        if (!isSentPreplan(std::get<1>(*moved)))
            return;
        const qint64 value = std::get<0>(*moved);
        PreplanQFMFrameWorker *worker = m_preplanWorker;
        onWorker(worker, [worker, value] { worker->setOffset(value); });
    } else if (const auto *loop = any->valueAs<std::tuple<qint64, bool, OvPrePlanMediaItem *>>();
               loop && message == 2624) {
        if (!isSentPreplan(std::get<2>(*loop)))
            return;
        const qint64 period = std::get<0>(*loop);
        const bool looped = std::get<1>(*loop);
        PreplanQFMFrameWorker *worker = m_preplanWorker;
        onWorker(worker, [worker, period, looped] { worker->setLoop(looped, period); });
    }
}

void OvMidiTimeCodeSender::onProgramOpened(OvProgramItem *program)
{
    if (!program || !OvSafeObjectRegistry::instance()->isAlive(program) || program->isPreedit())
        return;
    if (m_currentProgramFile)
        stopProgramFileTimeCode();
    for (OvProgramFileItem *file : program->getAllFiles()) {
        if (file->record().bTimeCodeSnd) {
            startProgramFileTimeCode(file, file->record().llTimeCodeOffset);
            break;
        }
    }
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    auto *current = library ? dynamic_cast<OvPrePlanMediaItem *>(library->realPrePlan()) : nullptr;
    if (!current || !library->isAlive(current))
        return;
    if (preplanAlive())
        stopPreplanTimeCode();
    setPreplan(current);
    if (current->timeCodeSend())
        startPreplanTimeCode(current->timeCodeOffset(), current->timeCodeLoop(), current->timeCodeLoopPeriod());
}

void OvMidiTimeCodeSender::onStagePlayState(QObject *sender, const QString &stageGuid, int state)
{
    OvStageItem *stage = stageGuid.isEmpty() ? dynamic_cast<OvStageItem *>(sender)
                                             : OvStageManager::instance()->stage(stageGuid);
    if (!stage || stage->isPreedit() || state == m_lastStageState)
        return;
    onPreplanStateChanged(state);
    m_lastStageState = state;
}

void OvMidiTimeCodeSender::onOutputObjectChanged(int value)
{
    if (value < PreplanTiming || value > NoSource)
        return;
    PreplanQFMFrameWorker *preplan = m_preplanWorker;
    ProgFileQFMFrameWorker *file = m_fileWorker;
    bool enable = false;
    if (value == NoSource) {
        onWorker(preplan, [preplan] { preplan->stopPositionTimer(); });
        onWorker(file, [file] { file->stopPositionTimer(); });
    } else if (value == FileProgress) {
        enable = m_currentProgramFile && m_currentProgramFile->playState() == OvProgramFileItem::Playing;
        if (enable)
            onWorker(file, [file] { file->startPositionTimer(); });
        onWorker(preplan, [preplan] { preplan->stopPositionTimer(); });
    } else {
        OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        enable = preplanAlive() && m_sentPreplan->timeCodeSend() && real && real->playState() == 0;
        if (enable)
            onWorker(preplan, [preplan] { preplan->startPositionTimer(); });
        onWorker(file, [file] { file->stopPositionTimer(); });
    }
    emit timeCodeSendEnable(enable);
}
