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
#include "engine/OvEngineClock.h"
#include "engine/OvFrameDrawChanges.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/OvRendererFactory.h"
#include "engine/OvRefHold.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "comlite/OvBstr.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

// The name removals are posted under; the queue hands it back as it was
// posted, so a pointer comparison tells a removal from any other call.
constexpr char kRemoveRenderItemCall[] = "CProgramListRender::RemoveRenderItem";
// The name items are made under: making an item alone draws nothing new.
constexpr char kCreateRenderItemCall[] = "CProgramListRender::CreateRenderItem";

// Below this many leaving items each is found and erased on its own; from
// it on one pass over the lists is cheaper.
constexpr size_t kLeavingItemsForOnePass = 4;

} // namespace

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
bool CProgramListRender::eraseAndRelease(std::vector<T*>& list, T* object)
{
    auto it = std::find(list.begin(), list.end(), object);
    if (!object || it == list.end())
        return false;
    list.erase(it);
    object->Release();
    return true;
}

template <class T>
HRESULT CProgramListRender::appendOnRenderThread(std::vector<T*>& list, T* added, const char* operation)
{
    return dispatch(operation, false, [&list, added] {
        list.push_back(added);
        return S_OK;
    });
}

template <class T>
HRESULT CProgramListRender::adoptMediaRender(T* created, T** out, const char* operation)
{
    auto* render = dynamic_cast<IFileRender*>(created);
    if (!render) {
        if (created)
            created->Release();
        return E_FAIL;
    }
    render->AddRef();  // the media list's reference
    *out = created;
    appendOnRenderThread(m_media, render, operation);
    return S_OK;
}

HRESULT CProgramListRender::detachMediaRender(IFileRender* render)
{
    auto it = std::find(m_media.begin(), m_media.end(), render);
    if (!render || it == m_media.end())
        return E_FAIL;
    render->SetAttached(false);
    m_media.erase(it);
    render->Release();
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

bool CProgramListRender::fileWindowCheck(void* owner, IOrvaneMedia* file)
{
    auto* root = static_cast<CProgramListRender*>(owner);
    bool held = false;
    for (IOrvaneProgram* p : root->m_programs) {
        auto* program = static_cast<CProgramRender*>(p);
        if (!program->ContainsFile(file))
            continue;
        held = true;
        if (program->IsFileInWindow(file))
            return true;
    }
    return !held;  // a file no program shows runs on its own
}

// ---- programs ---------------------------------------------------------------------------

HRESULT CProgramListRender::CreateProgram(IOrvaneProgram** ppProgram)
{
    if (!m_running.load() || !ppProgram)
        return E_FAIL;
    auto* program = new CProgramRender();
    program->SetRenderThreadId(m_renderThreadId.load());
    program->SetRenderer(m_renderer);
    program->SetCallback(m_callback.load());
    program->SetFileWindowCheck(this, &CProgramListRender::fileWindowCheck);
    program->AddRef();  // the list's reference
    *ppProgram = program;
    return appendOnRenderThread<IOrvaneProgram>(m_programs, program, "CProgramListRender::CreateProgram");
}

HRESULT CProgramListRender::RemoveProgram(IOrvaneProgram* program)
{
    if (!m_running.load() || !program)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveProgram", false,
                    [this, program] { return eraseAndRelease(m_programs, program) ? S_OK : E_FAIL; });
}

HRESULT CProgramListRender::ProgramSetLayer(IOrvaneProgram* program, int32_t destIndex)
{
    if (!m_running.load() || !program)
        return E_FAIL;
    return dispatch("CProgramListRender::ProgramSetLayer", false, [this, program, destIndex] {
        const int32_t count = static_cast<int32_t>(m_programs.size());
        if (destIndex < 0 || destIndex > count - 1)
            return E_FAIL;
        auto it = std::find(m_programs.begin(), m_programs.end(), program);
        if (it == m_programs.end())
            return S_OK;
        m_programs.erase(it);
        m_programs.insert(m_programs.begin() + destIndex, program);
        return S_OK;
    });
}

