#include "engine/CProgramListRender.h"
#include "engine/OvPreviewFeeder.h"

#include "engine/CEffectInstance.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/CProgramRender.h"
#include "engine/CRenderDebug.h"
#include "engine/CRenderFrame.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/CRenderTargetCapture.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/OvRendererFactory.h"
#include "engine/OvRefHold.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <unistd.h>

CProgramListRender::CProgramListRender()
    : m_timing(std::make_shared<OvSystemLoopTiming>()), m_tasks(std::make_unique<CPerformFunction>())
{
    // A run of removals leaves the lists together, before the next other call.
    m_tasks->setBeforeEachCall([this](const char* name) {
        if (name != kRemoveRenderItemCall)
            settleLeavingItems();
        if (name != kCreateRenderItemCall)
            m_callsChangedPicture = true;
    });
    // A caller blocked on a removal need not wait for the frame's deadline.
    m_tasks->setOnWaitedPost([this](const char* name) {
        if (runsWhileWaitingToPresent(name))
            m_timing->Nudge();
    });
    CPlayStatusEvent::reopen();  // a previous engine root's shut-down closed the events
    const auto& count = OvRendererFactory::instance().adapterCount;
    m_adapterCount.store(count ? count() : 0);
    if (const auto& kind = OvRendererFactory::instance().defaultRenderKind)
        m_renderKind.store(kind());
    m_clockCorrector.SetEventSink([](int32_t code, int64_t value, int64_t extra) {
        CPlayStatusEvent::post(code, STATUS_KIND_CLOCK, value, extra);
    });
    m_clockCorrector.SetClockLog([this](const std::string& line) { clockLog(line); });
    m_fileLink = std::make_shared<OvMediaFileLink>([this](IOrvaneFile** file) { return CreateFile(file); },
                                                   [this](IOrvaneFile* file) { return RemoveFile(file); });
}

CProgramListRender::~CProgramListRender()
{
    m_fileLink->Sever();
    if (m_running.load()) {
        if (OnRenderThread())
            closeNow();
        else
            Close();
    }
    m_stop.store(true);
    m_timing->Wake();
    if (CThread::IsRunning())
        Wait();
    m_running.store(false);
    releaseDirtyItems(true);
    if (m_beaconSocket >= 0)
        ::close(m_beaconSocket);
    closeClockLog();
    m_tasks.reset();  // frees calls never run, releasing their waiters
    closeNow();       // anything left after a render thread that ended early
    const auto& closeMixer = OvMediaRenderFactory::instance().closeAudioMixer;
    if (CAudioMixer* mixer = m_audioMixer.exchange(nullptr); mixer && closeMixer)
        closeMixer(mixer);
    CPlayStatusEvent::shutdown();
    PlayerCoreLog::clearCallback(m_callback.load());
}

void CProgramListRender::SetCallback(IVideoPlayerCallback* callback)
{
    m_callback.store(callback);
    if (CPlayStatusEvent* events = CPlayStatusEvent::instance())
        events->setCallback(callback);
    PlayerCoreLog::setCallback(callback);
}

bool CProgramListRender::OnRenderThread() const
{
    return m_renderThreadId.load() != 0 && OvCurrentThreadId() == m_renderThreadId.load();
}

bool CProgramListRender::AttachRenderThread(std::shared_ptr<IVideoRender> renderer)
{
    if (m_running.load())
        return false;
    m_renderer = std::move(renderer);
    m_renderThreadId.store(OvCurrentThreadId());
    m_pacer.Reset();
    m_running.store(true);
    return true;
}

void CProgramListRender::DetachRenderThread()
{
    m_running.store(false);
    m_tasks->abandonPending();
    m_renderThreadId.store(0);
}

IOrvaneAudioMixer* CProgramListRender::AudioMixerInterface() const
{
    CAudioMixer* mixer = m_audioMixer.load();
    const auto& cast = OvMediaRenderFactory::instance().audioMixerInterface;
    return mixer && cast ? cast(mixer) : nullptr;
}

void CProgramListRender::StartAudioMixer()
{
    const auto& create = OvMediaRenderFactory::instance().createAudioMixer;
    if (m_audioMixer.load() || !create)
        return;
    m_audioMixer.store(create());
}

HRESULT CProgramListRender::dispatch(const char* name, bool wait, std::function<HRESULT()> op, int64_t dueTime)
{
    if (OnRenderThread())
        return op();
    if (wait)
        return m_tasks->callAndWait(std::move(op), name, dueTime);
    m_tasks->postCall(std::move(op), name, dueTime);
    return S_OK;
}

