#include "displays/OvMonitorPushStreamItem.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorSendInputs.h"
#include "media/OvVideoPlayerLoader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellMessageIds.h"

#include "interfaces/AudioDeviceInfo.h"
#include "interfaces/IOrvaneAudioMixer.h"
#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcPushStream, "orvane.displays.push")

namespace {

const QString nullGuid = QStringLiteral("{nullptr_guid}");
// The mixer's default output, and no sound at all.
constexpr int32_t defaultSound = -1;
constexpr int32_t noSound = -2;

} // namespace

OvMonitorPushStreamItem::OvMonitorPushStreamItem(QObject *parent) : QObject(parent)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(ProjectOpen), int(ProjectClosing), int(StateReported)})
        bus->subscribe(this, id);
    connect(&m_job, &QFutureWatcher<int>::finished, this, &OvMonitorPushStreamItem::onJobFinished, Qt::QueuedConnection);
}

OvMonitorPushStreamItem::~OvMonitorPushStreamItem()
{
    OvMsgEngine::instance()->removeReceiver(this);
    m_job.waitForFinished();
    forgetOrphanedOutput();
    if (m_output) {
        m_output->Stop();
        m_owner->RemoveOutput2(m_output);
        m_output->Release();
    }
}

IVideoPlayerCOM *OvMonitorPushStreamItem::player()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->player() : nullptr;
}

bool OvMonitorPushStreamItem::isRunningState(State state)
{
    return state == PushReconnecting || state == PushReconnected || state == PushStreaming;
}

st_PushStreamStru OvMonitorPushStreamItem::settings() const
{
    QMutexLocker locked(&m_lock);
    return m_settings;
}

void OvMonitorPushStreamItem::loadSettings(const st_PushStreamStru &settings)
{
    QMutexLocker locked(&m_lock);
    m_settings = settings;
}

OvMonitorPushStreamItem::State OvMonitorPushStreamItem::state() const
{
    QMutexLocker locked(&m_lock);
    return m_state;
}

bool OvMonitorPushStreamItem::isRunning() const
{
    return isRunningState(state());
}

bool OvMonitorPushStreamItem::hasFailed() const
{
    const State now = state();
    return now == PushSetupFailed || now == PushFailed;
}

OvMonitorItem *OvMonitorPushStreamItem::monitorItem() const
{
    const QString guid = settings().monitor;
    return guid.isEmpty() || guid == nullGuid ? nullptr : OvSafeObject::castGet<OvMonitorItem>(guid);
}

void OvMonitorPushStreamItem::applySettings(st_PushStreamStru settings)
{
    settings.videoRate = st_PushStreamStru::allowedVideoRate(settings.videoRate);
    if (!settings.monitor.isEmpty() && settings.monitor != nullGuid
        && !OvSafeObject::castGet<OvMonitorItem>(settings.monitor))
        settings.monitor = nullGuid;
    bool changed = false;
    bool onlyOutputMoved = false;
    {
        QMutexLocker locked(&m_lock);
        const st_PushStreamStru &old = m_settings;
        changed = settings.enable != old.enable || settings.videoRate != old.videoRate || settings.fps != old.fps
                  || settings.address != old.address || settings.resolution != old.resolution;
        onlyOutputMoved = !changed && settings.monitor != old.monitor && isRunningState(m_state);
        changed = changed || (settings.monitor != old.monitor && !onlyOutputMoved);
        m_settings = settings;
    }
    // Another output while streaming: its pictures go out on the same stream.
    if (onlyOutputMoved)
        startPush(true);
    if (OvProjectStateProbe::isInTransition())
        return;
    if (changed)
        settings.enable ? restartPush() : stopPush();
    else if (!settings.enable)
        stopPush();
    else if (!isRunning())
        restartPush();
}

bool OvMonitorPushStreamItem::ensureOutput()
{
    forgetOrphanedOutput();
    if (m_output)
        return true;
    IVideoPlayerCOM *core = player();
    IOrvaneOutput *made = nullptr;
    if (!core || FAILED(core->CreateOutput2(&made)) || !made) {
        qCWarning(lcPushStream) << "the player core made no stream output";
        return false;
    }
    m_output = made;
    m_owner = core;
    return true;
}

void OvMonitorPushStreamItem::forgetOrphanedOutput()
{
    if (!m_output || player() == m_owner)
        return;
    qCWarning(lcPushStream) << "the stream output outlived the player core that made it; it is not used again";
    m_output = nullptr;
    m_owner = nullptr;
}

int OvMonitorPushStreamItem::soundDevice()
{
    IVideoPlayerCOM *core = player();
    IOrvaneAudioMixer *mixer = nullptr;
    AUDIO_OUTPUT_STREAM_INFO playing{};
    if (core && SUCCEEDED(core->GetAudioMixer(&mixer)) && mixer && mixer->GetOutputStreamInfo(defaultSound, &playing) == 0) {
        SysFreeString(playing.name);
        return defaultSound;
    }
    qCInfo(lcPushStream) << "the mixer plays no sound output: the push stream carries the pictures alone";
    return noSound;
}