HRESULT CProgramListRender::ProgramGetLayer(IOrvaneProgram* program, int32_t* destIndex)
{
    if (!m_running.load() || !program || !destIndex)
        return E_FAIL;
    return dispatch("CProgramListRender::ProgramGetLayer", true, [this, program, destIndex] {
        auto it = std::find(m_programs.begin(), m_programs.end(), program);
        if (it != m_programs.end())
            *destIndex = static_cast<int32_t>(it - m_programs.begin());
        return S_OK;
    });
}

// ---- media ------------------------------------------------------------------------------

namespace {
OvMediaRenderConfig makeMediaConfig(uint32_t threadId, std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer,
                                    int32_t hardwareDecoding, RenderObjectId audio, RenderObjectId watermark,
                                    RenderObjectId failure, IVideoPlayerCallback* callback)
{
    OvMediaRenderConfig config;
    config.renderThreadId = threadId;
    config.renderer = std::move(renderer);
    config.audioMixer = mixer;
    config.hardwareDecoding = hardwareDecoding;
    config.audioPicture = audio;
    config.watermarkPicture = watermark;
    config.failurePicture = failure;
    config.callback = callback;
    return config;
}
} // namespace

HRESULT CProgramListRender::CreateFile(IOrvaneFile** ppFile)
{
    if (!m_running.load() || !ppFile)
        return E_FAIL;
    const auto& factory = OvMediaRenderFactory::instance().createFile;
    if (!factory) {
        qCWarning(lcPlayerCore, "CreateFile: media playback is not available in this build");
        return E_NOTIMPL;
    }
    IOrvaneFile* file = factory(makeMediaConfig(m_renderThreadId.load(), m_renderer, m_audioMixer.load(),
                                                m_hardwareDecoding.load(), m_audioPicture, m_watermarkPicture,
                                                m_failurePicture, m_callback.load()));
    return adoptMediaRender(file, ppFile, "CProgramListRender::CreateFileW");
}

HRESULT CProgramListRender::RemoveFile(IOrvaneFile* file)
{
    if (!m_running.load() || !file)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveFile", true,
                    [this, file] { return detachMediaRender(dynamic_cast<IFileRender*>(file)); });
}

HRESULT CProgramListRender::CreatePlayList(IOrvanePlaylist** ppPlayList)
{
    if (!m_running.load() || !ppPlayList)
        return E_FAIL;
    const auto& factory = OvMediaRenderFactory::instance().createPlaylist;
    if (!factory) {
        qCWarning(lcPlayerCore, "CreatePlayList: media playback is not available in this build");
        return E_NOTIMPL;
    }
    OvMediaRenderConfig config = makeMediaConfig(m_renderThreadId.load(), m_renderer, m_audioMixer.load(),
                                                 m_hardwareDecoding.load(), 0, 0, 0, m_callback.load());
    config.files = m_fileLink;
    IOrvanePlaylist* list = factory(config);
    return adoptMediaRender(list, ppPlayList, "CProgramListRender::CreatePlayList");
}

HRESULT CProgramListRender::RemovePlayList(IOrvanePlaylist* playList)
{
    if (!m_running.load() || !playList)
        return E_FAIL;
    return dispatch("CProgramListRender::RemovePlayList", true,
                    [this, playList] { return detachMediaRender(dynamic_cast<IFileRender*>(playList)); });
}

// ---- render items, targets, frames, overlays, effects --------------------------------------