template <class T>
void CProgramListRender::releaseAll(std::vector<T*>& list)
{
    std::vector<T*> taken;
    taken.swap(list);
    for (T* object : taken)
        object->Release();
}

// ---- close ------------------------------------------------------------------------------

HRESULT CProgramListRender::Close()
{
    if (!m_running.load())
        return E_FAIL;
    return dispatch("CProgramListRender::Close", true, [this] { return closeNow(); });
}

void CProgramListRender::ReleaseRendererObjects()
{
    if (!m_renderer)
        return;
    for (IOrvaneRenderTarget* t : m_targets) {
        auto* target = static_cast<CRenderTarget*>(t);
        if (target->BindKind() == TARGET_WINDOW) {
            if (target->TargetTexture())
                m_renderer->ReleaseDisplayTarget(target->TargetTexture());
            if (target->WindowTexture())
                m_renderer->ReleaseTexture(target->WindowTexture());
            target->SetWindowTexture(0, 0, 0);
        } else if (target->TargetTexture()) {
            m_renderer->ReleaseTexture(target->TargetTexture());
        }
        target->SetTargetTexture(0);
    }
    for (auto& list : m_itemLists)
        for (IOrvaneRenderItem* item : list)
            static_cast<CRenderItem*>(item)->ReleaseDeviceObjects();
    releaseOverlayResources();
}

HRESULT CProgramListRender::closeNow()
{
    settleLeavingItems();
    if (m_preview)
        m_preview->Shutdown();
    m_preview.reset();
    ReleaseRendererObjects();
    m_outputFeedTimes.clear();
    releaseOutputTextures();
    for (IFileRender* media : m_media)
        media->OnDeviceLost();
    for (IOrvaneProgram* program : m_programs)
        static_cast<CProgramRender*>(program)->ReleaseDeviceResources();
    for (IFileRender* media : m_media)
        media->SetAttached(false);
    releaseAll(m_media);
    releaseAll(m_programs);
    m_everyFrameItems.clear();
    m_changedItems.clear();
    m_toSort.clear();
    releaseDirtyItems(false);
    for (auto& list : m_itemLists)
        for (IOrvaneRenderItem* item : list)
            static_cast<CRenderItem*>(item)->SetEngineHeld(false);
    for (auto& list : m_itemLists)
        releaseAll(list);
    m_heldItems.clear();
    releaseAll(m_targets);
    releaseAll(m_effects);
    releaseAll(m_outputs);
    if (m_renderer)
        for (const auto& picture : m_builtIns)
            m_renderer->ReleaseTexture(picture.second);
    m_builtIns.clear();
    std::vector<CaptureEntry> captures;
    captures.swap(m_captures);
    for (const CaptureEntry& entry : captures)
        entry.capture->Release();
    for (IOrvaneRenderDebug* d : m_debugs) {
        auto* debug = static_cast<CRenderDebug*>(d);
        if (debug->Texture() && m_renderer)
            m_renderer->ReleaseTexture(debug->Texture());
        debug->SetTexture(0);
    }
    releaseAll(m_debugs);
    return S_OK;
}

// ---- frame steps ------------------------------------------------------------------------

bool CProgramListRender::DrainTasks()
{
    m_callsChangedPicture = false;
    const bool hadCalls = m_tasks->processCalls();
    settleLeavingItems();
    // Calls that only made items with nothing to draw leave the picture as it was.
    return hadCalls && m_callsChangedPicture;
}

bool CProgramListRender::UpdatePrograms(int64_t frameClock, int32_t frameDuration)
{
    bool changed = false;
    for (IFileRender* media : std::vector<IFileRender*>(m_media)) {
        bool hadCalls = false;
        media->ProcessCalls(&hadCalls);
        changed = changed || hadCalls;
    }
    // Frames driven from outside take every change (they do not follow the
    // freeze), so items always take theirs; one callable serves every frame.
    static const std::function<bool()> always = [] { return true; };
    for (IOrvaneProgram* p : std::vector<IOrvaneProgram*>(m_programs)) {
        auto* program = static_cast<CProgramRender*>(p);
        bool queued = false, updated = false;
        program->RunQueuedCalls(&queued, always);
        program->UpdateFrame(&updated, frameClock, frameDuration);
        changed = changed || queued || updated;
    }
    return advanceUnusedFiles(frameClock, frameDuration) || changed;
}

bool CProgramListRender::RunFrameSteps(int64_t frameClock, int32_t frameDuration)
{
    bool changed = DrainTasks();
    changed = CollectChanges() || changed;
    SortNewRenderItems();
    changed = UpdatePrograms(frameClock, frameDuration) || changed;
    return changed;
}
