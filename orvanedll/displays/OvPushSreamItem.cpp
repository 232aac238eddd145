#include "displays/OvPushSreamItem.h"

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

// The mixer's default output, and no sound at all.
constexpr int32_t defaultSound = -1;

} // namespace

OvPushSreamItem::OvPushSreamItem(QObject *parent) : QObject(parent)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(ProjectOpen), int(ProjectClosing), int(StateReported)})
        bus->subscribe(this, id);
    connect(&m_job, &QFutureWatcher<int>::finished, this, &OvPushSreamItem::onJobFinished, Qt::QueuedConnection);
}

OvPushSreamItem::~OvPushSreamItem()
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

IVideoPlayerCOM *OvPushSreamItem::player()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->player() : nullptr;
}

bool OvPushSreamItem::isRunningState(State state)
{
    return state == PushReconnecting || state == PushReconnected || state == PushStreaming;
}

st_PushStreamStru OvPushSreamItem::settings() const
{
    QMutexLocker locked(&m_lock);
    return m_settings;
}

void OvPushSreamItem::loadSettings(const st_PushStreamStru &settings)
{
    QMutexLocker locked(&m_lock);
    m_settings = settings;
}

OvPushSreamItem::State OvPushSreamItem::state() const
{
    QMutexLocker locked(&m_lock);
    return m_state;
}

bool OvPushSreamItem::isRunning() const
{
    return isRunningState(state());
}

bool OvPushSreamItem::hasFailed() const
{
    const State now = state();
    return now == PushSetupFailed || now == PushFailed;
}


void OvPushSreamItem::applySettings(st_PushStreamStru settings)
{
    settings.videoRate = st_PushStreamStru::allowedVideoRate(settings.videoRate);
    correct(settings);
    bool changed = false;
    bool outputMoved = false;
    bool running = false;
    {
        QMutexLocker locked(&m_lock);
        const st_PushStreamStru &old = m_settings;
        changed = settings.enable != old.enable || settings.videoRate != old.videoRate || settings.fps != old.fps
                  || settings.address != old.address || settings.resolution != old.resolution;
        outputMoved = settings.monitor != old.monitor;
        running = isRunningState(m_state);
        m_settings = settings;
    }
    if (followsOutput()) {
        // Another output while streaming: its pictures go out on the same stream.
        if (!changed && outputMoved && running)
            startPush(true);
        else
            changed = changed || outputMoved;
    } else if (!changed && running) {
        startPush(true);
    }
    if (OvProjectStateProbe::isInTransition())
        return;
    if (changed)
        settings.enable ? restartPush() : stopPush();
    else if (!settings.enable)
        stopPush();
    else if (!isRunning())
        restartPush();
}

bool OvPushSreamItem::ensureOutput()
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

void OvPushSreamItem::forgetOrphanedOutput()
{
    if (!m_output || player() == m_owner)
        return;
    qCWarning(lcPushStream) << "the stream output outlived the player core that made it; it is not used again";
    m_output = nullptr;
    m_owner = nullptr;
}

int OvPushSreamItem::soundDevice()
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

void OvPushSreamItem::feed(const OvMonitorSendInputs &inputs)
{
    // The core wants an array even for no inputs.
    IOrvaneRenderObject *none = nullptr;
    PointRect noRect{};
    const int n = inputs.count();
    m_output->SetVideoInput(n ? const_cast<IOrvaneRenderObject **>(inputs.objects.data()) : &none,
                            n ? inputs.sources.data() : &noRect, n ? inputs.targets.data() : &noRect, n);
}

void OvPushSreamItem::setStream(const st_PushStreamStru &wanted, int width, int height, int sound)
{
    m_output->SetVideoEncodeParam(0, width, height, double(wanted.fps), wanted.videoRate);
    m_output->SetOutputUrl(wanted.address.toStdWString().c_str());
    m_output->SetMuxFormat(L"flv");
    m_output->SetAudioCaptureDeviceIndex(sound);
}

void OvPushSreamItem::restartPush()
{
    {
        QMutexLocker locked(&m_lock);
        m_requests = {false, true};
    }
    processNextRequest();
}

void OvPushSreamItem::stopPush()
{
    {
        QMutexLocker locked(&m_lock);
        m_requests = {false};
    }
    processNextRequest();
}

void OvPushSreamItem::processNextRequest()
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

void OvPushSreamItem::onJobFinished()
{
    {
        QMutexLocker locked(&m_lock);
        m_jobInFlight = false;
    }
    setState(State(m_job.result()));
    processNextRequest();
}

void OvPushSreamItem::setState(State state)
{
    {
        QMutexLocker locked(&m_lock);
        m_state = state;
    }
    OvMsgEngine::instance()->sendMessage(StateChanged, int(state), true);
    if ((state == PushSetupFailed || state == PushFailed) && !OvProjectStateProbe::isInTransition()) {
        const QString address = settings().address;
        qCWarning(lcPushStream) << "the push stream to" << address << "did not start";
        OvMsgEngine::instance()->sendMessage(OvShellMsg::StatusText, QCoreApplication::translate("OvPushSreamItem", "无法连接到服务器"), true);
    }
}

bool OvPushSreamItem::jobInFlight() const
{
    QMutexLocker locked(&m_lock);
    return m_jobInFlight;
}

void OvPushSreamItem::waitUntilSettled()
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

void OvPushSreamItem::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case StateReported:
        if (auto *report = dynamic_cast<OvAnyDataEvent *>(event))
            if (const int *reported = std::any_cast<int>(&report->value()))
                setState(State(*reported));
        break;
    case ProjectOpen:
        onProjectOpen();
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