HRESULT CProgramListRender::CreateRenderItem(IOrvaneRenderItem** ppItem)
{
    if (!m_running.load() || !ppItem)
        return E_FAIL;
    auto* item = new CRenderItem(m_renderer);
    // The hand-over outlives the engine: an item written after the engine
    // closed finds it shut and keeps nothing.
    const std::shared_ptr<WrittenItems> handOver = m_written;
    item->SetNoticeRequest([this, handOver](CRenderItem* asking, bool on) {
        // A closed engine has no queue left, nor items to ask about.
        if (!handOver->open.load() || !m_running.load())
            return;
        dispatch("CRenderItem::SetHostNotices", false, [this, held = OvHoldRef(asking), on] {
            setEveryFrame(held.get(), on);
            return S_OK;
        });
    });
    item->SetChangeSink([this](CRenderItem* changed) {
        noteChanged(changed);
        noteToSort(changed);
    });
    item->SetDirtySink([handOver](CRenderItem* written) {
        std::lock_guard<std::mutex> lock(handOver->lock);
        if (!handOver->open.load())
            return;
        written->AddRef();
        handOver->items.push_back(written);
    });
    item->AddRef();
    *ppItem = item;
    IOrvaneRenderItem* added = item;
    return dispatch(kCreateRenderItemCall, false, [this, added, item] {
        item->SetEngineHeld(true);
        m_heldItems.insert(added);
        m_itemLists[LIST_FILE_TO_WINDOW].push_back(added);
        item->SetInFirstList(true);
        noteToSort(item);
        // Only an item whose record a program already took over may draw.
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        if (r.source && r.destination)
            m_callsChangedPicture = true;
        return S_OK;
    });
}

HRESULT CProgramListRender::RemoveRenderItem(IOrvaneRenderItem* item)
{
    if (!m_running.load() || !item)
        return E_FAIL;
    if (OnRenderThread()) {
        const HRESULT left = leaveLists(item);
        settleLeavingItems();
        return left;
    }
    m_tasks->post([this, item] { leaveLists(item); }, kRemoveRenderItemCall, 0, false);
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (!renderItem)
        return S_OK;
    renderItem->SetInProgram(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCallbackWaitLimitMs);
    while (renderItem->CallbackActive()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            qCWarning(lcPlayerCore, "RemoveRenderItem gave up after %d ms waiting for the geometry callback of %p",
                      kCallbackWaitLimitMs, static_cast<void*>(renderItem));
            return OV_E_TIMEOUT;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return S_OK;
}

HRESULT CProgramListRender::CreateRenderTarget(IOrvaneRenderTarget** ppTarget)
{
    if (!m_running.load() || !ppTarget)
        return E_FAIL;
    auto* target = new CRenderTarget();
    target->AddRef();
    *ppTarget = target;
    return appendOnRenderThread<IOrvaneRenderTarget>(m_targets, target, "CProgramListRender::CreateRenderTarget");
}

HRESULT CProgramListRender::RemoveRenderTarget(IOrvaneRenderTarget* target)
{
    if (!m_running.load() || !target)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveRenderTarget", true, [this, target] {
        auto it = std::find(m_targets.begin(), m_targets.end(), target);
        if (it == m_targets.end())
            return S_OK;
        auto* t = static_cast<CRenderTarget*>(target);
        const int32_t kind = t->BindKind();
        if (m_renderer && kind >= TARGET_CANVAS && kind <= TARGET_KIND5) {
            if (kind == TARGET_WINDOW) {
                if (t->TargetTexture())
                    m_renderer->ReleaseDisplayTarget(t->TargetTexture());
                if (t->WindowTexture())
                    m_renderer->ReleaseTexture(t->WindowTexture());
                t->SetWindowTexture(0, 0, 0);
            } else if (t->TargetTexture()) {
                m_renderer->ReleaseTexture(t->TargetTexture());
            }
            t->SetTargetTexture(0);
        }
        m_targets.erase(it);
        target->Release();
        return S_OK;
    });
}

HRESULT CProgramListRender::CreateFrame(IOrvaneFrame** ppFrame)
{
    if (!ppFrame)
        return E_FAIL;
    *ppFrame = new CRenderFrame();
    return S_OK;
}

HRESULT CProgramListRender::RemoveFrame(IOrvaneFrame*)
{
    return E_NOTIMPL;  // frames are released by their holders
}

HRESULT CProgramListRender::CreateRenderDebug(IOrvaneRenderDebug** ppDebug)
{
    if (!m_running.load() || !ppDebug)
        return E_FAIL;
    auto* debug = new CRenderDebug();
    debug->AddRef();
    *ppDebug = debug;
    return appendOnRenderThread<IOrvaneRenderDebug>(m_debugs, debug, "CProgramListRender::CreateRenderDebug");
}