OvMonitorPushStreamItem::State OvMonitorPushStreamItem::startPush(bool inputsOnly)
{
    const st_PushStreamStru wanted = settings();
    if (!wanted.enable)
        return PushIdle;
    OvMonitorItem *output = monitorItem();
    int width = 0, height = 0;
    if (wanted.address.isEmpty() || !output || !wanted.pictureSize(&width, &height))
        return PushSetupFailed;
    // The worker holds the output while it starts or stops it.
    if (inputsOnly && jobInFlight())
        return PushStarting;
    if (!ensureOutput())
        return PushSetupFailed;
    OvMonitorSendInputs inputs;
    if (output->sendInputs(width, height, &inputs)) {
        IOrvaneRenderObject *none = nullptr;
        PointRect noRect{};
        const int n = inputs.count();
        m_output->SetVideoInput(n ? const_cast<IOrvaneRenderObject **>(inputs.objects.data()) : &none,
                                n ? inputs.sources.data() : &noRect, n ? inputs.targets.data() : &noRect, n);
    }
    if (!inputsOnly) {
        m_output->SetVideoEncodeParam(0, width, height, double(wanted.fps), wanted.videoRate);
        m_output->SetOutputUrl(wanted.address.toStdWString().c_str());
        m_output->SetMuxFormat(L"flv");
        m_output->SetAudioCaptureDeviceIndex(soundDevice());
    }
    return PushStarting;
}

void OvMonitorPushStreamItem::restartPush()
{
    {
        QMutexLocker locked(&m_lock);
        m_requests = {false, true};
    }
    processNextRequest();
}

void OvMonitorPushStreamItem::stopPush()
{
    {
        QMutexLocker locked(&m_lock);
        m_requests = {false};
    }
    processNextRequest();
}

void OvMonitorPushStreamItem::processNextRequest()
{
    bool start = false;
    {
        QMutexLocker locked(&m_lock);
        if (m_requests.isEmpty() || m_jobInFlight)
            return;
        start = m_requests.takeFirst();
        m_jobInFlight = true;
    }
    if (!start) {
        forgetOrphanedOutput();
        IOrvaneOutput *output = m_output;
        IVideoPlayerCOM *owner = m_owner;
        m_output = nullptr;
        m_owner = nullptr;
        if (!output) {
            // Nothing runs: stopped at once.
            {
                QMutexLocker locked(&m_lock);
                m_jobInFlight = false;
            }
            if (state() != PushIdle)
                setState(PushIdle);
            processNextRequest();
            return;
        }
        m_job.setFuture(QtConcurrent::run([output, owner] {
            output->Stop();
            owner->RemoveOutput2(output);
            output->Release();
            return int(PushIdle);
        }));
        return;
    }
    const State configured = startPush(false);
    setState(configured);
    if (configured != PushStarting) {
        {
            QMutexLocker locked(&m_lock);
            m_jobInFlight = false;
        }
        processNextRequest();
        return;
    }
    IOrvaneOutput *output = m_output;
    m_job.setFuture(QtConcurrent::run([output] { return int(SUCCEEDED(output->Start()) ? PushStreaming : PushFailed); }));
}

void OvMonitorPushStreamItem::onJobFinished()
{
    {
        QMutexLocker locked(&m_lock);
        m_jobInFlight = false;
    }
    setState(State(m_job.result()));
    processNextRequest();
}

void OvMonitorPushStreamItem::setState(State state)
{
    {
        QMutexLocker locked(&m_lock);
        m_state = state;
    }
    OvMsgEngine::instance()->sendMessage(StateChanged, int(state), true);
    if ((state == PushSetupFailed || state == PushFailed) && !OvProjectStateProbe::isInTransition()) {
        const QString address = settings().address;
        qCWarning(lcPushStream) << "the push stream to" << address << "did not start";
        OvMsgEngine::instance()->sendMessage(OvShellMsg::StatusText, QCoreApplication::translate("OvMonitorPushStreamItem", "无法连接到服务器"), true);
    }
}

bool OvMonitorPushStreamItem::jobInFlight() const
{
    QMutexLocker locked(&m_lock);
    return m_jobInFlight;
}

void OvMonitorPushStreamItem::waitUntilSettled()
{
    for (;;) {
        {
            QMutexLocker locked(&m_lock);
            if (m_requests.isEmpty() && !m_jobInFlight)
                return;
        }
        m_job.waitForFinished();
        // The finished job's step runs queued: let it take the next request.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void OvMonitorPushStreamItem::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case StateReported:
        if (auto *report = dynamic_cast<OvAnyDataEvent *>(event))
            if (const int *reported = std::any_cast<int>(&report->value()))
                setState(State(*reported));
        break;
    case ProjectOpen:
        if (settings().enable)
            restartPush();
        break;
    case ProjectClosing:
        // A closing project stops the stream before it goes on.
        stopPush();
        waitUntilSettled();
        break;
    default:
        break;
    }
}
