#include "control/external/OvMidiTimeCodeSender.h"

#include "control/external/OvMidiOut.h"
#include "control/external/OvMtcDecoder.h"
#include "control/external/PreplanQFMFrameWorker.h"
#include "control/external/ProgFileQFMFrameWorker.h"

#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

OvMidiTimeCodeSender::OvMidiTimeCodeSender(OvMidiOut *output)
    : m_output(output), m_preplanWorker(new PreplanQFMFrameWorker), m_fileWorker(new ProgFileQFMFrameWorker)
{
    m_thread.setObjectName(QStringLiteral("MIDI time code"));
    for (OvQfmFrameWorker *worker : {static_cast<OvQfmFrameWorker *>(m_preplanWorker),
                                     static_cast<OvQfmFrameWorker *>(m_fileWorker)}) {
        connectWorker(worker);
        connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    }
    for (int message : {1254, 2114, 2620, 2621, 2622, 2623, 2624, 2625})
        OvMsgEngine::instance()->subscribe(this, message);
}

OvMidiTimeCodeSender::~OvMidiTimeCodeSender()
{
    for (int message : {1254, 2114, 2620, 2621, 2622, 2623, 2624, 2625})
        OvMsgEngine::instance()->unsubscribe(this, message);
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    } else {
        delete m_preplanWorker;
        delete m_fileWorker;
    }
}

void OvMidiTimeCodeSender::connectWorker(OvQfmFrameWorker *worker)
{
    connect(worker, &OvQfmFrameWorker::sSendQfmPlus, this, &OvMidiTimeCodeSender::sendQfmPlus);
    connect(worker, &OvQfmFrameWorker::sTimeCodeString, this, &OvMidiTimeCodeSender::timeCodeSendString);
    connect(worker, &OvQfmFrameWorker::sTimeCodeEnable, this, &OvMidiTimeCodeSender::timeCodeSendEnable);
}

void OvMidiTimeCodeSender::startThread()
{
    if (m_thread.isRunning())
        return;
    m_preplanWorker->moveToThread(&m_thread);
    m_fileWorker->moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
}

