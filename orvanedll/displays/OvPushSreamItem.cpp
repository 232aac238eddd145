#include "displays/OvPushSreamItem.h"

#include "displays/OvMonitorSendInputs.h"
#include "media/OvVideoPlayerLoader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellMessageIds.h"
#include "stage/OvVideoPlayerBinding.h"

#include "logging/OvMaskedAddress.h"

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

bool OvPushSreamItem::canPush(const st_PushStreamStru &wanted, int *width, int *height) const
{
    const QString problem = st_PushStreamStru::addressProblem(wanted.address);
    if (!problem.isEmpty()) {
        qCWarning(lcPushStream) << "no push stream to" << OvMaskedAddress::maskedStreamKey(wanted.address) << ":"
                                << problem;
        return false;
    }
    if (!wanted.pictureSize(width, height)) {
        qCWarning(lcPushStream) << "no push stream of the picture size" << wanted.resolution;
        return false;
    }
    return true;
}

bool OvPushSreamItem::mayRebind() const
{
    QMutexLocker locked(&m_lock);
    return m_output && !m_jobInFlight && !m_requests.contains(false);
}

IOrvaneOutput *OvPushSreamItem::output() const
{
    QMutexLocker locked(&m_lock);
    return m_output;
}

bool OvPushSreamItem::ensureOutput()
{
    forgetOrphanedOutput();
    if (output())
        return true;
    IVideoPlayerCOM *core = player();
    IOrvaneOutput *made = nullptr;
    if (!core || FAILED(core->CreateOutput2(&made)) || !made) {
        qCWarning(lcPushStream) << "the player core made no stream output";
        return false;
    }
    QMutexLocker locked(&m_lock);
    m_output = made;
    m_owner = core;
    return true;
}

void OvPushSreamItem::forgetOrphanedOutput()
{
    IVideoPlayerCOM *current = player();
    QMutexLocker locked(&m_lock);
    if (!m_output || current == m_owner)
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
        IOrvaneOutput *output = nullptr;
        IVideoPlayerCOM *owner = nullptr;
        {
            // The stop job owns the output from here: nothing else sees it.
            QMutexLocker locked(&m_lock);
            std::swap(output, m_output);
            std::swap(owner, m_owner);
        }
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
    IOrvaneOutput *started = output();
    m_job.setFuture(QtConcurrent::run([started] { return int(SUCCEEDED(started->Start()) ? PushStreaming : PushFailed); }));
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
        const QString address = OvMaskedAddress::maskedStreamKey(settings().address);
        qCWarning(lcPushStream) << "the push stream to" << address << "did not start";
        OvMsgEngine::instance()->sendMessage(OvShellMsg::StatusText, QCoreApplication::translate("OvPushSreamItem", "无法连接到服务器"), true);
        // A box may run a modal loop: never from here, where callers may
        // hold locks or be inside the queue's steps.
        QMetaObject::invokeMethod(this, [this] { tellFailure(); }, Qt::QueuedConnection);
    }
}

void OvPushSreamItem::takeReport(const void *reported, int state)
{
    {
        QMutexLocker locked(&m_lock);
        // A report about another push's output, or about the output this
        // push has already let go, is not this push's.
        if (!m_output || reported != static_cast<const void *>(m_output))
            return;
    }
    setState(State(state));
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
        if (auto *any = dynamic_cast<OvAnyDataEvent *>(event))
            if (const auto *report = any->valueAs<OvVideoPlayerBinding::PushStreamReport>())
                takeReport(report->output, report->state);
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
