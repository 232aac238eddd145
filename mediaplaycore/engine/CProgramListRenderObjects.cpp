// Making and removing the engine's other objects on the render thread's
// lists: programs, files, play lists, targets, frames, debug objects, effect
// instances and outputs.
#include "engine/CProgramListRender.h"
#include "engine/OvPreviewFeeder.h"

#include "engine/CEffectInstance.h"
#include "engine/CProgramRender.h"
#include "engine/CRenderDebug.h"
#include "engine/CRenderFrame.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/CRenderTargetCapture.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/OvRefHold.h"
#include "engine/PlayerCoreLog.h"
#include "comlite/OvBstr.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <QString>

#include <algorithm>
#include <utility>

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
    if (!render || std::find(m_media.begin(), m_media.end(), render) == m_media.end())
        return E_FAIL;
    // What the host asked of it before the removal (its close above all)
    // is carried out first: nobody drains its queue once it is out. A play
    // list closing removes its own files, so the list is searched again.
    render->ProcessCalls(nullptr);
    auto it = std::find(m_media.begin(), m_media.end(), render);
    if (it == m_media.end())
        return E_FAIL;
    render->SetAttached(false);
    m_media.erase(it);
    render->Release();
    return S_OK;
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
    // Not waited for: the media list's reference keeps the file alive until
    // the render thread takes it out, so the caller may release its own at
    // once. The cast happens here, while the caller's reference holds.
    IFileRender* render = dynamic_cast<IFileRender*>(file);
    return dispatch(kRemoveFileCall, false, [this, render] { return detachMediaRender(render); });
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
    // Not waited for, as RemoveFile.
    IFileRender* render = dynamic_cast<IFileRender*>(playList);
    return dispatch(kRemovePlayListCall, false, [this, render] { return detachMediaRender(render); });
}

// ---- targets, frames, overlays, effects ----------------------------------------------------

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
    // A canvas's or texture's removal is not waited for: the list's reference
    // keeps the target until the render thread takes it out, so the caller
    // may release its own at once. A window's is: the render thread must
    // stop presenting to it before its owner destroys the window (callers
    // that cannot wait use RemoveRenderTargetAsync).
    const bool window = static_cast<CRenderTarget*>(target)->BindKind() == TARGET_WINDOW;
    return dispatch("CProgramListRender::RemoveRenderTarget", window, [this, target] { return detachTarget(target); });
}

namespace {

// Tells its caller once that a target is no longer drawn: when the removal
// ran, or when the queue that held it is dropped (the engine stopping draws
// nothing more either).
class TargetRemovalNotice
{
public:
    explicit TargetRemovalNotice(std::function<void()> done) : m_done(std::move(done)) {}
    ~TargetRemovalNotice() { tell(); }
    TargetRemovalNotice(const TargetRemovalNotice&) = delete;
    TargetRemovalNotice& operator=(const TargetRemovalNotice&) = delete;
    void tell()
    {
        if (std::function<void()> done = std::exchange(m_done, nullptr))
            done();
    }

private:
    std::function<void()> m_done;
};

} // namespace

HRESULT CProgramListRender::RemoveRenderTargetAsync(IOrvaneRenderTarget* target, std::function<void()> done)
{
    if (!m_running.load() || !target || !done)
        return E_FAIL;
    auto notice = std::make_shared<TargetRemovalNotice>(std::move(done));
    return dispatch("CProgramListRender::RemoveRenderTargetAsync", false, [this, target, notice] {
        const HRESULT removed = detachTarget(target);
        notice->tell();
        return removed;
    });
}

HRESULT CProgramListRender::detachTarget(IOrvaneRenderTarget* target)
{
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