void OvMidiTimeCodeSender::onWorker(OvQfmFrameWorker *worker, const std::function<void()> &change, bool wait)
{
    if (worker->thread() == QThread::currentThread() || !m_thread.isRunning())
        change();
    else
        QMetaObject::invokeMethod(worker, change, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

bool OvMidiTimeCodeSender::isSendingPreplan()
{
    bool sending = false;
    onWorker(m_preplanWorker, [&] { sending = m_preplanWorker->isSending(); }, true);
    return sending;
}

bool OvMidiTimeCodeSender::isSendingFile()
{
    bool sending = false;
    onWorker(m_fileWorker, [&] { sending = m_fileWorker->isSending(); }, true);
    return sending;
}

int OvMidiTimeCodeSender::source()
{
    return OvConfiger::instance()->value(QStringLiteral("MTCOutObj")).toInt();
}

int OvMidiTimeCodeSender::outputRate()
{
    return OvConfiger::instance()->value(QStringLiteral("MTCOutFPS")).toInt();
}

void OvMidiTimeCodeSender::send(const QByteArray &bytes)
{
    QMetaObject::invokeMethod(this, [this, bytes] { sendQfmPlus(bytes); }, Qt::QueuedConnection);
}

void OvMidiTimeCodeSender::sendQfmPlus(const QByteArray &bytes)
{
    OvMidiOut *out = m_output ? m_output.data() : OvMidiOut::instance();
    if (out)
        out->sendTimeCodeMessage(bytes);
}

void OvMidiTimeCodeSender::sendFullFrameOf(OvQfmFrameWorker *worker)
{
    TCPacket code;
    onWorker(worker, [&] { code = worker->currentTimeCode(); }, true);
    send(OvMtcDecoder::mtcFullFrame(code));
    emit timeCodeSendString(code.timeCodeText());
}

bool OvMidiTimeCodeSender::preplanAlive() const
{
    return m_sentPreplan && OvSafeObjectRegistry::instance()->isAlive(m_sentPreplan);
}

void OvMidiTimeCodeSender::startProgramFileTimeCode(OvProgramFileItem *file, qint64 offset)
{
    if (!file)
        return;
    if (m_currentProgramFile)
        disconnect(m_currentProgramFile, nullptr, this, nullptr);
    m_currentProgramFile = file;
    connect(file, &OvProgramFileItem::playStateChanged, this, &OvMidiTimeCodeSender::onProgFileStateChanged);
    QPointer<OvProgramFileItem> watched(file);
    ProgFileQFMFrameWorker *worker = m_fileWorker;
    onWorker(worker, [worker, watched, offset] {
        worker->setSource([watched]() -> std::optional<qint64> {
            if (!watched)
                return std::nullopt;
            qint64 position = 0;
            return watched->corePosition(position) && position >= 0 ? position : 0;
        });
        worker->setOffset(offset);
        worker->setPieceIndex(0);
        worker->takeCurrentAsLastSent();
    }, true);
    m_lastFileState = file->playState();
    if (m_lastFileState == OvProgramFileItem::Playing && source() == FileProgress) {
        send(OvMtcDecoder::mtcContinue());
        onWorker(worker, [worker] { worker->startPositionTimer(); });
        emit timeCodeSendEnable(true);
    }
}

void OvMidiTimeCodeSender::stopProgramFileTimeCode()
{
    ProgFileQFMFrameWorker *worker = m_fileWorker;
    onWorker(worker, [worker] {
        worker->stopTimers();
        worker->setPieceIndex(0);
        worker->clearSource();
        worker->setOffset(0);
    }, true);
    if (m_currentProgramFile)
        disconnect(m_currentProgramFile, nullptr, this, nullptr);
    m_currentProgramFile = nullptr;
    if (source() == FileProgress) {
        send(OvMtcDecoder::mtcStop());
        emit timeCodeSendEnable(false);
    }
}

void OvMidiTimeCodeSender::setPreplan(OvPrePlanMediaItem *prePlan)
{
    PreplanQFMFrameWorker *worker = m_preplanWorker;
    const OvSafeObject *safe = prePlan;
    onWorker(worker, [worker, safe] {
        worker->resetElapsed();
        worker->startTick();
        worker->setSource(safe);
    }, true);
    m_sentPreplan = prePlan;
}

void OvMidiTimeCodeSender::startPreplanTimeCode(qint64 offset, bool loop, qint64 loopPeriod)
{
    PreplanQFMFrameWorker *worker = m_preplanWorker;
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    const int state = real ? real->playState() : -1;
    bool wasSending = false;
    // The stage's state is read as it is now, while the message of its last
    // change may still wait in the queue; that message will find its state
    // taken and do nothing, so what it would do is done here: the stopwatch
    // follows the stage (a play under way keeps its time), and output still
    // running from before a pause or a stop ends.
    onWorker(worker, [worker, state, offset, loop, loopPeriod, &wasSending] {
        if (state != 0 || !worker->isTicking())
            worker->followStage(state);
        wasSending = worker->isSending();
        if (state != 0)
            worker->stopTimers();
        worker->setPieceIndex(0);
        worker->setOffset(offset);
        worker->setLoop(loop, loopPeriod);
        worker->takeCurrentAsLastSent();
    }, true);
    m_lastStageState = state;
    if (source() != PreplanTiming)
        return;
    if (state == 0) {
        send(OvMtcDecoder::mtcContinue());
        emit timeCodeSendEnable(true);
        onWorker(worker, [worker] { worker->startPositionTimer(); });
    } else if (wasSending && (state == 1 || state == 2)) {
        emit timeCodeSendEnable(true);
        if (state == 2)
            sendLocatedStop(offset);
        else
            send(OvMtcDecoder::mtcStop());
    }
}

void OvMidiTimeCodeSender::stopPreplanTimeCode()
{
    PreplanQFMFrameWorker *worker = m_preplanWorker;
    onWorker(worker, [worker] {
        worker->stopTimers();
        worker->setPieceIndex(0);
        worker->setOffset(0);
    }, true);
    if (source() == PreplanTiming) {
        send(OvMtcDecoder::mtcStop());
        emit timeCodeSendEnable(false);
    }
}

bool OvMidiTimeCodeSender::preplanSends() const
{
    return source() == PreplanTiming && preplanAlive() && m_sentPreplan->timeCodeSend();
}

void OvMidiTimeCodeSender::sendLocatedStop(qint64 offset)
{
    const TCPacket code = OvQfmFrameWorker::msToTimeCode(outputRate(), offset);
    send(OvMtcDecoder::mtcFullFrame(code));
    emit timeCodeSendString(code.timeCodeText());
    send(OvMtcDecoder::mtcStop());
    emit timeCodeSendString(OvQfmFrameWorker::msText(offset));
}

void OvMidiTimeCodeSender::onPreplanStateChanged(int state)
{
    PreplanQFMFrameWorker *worker = m_preplanWorker;
    const bool sends = preplanSends();
    bool live = false;
    qint64 offset = 0;
    // The stopwatch follows the real stage whatever is sent, and the caller
    // waits, so the elapsed time is whole before anything reads it. A pause
    // or a stop ends the quarter frames in the same step: no piece of the
    // held or zeroed time slips out ahead of the Stop.
    onWorker(worker, [worker, state, sends, &live, &offset] {
        worker->followStage(state);
        live = sends && worker->hasSource();
        if (live && (state == 1 || state == 2))
            worker->stopTimers();
        if (live && state == 2)
            worker->setPieceIndex(0);
        offset = worker->offset();
    }, true);
    if (!live)
        return;
    emit timeCodeSendEnable(true);
    if (state == 0) {
        const bool fromStop = m_lastStageState == -1 || m_lastStageState == 2;
        // The Start goes first: it is queued before the worker can send.
        send(fromStop ? OvMtcDecoder::mtcStart() : OvMtcDecoder::mtcContinue());
        onWorker(worker, [worker, fromStop] {
            if (fromStop)
                worker->startCycleAfresh();
            worker->startPositionTimer();
        }, true);
    } else if (state == 1) {
        send(OvMtcDecoder::mtcStop());
    } else if (state == 2) {
        sendLocatedStop(offset);
    }
}

void OvMidiTimeCodeSender::onProgFileStateChanged(int state)
{
    if (source() != FileProgress)
        return;
    ProgFileQFMFrameWorker *worker = m_fileWorker;
    emit timeCodeSendEnable(true);
    switch (state) {
    case 2:
    case 6: sendFullFrameOf(worker); break;
    case OvProgramFileItem::Paused:
        if (m_lastFileState != 6)
            sendFullFrameOf(worker);
        onWorker(worker, [worker] { worker->stopTimers(); }, true);
        send(OvMtcDecoder::mtcStop());
        break;
    case OvProgramFileItem::Playing: {
        const bool fromStop = m_lastFileState == 0 || m_lastFileState == 2;
        send(fromStop ? OvMtcDecoder::mtcStart() : OvMtcDecoder::mtcContinue());
        onWorker(worker, [worker, fromStop] {
            if (fromStop)
                worker->setPieceIndex(0);
            worker->startPositionTimer();
        }, true);
        break;
    }
    case 10: onWorker(worker, [worker] { worker->stopTimers(); }, true); break;
    case 13: {
        qint64 offset = 0;
        onWorker(worker, [&] {
            worker->stopTimers();
            worker->setPieceIndex(0);
            offset = worker->offset();
        }, true);
        send(OvMtcDecoder::mtcStop());
        emit timeCodeSendString(OvQfmFrameWorker::msText(offset));
        break;
    }
    default: qCDebug(lcOrvane) << "OvMidiTimeCodeSender::onPlayStateChanged -> state：" << state;
    }
    m_lastFileState = state;
}