HRESULT CProgramListRender::RemoveRenderDebug(IOrvaneRenderDebug* debug)
{
    if (!m_running.load() || !debug)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveRenderDebug", true, [this, debug] {
        auto it = std::find(m_debugs.begin(), m_debugs.end(), debug);
        if (it == m_debugs.end())
            return S_OK;
        auto* d = static_cast<CRenderDebug*>(debug);
        if (d->Texture() && m_renderer)
            m_renderer->ReleaseTexture(d->Texture());
        d->SetTexture(0);
        m_debugs.erase(it);
        debug->Release();
        return S_OK;
    });
}

HRESULT CProgramListRender::CreateEffectInstance(const wchar_t* name, IOrvaneEffectInstance** ppInstance)
{
    if (!m_running.load() || !ppInstance)
        return E_FAIL;
    auto* instance = new CEffectInstance(name, m_renderer);
    instance->AddRef();
    *ppInstance = instance;
    return appendOnRenderThread<IOrvaneEffectInstance>(m_effects, instance,
                                                       "CProgramListRender::CreateEffectInstance");
}

HRESULT CProgramListRender::RemoveEffectInstance(IOrvaneEffectInstance* instance)
{
    if (!m_running.load() || !instance)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveEffectInstance", false,
                    [this, instance] { return eraseAndRelease(m_effects, instance) ? S_OK : E_FAIL; });
}

// ---- outputs ----------------------------------------------------------------------------

HRESULT CProgramListRender::CreateOutput2(IOrvaneOutput** ppOutput)
{
    if (!m_running.load() || !ppOutput)
        return E_FAIL;
    const auto& factory = OvMediaRenderFactory::instance().createOutput;
    if (!factory) {
        qCWarning(lcPlayerCore, "CreateOutput2: encoding outputs are not available in this build");
        return E_NOTIMPL;
    }
    IOrvaneOutput* output = factory(m_renderer, m_audioMixer.load());
    if (!output)
        return E_FAIL;
    output->AddRef();
    *ppOutput = output;
    return appendOnRenderThread(m_outputs, output, "CProgramListRender::CreateOutput2");
}

HRESULT CProgramListRender::RemoveOutput2(IOrvaneOutput* output)
{
    if (!m_running.load() || !output)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveOutput2", false,
                    [this, output] {
                        releaseOutputTexture(output);
                        return eraseAndRelease(m_outputs, output) ? S_OK : E_FAIL;
                    });
}

HRESULT CProgramListRender::createCaptureOutput(const CaptureOutputFactory& factory, const char* what,
                                                const char* operation, IOrvaneOutput** ppOutput)
{
    if (!m_running.load() || !ppOutput)
        return E_FAIL;
    if (!factory) {
        qCWarning(lcPlayerCore, "%s outputs are not available in this build", what);
        return E_NOTIMPL;
    }
    auto* capture = new CRenderTargetCapture(m_renderer);
    IOrvaneOutput* output = factory(capture);
    if (!output) {
        capture->Release();
        return E_FAIL;
    }
    *ppOutput = output;
    return dispatch(operation, false, [this, capture, output] {
        m_captures.push_back({capture, output});
        return S_OK;
    });
}

HRESULT CProgramListRender::CreateNdiOutput(IOrvaneOutput** ppOutput)
{
    return createCaptureOutput(OvMediaRenderFactory::instance().createNdiOutput, "NDI",
                               "CProgramListRender::CreateNdiOutput", ppOutput);
}

HRESULT CProgramListRender::CreateSpoutOutput(IOrvaneOutput** ppOutput)
{
    return createCaptureOutput(OvMediaRenderFactory::instance().createSpoutOutput, "Spout",
                               "CProgramListRender::CreateSpoutOutput", ppOutput);
}

HRESULT CProgramListRender::removeOutputWithCapture(IOrvaneOutput* output)
{
    auto it = std::find_if(m_captures.begin(), m_captures.end(),
                           [output](const CaptureEntry& e) { return e.output == output; });
    if (it == m_captures.end())
        return E_FAIL;
    if (const auto& detach = OvMediaRenderFactory::instance().detachCapture)
        detach(output);
    CRenderTargetCapture* capture = it->capture;
    m_captures.erase(it);
    capture->Release();
    return S_OK;
}

HRESULT CProgramListRender::RemoveNdiOutput(IOrvaneOutput* output)
{
    if (!m_running.load() || !output)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveNdiOutput", true,
                    [this, output] { return removeOutputWithCapture(output); });
}

HRESULT CProgramListRender::RemoveSpoutOutput(IOrvaneOutput* output)
{
    if (!m_running.load() || !output)
        return E_FAIL;
    return dispatch("CProgramListRender::RemoveSpoutOutput", true,
                    [this, output] { return removeOutputWithCapture(output); });
}

HRESULT CProgramListRender::CreateOutput(wchar_t** address, wchar_t** url)
{
    if (!m_running.load() || !address || !url)
        return E_FAIL;
    const std::string host = *address ? QString::fromWCharArray(*address).toStdString() : std::string();
    return dispatch("CProgramListRender::CreateOutput", true, [this, host, url] {
        if (!m_preview)
            m_preview = std::make_unique<OvPreviewFeeder>(m_renderer);
        std::string served;
        const int32_t added = m_preview->AddStream(host, &served);
        if (added != 0)
            return static_cast<HRESULT>(added > 0 ? 1 : E_FAIL);
        *url = SysAllocString(QString::fromStdString(served).toStdWString().c_str());
        return *url ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT CProgramListRender::RemoveOutput(wchar_t** url)
{
    if (!m_running.load() || !url)
        return E_FAIL;
    // An absent text names no stream: nothing changes.
    const std::string served = *url ? QString::fromWCharArray(*url).toStdString() : std::string();
    return dispatch("CProgramListRender::RemoveOutput", true, [this, served] {
        if (m_preview)
            m_preview->RemoveStream(served);
        return S_OK;
    });
}

// ---- layers -----------------------------------------------------------------------------

HRESULT CProgramListRender::moveInList(std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item, int32_t index)
{
    const int32_t count = static_cast<int32_t>(list.size());
    if (index < 0 || index > count - 1)
        return E_FAIL;
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return S_OK;
    list.erase(it);
    list.insert(list.begin() + index, item);
    return S_OK;
}

HRESULT CProgramListRender::positionInList(const std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item,
                                           int32_t* index)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        *index = -1;
        return E_FAIL;
    }
    *index = static_cast<int32_t>(it - list.begin());
    return S_OK;
}

HRESULT CProgramListRender::SetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t index)
{
    if (!m_running.load() || !item)
        return E_FAIL;
    return dispatch("CProgramListRender::SetProgToCanvasRenderItemLayer", false,
                    [this, item, index] { return moveInList(m_itemLists[LIST_PROGRAM_TO_CANVAS], item, index); });
}

HRESULT CProgramListRender::GetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t* index)
{
    if (!m_running.load() || !item || !index)
        return E_FAIL;
    return dispatch("CProgramListRender::GetProgToCanvasRenderItemLayer", true,
                    [this, item, index] { return positionInList(m_itemLists[LIST_PROGRAM_TO_CANVAS], item, index); });
}

HRESULT CProgramListRender::SetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t index)
{
    if (!m_running.load() || !item)
        return E_FAIL;
    return dispatch("CProgramListRender::SetCanvasToWinRenderItemLayer", false,
                    [this, item, index] { return moveInList(m_itemLists[LIST_CANVAS_TO_REAL], item, index); });
}

HRESULT CProgramListRender::GetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t* index)
{
    if (!m_running.load() || !item || !index)
        return E_FAIL;
    return dispatch("CProgramListRender::GetCanvasToWinRenderItemLayer", true,
                    [this, item, index] { return positionInList(m_itemLists[LIST_CANVAS_TO_REAL], item, index); });
}

HRESULT CProgramListRender::SetRenderItemVisible(int32_t async, IOrvaneRenderItem** items, int32_t count,
                                                 int32_t visible, int64_t dueTime)
{
    if (!items || count <= 0)
        return S_OK;
    std::vector<IOrvaneRenderItem*> copy(items, items + count);
    if (OnRenderThread()) {
        for (IOrvaneRenderItem* item : copy)
            if (item)
                item->SetVisible(visible);
        return S_OK;
    }
    if (!async && !m_running.load())
        return E_FAIL;
    auto task = [held = OvHoldRefs(copy), visible] {
        for (const auto& item : held)
            if (item)
                item->SetVisible(visible);
        return S_OK;
    };
    if (async) {
        m_tasks->post([task] { task(); }, "CProgramListRender::SetRenderItemVisible", dueTime, false);
        return S_OK;
    }
    const HRESULT hr = m_tasks->callAndWait(task, "CProgramListRender::SetRenderItemVisible", dueTime);
    return FAILED(hr) ? hr : S_OK;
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

bool CProgramListRender::CollectChanges()
{
    bool changed = collectItemChanges();
    return collectObjectChanges() || changed;
}

bool CProgramListRender::collectItemChanges()
{
    // Only items written since the last frame are looked at: a wall of
    // thousands of unchanged items costs nothing here.
    std::vector<CRenderItem*> written;
    {
        std::lock_guard<std::mutex> lock(m_written->lock);
        written.swap(m_written->items);
    }
    bool changed = false;
    for (CRenderItem* item : written) {
        // Taken first: a write that ends during the update queues it again.
        item->TakenFromDirtyQueue();
        if (item->EngineHeld())
            changed = item->Update() || changed;
        item->Release();
    }
    return changed;
}

void CProgramListRender::releaseDirtyItems(bool shut)
{
    std::vector<CRenderItem*> written;
    {
        std::lock_guard<std::mutex> lock(m_written->lock);
        if (shut)
            m_written->open.store(false);
        written.swap(m_written->items);
    }
    for (CRenderItem* item : written) {
        item->TakenFromDirtyQueue();
        item->Release();
    }
}

HRESULT CProgramListRender::leaveLists(IOrvaneRenderItem* item)
{
    // The pointer is only looked up until the engine is found to hold it: the
    // caller may have let go of an item the engine no longer holds.
    if (m_heldItems.erase(item) == 0)
        return E_FAIL;
    static_cast<CRenderItem*>(item)->SetEngineHeld(false);
    m_leavingItems.push_back(item);
    return S_OK;
}

void CProgramListRender::settleLeavingItems()
{
    if (m_leavingItems.empty())
        return;
    std::vector<IOrvaneRenderItem*> leaving;
    leaving.swap(m_leavingItems);
    if (leaving.size() < kLeavingItemsForOnePass) {
        for (IOrvaneRenderItem* item : leaving)
            for (auto& list : m_itemLists) {
                const auto found = std::find(list.begin(), list.end(), item);
                if (found != list.end()) {
                    list.erase(found);
                    break;
                }
            }
    } else {
        // Only leaving items are no longer held while a list has them.
        const auto left = [](IOrvaneRenderItem* item) { return !static_cast<CRenderItem*>(item)->EngineHeld(); };
        for (auto& list : m_itemLists)
            list.erase(std::remove_if(list.begin(), list.end(), left), list.end());
    }
    const auto unheld = [](CRenderItem* item) { return !item->EngineHeld(); };
    m_toSort.erase(std::remove_if(m_toSort.begin(), m_toSort.end(), unheld), m_toSort.end());
    m_everyFrameItems.erase(std::remove_if(m_everyFrameItems.begin(), m_everyFrameItems.end(), unheld),
                            m_everyFrameItems.end());
    const auto unnoticed = std::remove_if(m_changedItems.begin(), m_changedItems.end(), unheld);
    for (auto it = unnoticed; it != m_changedItems.end(); ++it)
        (*it)->SetNoticePending(false);
    m_changedItems.erase(unnoticed, m_changedItems.end());
    for (IOrvaneRenderItem* item : leaving)
        item->Release();
}

void CProgramListRender::noteChanged(CRenderItem* item)
{
    // Only items the lists hold are kept, and each once: their references
    // keep them alive until the notices of the frame.
    if (m_hostNoticeMode.load() != 1 || !item->EngineHeld() || item->NoticePending())
        return;
    item->SetNoticePending(true);
    m_changedItems.push_back(item);
}

bool CProgramListRender::inNotifiedList(IOrvaneRenderItem* item) const
{
    for (int list = 0; list < ITEM_LIST_COUNT; ++list)
        if (list != LIST_DEBUG && std::find(m_itemLists[list].begin(), m_itemLists[list].end(), item) != m_itemLists[list].end())
            return true;
    return false;
}

void CProgramListRender::setEveryFrame(CRenderItem* item, bool on)
{
    const auto found = std::find(m_everyFrameItems.begin(), m_everyFrameItems.end(), item);
    if (!on) {
        if (found != m_everyFrameItems.end())
            m_everyFrameItems.erase(found);
        return;
    }
    // Only items the engine holds are kept: their lists' references keep them alive.
    if (found == m_everyFrameItems.end() && inNotifiedList(item))
        m_everyFrameItems.push_back(item);
}

bool CProgramListRender::collectObjectChanges()
{
    bool changed = false;
    for (IOrvaneRenderTarget* target : m_targets)
        changed = static_cast<CRenderTarget*>(target)->Update() || changed;
    for (IOrvaneRenderDebug* debug : m_debugs)
        changed = static_cast<CRenderDebug*>(debug)->Update() || changed;
    for (IOrvaneEffectInstance* e : m_effects) {
        auto* effect = static_cast<CEffectInstance*>(e);
        effect->ClearChanged();
        changed = effect->Update() || changed;
    }
    for (const CaptureEntry& entry : m_captures)
        changed = entry.capture->Update() || changed;
    return changed;
}

void CProgramListRender::noteToSort(CRenderItem* item)
{
    if (item->EngineHeld() && item->InFirstList())
        m_toSort.push_back(item);
}

CProgramListRender::ItemList CProgramListRender::listFor(CRenderItem* item)
{
    const RENDER_ITEM_PROPERTY& r = item->Committed();
    if (!r.source || !r.destination)
        return LIST_FILE_TO_WINDOW;
    auto* sourceTarget = dynamic_cast<CRenderTarget*>(r.source);
    auto* destTarget = dynamic_cast<CRenderTarget*>(r.destination);
    const int32_t destKind = destTarget ? destTarget->BindKind() : TARGET_UNBOUND;
    if (sourceTarget && sourceTarget->BindKind() == TARGET_CANVAS && destTarget
        && (destKind == TARGET_WINDOW || destKind == TARGET_KIND5 || destKind == TARGET_REAL_TEXTURE))
        return LIST_CANVAS_TO_REAL;
    if (dynamic_cast<CRenderFrame*>(r.source) && destTarget && destKind == TARGET_CANVAS)
        return LIST_FRAME_TO_CANVAS;
    if (dynamic_cast<CRenderFrame*>(r.source) && destTarget && destKind == TARGET_WINDOW)
        return LIST_FRAME_TO_WINDOW;
    if (dynamic_cast<CProgramRender*>(r.source))
        return LIST_PROGRAM_TO_CANVAS;
    if (dynamic_cast<CRenderDebug*>(r.source))
        return LIST_DEBUG;
    return LIST_FILE_TO_WINDOW;
}

void CProgramListRender::SortNewRenderItems()
{
    // An item of the first list moves only when it is new, its record
    // changed or a target's binding changed (which any item may follow):
    // unless one of those moves, the list is left unread.
    const uint64_t targets = OvFrameDrawChanges::targetCount();
    bool moves = targets != m_sortedTargets;
    m_sortedTargets = targets;
    for (CRenderItem* item : m_toSort)
        moves = moves || (item->InFirstList() && listFor(item) != LIST_FILE_TO_WINDOW);
    m_toSort.clear();
    if (!moves)
        return;
    auto& fresh = m_itemLists[LIST_FILE_TO_WINDOW];
    std::vector<IOrvaneRenderItem*> staying;
    for (IOrvaneRenderItem* i : fresh) {
        auto* item = static_cast<CRenderItem*>(i);
        const ItemList target = listFor(item);
        if (target == LIST_FILE_TO_WINDOW) {
            staying.push_back(i);
        } else {
            item->SetInFirstList(false);
            m_itemLists[target].push_back(i);
        }
    }
    fresh.swap(staying);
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
