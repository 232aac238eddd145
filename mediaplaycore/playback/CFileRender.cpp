#include "playback/CFileRender.h"

#include "comlite/OvBstr.h"
#include "comlite/OvComOut.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/OvEngineSwitches.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/FileInfo.h"
#include "playback/CAudioMixer.h"
#include "sources/CBaseInputSource.h"

#include <QFileInfo>
#include <QString>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace {
// Longest a host thread waits for the render thread to answer a query.
constexpr int kCallWaitMs = 5000;
} // namespace

CFileRender::CFileRender(const OvMediaRenderConfig& config)
    : CBaseObject(L"File"), m_ownerThreadId(config.renderThreadId)
{
    Attach(config.renderer, config.audioMixer);
    m_hardwareDecoding = config.hardwareDecoding;
    m_callback = config.callback;
    m_videoRender.SetOwner(this);
    m_videoRender.SetClock(&m_mediaClock);
    m_videoRender.SetAudioPicture(config.audioPicture);
    m_videoRender.SetWatermarkPicture(config.watermarkPicture);
    m_videoRender.SetBrokenPicture(config.failurePicture);
    m_audioRender.SetMediaClock(&m_mediaClock);
    m_defaultPreviewPicture = OvEngineSwitches::TransparentPicturePath();
    m_previewPicturePath = m_defaultPreviewPicture;
}

CFileRender::~CFileRender()
{
    // Calls still queued for either thread are dropped with the queues.
    m_fileQueue.abandonPending();
    releaseThumbnails();
    abandonPending();
}

// ---- reference count and the release path ------------------------------------------------

HRESULT CFileRender::QueryInterface(REFIID, void** ppv)
{
    // Callers reach the interfaces through the object's type.
    return ovPutOut(ppv, static_cast<void*>(nullptr)) == S_OK ? E_NOINTERFACE : E_POINTER;
}

ULONG CFileRender::AddRef()
{
    const int32_t now = ++m_references;
    return now < 1 ? 1u : static_cast<ULONG>(now);
}

ULONG CFileRender::Release()
{
    const int32_t now = --m_references;
    if (now > 0)
        return static_cast<ULONG>(now);
    if (now < 0)
        return 0;  // released once too often: the object is already on its way out
    if (!m_fileThreadStarted.load()) {
        delete this;
        return 0;
    }
    // The file thread closes what the file opened and then deletes the object.
    ++m_pendingOperations;
    m_fileQueue.post([this] { releaseOnFileThread(); }, "CFileRender::ReleaseHelper", 0, false);
    return 0;
}

void CFileRender::startFileThread()
{
    if (m_fileThreadStarted.load())
        return;
    // The render thread and a host opening ahead may both start it.
    std::lock_guard<std::mutex> lock(m_fileThreadMutex);
    if (m_fileThreadStarted.load())
        return;
    if (!Start("FileRender")) {
        qCWarning(lcPlayerCore, "File: the FileRender thread could not be started");
        return;
    }
    m_fileThreadStarted.store(true);
    Detach();
}

int CFileRender::ThreadProc()
{
    m_fileThreadId.store(OvCurrentThreadId());
    // Posting wakes the thread: an idle file costs no wake-ups. The long
    // wait is only a backstop.
    while (!m_fileThreadStop.load()) {
        m_fileQueue.processCalls();
        if (!m_fileThreadStop.load())
            m_fileQueue.waitForCalls(std::chrono::milliseconds(250), std::chrono::milliseconds(1));
    }
    delete this;
    return 0;
}

void CFileRender::releaseOnFileThread()
{
    if (m_hasAudioOutput.load()) {
        if (m_audioMixer)
            m_audioMixer->InputStreamClose(static_cast<IOrvaneMedia*>(this));
        m_audioRender.Close();
    }
    closeSource();
    dropOpenedAhead();
    m_videoRender.Close();
    --m_pendingOperations;
    m_fileThreadStop.store(true);
}

// ---- thread rule ---------------------------------------------------------------------------

bool CFileRender::onRenderThread() const
{
    return OvCurrentThreadId() == m_ownerThreadId;
}

HRESULT CFileRender::postToRenderThread(const char* name, int64_t dueTime, std::function<void()> call)
{
    if (!m_attached.load())
        return S_FALSE;
    post(std::move(call), name, dueTime, false);
    return S_OK;
}

HRESULT CFileRender::postStateCall(const char* name, int64_t dueTime, std::function<void()> call)
{
    // A play call of the file's program asked after this one, and carried
    // out before it in a frame (a frame runs programs' calls first), wins.
    const int64_t ask = m_asked.order();
    ++m_stateCallsQueued;
    const HRESULT answer = postToRenderThread(name, dueTime, [this, ask, call = std::move(call)] {
        --m_stateCallsQueued;
        if (!m_asked.overtaken(ask))
            call();
    });
    if (answer != S_OK)
        --m_stateCallsQueued;
    return answer;
}

void CFileRender::setPlayState(int32_t state, bool silent)
{
    const int32_t before = m_playState.exchange(state);
    if (before == state || silent)
        return;
    CPlayStatusEvent::post(state, STATUS_KIND_FILE,
                           static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<IOrvaneFile*>(this))));
}

bool CFileRender::isOpened() const
{
    return m_loadState.load() == FILE_LOAD_OPENED;
}

// ---- play control --------------------------------------------------------------------------

HRESULT CFileRender::SetName(const wchar_t* name)
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    m_name = name ? name : L"";
    return S_OK;
}

std::wstring CFileRender::Name() const
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    return m_name;
}

HRESULT CFileRender::Play(int64_t execTime)
{
    if (isFailed())
        return E_FAIL;
    m_asked.askState(PS_PLAYING);
    if (!onRenderThread())
        return postStateCall("CFileRender::Play", execTime, [this, execTime] { playOnRenderThread(execTime); });
    playOnRenderThread(execTime);
    return S_OK;
}

HRESULT CFileRender::Pause(int64_t execTime)
{
    if (isFailed())
        return E_FAIL;
    m_asked.askState(PS_PAUSED);
    if (!onRenderThread())
        return postStateCall("CFileRender::Pause", execTime, [this, execTime] { pauseOnRenderThread(execTime); });
    pauseOnRenderThread(execTime);
    return S_OK;
}

HRESULT CFileRender::Stop(int64_t execTime)
{
    if (isFailed())
        return E_FAIL;
    m_asked.askState(PS_STOPED);
    m_asked.forgetSeek();
    if (!onRenderThread()) {
        m_loadedFresh.store(false);
        return postStateCall("CFileRender::Stop", execTime, [this, execTime] { stopOnRenderThread(execTime); });
    }
    stopOnRenderThread(execTime);
    return S_OK;
}

// ---- queries -------------------------------------------------------------------------------

HRESULT CFileRender::GetPlayStatus(int32_t* state)
{
    return ovPutOut(state, m_playState.load());
}

HRESULT CFileRender::GetAskedState(int32_t* state, int64_t* position, int64_t* order)
{
    return m_asked.read(state, position, order);
}

void CFileRender::setVideoSize(int32_t width, int32_t height)
{
    m_videoSize.store(uint64_t(uint32_t(width)) << 32 | uint32_t(height));
}

HRESULT CFileRender::GetVideoSize(int32_t* width, int32_t* height, int32_t* aspect)
{
    if (!width || !height || !aspect)
        return E_POINTER;
    const uint64_t size = m_videoSize.load();
    if ((size >> 32) == 0)
        return E_FAIL;
    // The pixel aspect ratio travels as a float in the 32-bit slot.
    const float ratio = m_pixelAspect.load();
    int32_t bits = 0;
    std::memcpy(&bits, &ratio, sizeof bits);
    *width = int32_t(size >> 32);
    *height = int32_t(uint32_t(size));
    *aspect = bits;
    return S_OK;
}

HRESULT CFileRender::GetAudioFormat(int32_t* channels, int32_t* sampleRate, float* bits)
{
    if (!channels || !sampleRate || !bits)
        return E_POINTER;
    if (m_channelLayout.load() == 0)
        return E_FAIL;
    *channels = m_channels.load();
    *sampleRate = m_sampleRate.load();
    *bits = 16.0f;
    return S_OK;
}

HRESULT CFileRender::GetRenderRate(int32_t* measured, float* nominal)
{
    if (!measured || !nominal)
        return E_POINTER;
    // The engine's frame-rate overlay reads the measured rate as whole frames.
    *measured = static_cast<int32_t>(std::lround(m_measuredFps.load()));
    *nominal = static_cast<float>(m_frameRate.load());
    return S_OK;
}

HRESULT CFileRender::GetFullInfo(FILE_INFO* info)
{
    if (!info)
        return E_POINTER;
    if (!m_decodeEnabled.load())
        return S_OK;
    if (onRenderThread()) {
        if (m_source && nothingPending())
            m_source->GetFileInfo(info);
        return S_OK;
    }
    if (!m_attached.load() || m_callsHeld.load())
        return S_FALSE;
    // The render thread fills a record of its own: a caller that gave up
    // waiting leaves nothing behind for it to write into.
    struct Filled {
        FILE_INFO info{};
        bool handedOver = false;
        ~Filled()
        {
            if (!handedOver)
                FreeFileInfoTexts(&info);
        }
    };
    auto filled = std::make_shared<Filled>();
    const HRESULT answer = callAndWaitFor([this, filled] { return GetFullInfo(&filled->info); },
                                          "CFileRender::GetFullInfo", kCallWaitMs);
    if (answer == S_OK) {
        *info = filled->info;
        filled->handedOver = true;
    }
    return answer;
}

HRESULT CFileRender::SetStream(int32_t videoIndex, int32_t audioIndex)
{
    qCDebug(lcPlayerCore, "CFileRender::SetStream videoIndex[%d] AudioIndex[%d]", videoIndex, audioIndex);
    if (!m_decodeEnabled.load() || !m_hasSource.load() || !nothingPending())
        return 0;
    if (!onRenderThread())
        return callAndWaitFor([this, videoIndex, audioIndex] { return SetStream(videoIndex, audioIndex); },
                              "CFileRender::SetStream", kCallWaitMs);
    return m_source && m_source->SetStream(audioIndex) != 0 ? 1 : 0;
}

HRESULT CFileRender::GetStream(int32_t* videoIndex, int32_t* audioIndex)
{
    if (!videoIndex || !audioIndex)
        return E_POINTER;
    if (!m_decodeEnabled.load() || !m_hasSource.load() || !nothingPending())
        return 0;
    if (!onRenderThread()) {
        auto indexes = std::make_shared<std::pair<int32_t, int32_t>>(*videoIndex, *audioIndex);
        const HRESULT answer = callAndWaitFor(
            [this, indexes] { return GetStream(&indexes->first, &indexes->second); }, "CFileRender::GetStream",
            kCallWaitMs);
        if (answer == 0) {
            *videoIndex = indexes->first;
            *audioIndex = indexes->second;
        }
        return answer;
    }
    return m_source && m_source->GetStream(videoIndex, audioIndex) != 0 ? 1 : 0;
}

HRESULT CFileRender::CheckReady()
{
    return isOpened() && nothingPending() ? S_OK : E_FAIL;
}

HRESULT CFileRender::GetAudioClock(int64_t* ms)
{
    if (!ms)
        return E_POINTER;
    if (!isOpened() || !nothingPending())
        return E_FAIL;
    return ovPutOut(ms, m_audioRender.AudioPosition());
}

HRESULT CFileRender::GetVideoClock(int64_t* ms)
{
    if (!ms)
        return E_POINTER;
    if (!isOpened() || !nothingPending())
        return E_FAIL;
    return ovPutOut(ms, m_videoRender.GetVideoClock());
}

HRESULT CFileRender::GetVideoPreviewMode(int32_t* mode)
{
    return ovPutOut(mode, m_requestedPreviewMode.load());
}

// ---- settings ------------------------------------------------------------------------------

// The host's volume of the file in percent; -1 leaves it as it is.
HRESULT CFileRender::SetAudioProperty(AUDIO_PROPERTY property)
{
    return property < 0 ? S_OK : SetAudioVolume(property);
}

HRESULT CFileRender::SetHardwareDecoding(int32_t enable)
{
    if (!onRenderThread())
        return postToRenderThread("CFileRender::SetHardwareDecoding", 0,
                                  [this, enable] { m_hardwareDecoding = enable; });
    m_hardwareDecoding = enable;
    return S_OK;
}

HRESULT CFileRender::EnableStream(int32_t bVideo, int32_t bAudio)
{
    EnableVideo(bVideo != 0);
    EnableAudio(bAudio != 0);
    return S_OK;
}

HRESULT CFileRender::AudioPropChangeByProgram(int32_t value)
{
    if (!onRenderThread())
        return postToRenderThread("CFileRender::AudioPropChangeByProgram", 0,
                                  [this, value] { m_programAudioChange = value; });
    m_programAudioChange = value;
    return S_OK;
}

HRESULT CFileRender::SetVideoPreviewMode(int32_t mode)
{
    if (mode < PREVIEW_MODE_MEDIA || mode > PREVIEW_MODE_CUSTOM_PICTURE)
        return E_INVALIDARG;
    m_requestedPreviewMode.store(mode);
    if (!onRenderThread()) {
        // Asking a file for its media's own pictures changes nothing of a
        // file that shows them: an open ahead may go on past it.
        const bool plain = mode == PREVIEW_MODE_MEDIA;
        if (plain)
            ++m_plainPreviewCallsQueued;
        const HRESULT answer = postToRenderThread("CFileRender::SetVideoPreviewMode", 0, [this, mode, plain] {
            if (plain)
                --m_plainPreviewCallsQueued;
            applyPreviewMode(mode, true);
        });
        if (answer != S_OK && plain)
            --m_plainPreviewCallsQueued;
        return answer;
    }
    applyPreviewMode(mode, true);
    return S_OK;
}

HRESULT CFileRender::SetVideoPreviewModeForPlayList(int32_t mode, bool reopen)
{
    if (mode < PREVIEW_MODE_MEDIA || mode > PREVIEW_MODE_CUSTOM_PICTURE)
        return E_INVALIDARG;
    m_requestedPreviewMode.store(mode);
    // A list whose owner thread is not the render thread still gets its
    // switch made, in order with its other calls.
    if (!onRenderThread())
        return postToRenderThread("CFileRender::SetVideoPreviewModeForPlayList", 0,
                                  [this, mode, reopen] { applyPreviewMode(mode, reopen); });
    applyPreviewMode(mode, reopen);
    return S_OK;
}

void CFileRender::applyPreviewMode(int32_t mode, bool reopen)
{
    qCDebug(lcPlayerCore, "CFileRender::SetVideoPreviewMode enMode[%d]", mode);
    m_videoRender.SetShowAudioPicture(mode != PREVIEW_MODE_DEFAULT_PICTURE);
    if (mode == m_previewMode.load() || m_audioOnly.load())
        return;
    int64_t position = 0;
    GetCurrentPosition(&position);
    m_previewMode.store(mode);
    m_videoRender.SetPreviewMode(mode);
    if (!isOpened())
        return;
    m_reopenState.store(4);
    m_restorePosition = position;
    closeHelper(nullptr, false);
    if (reopen)
        openHelper(nullptr);
}

HRESULT CFileRender::SetVideoRenderOption(int32_t option)
{
    m_videoRender.SetRenderOption(option);
    return S_OK;
}

HRESULT CFileRender::SetKeepOpen(int32_t keep)
{
    m_keepOpen = keep != 0;
    return S_OK;
}

HRESULT CFileRender::SetVideoPreviewPicPath(const wchar_t* path)
{
    // Only an existing file is taken; anything else keeps the default picture.
    const QFileInfo picture(QString::fromWCharArray(path ? path : L""));
    std::lock_guard<std::mutex> lock(m_nameMutex);
    m_previewPicturePath = picture.isFile() ? picture.filePath().toStdWString() : m_defaultPreviewPicture;
    return S_OK;
}

HRESULT CFileRender::SetSourceTag(const wchar_t* tag)
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    m_sourceTag = tag ? tag : L"";
    return S_OK;
}

// ---- the engine's side ---------------------------------------------------------------------

void CFileRender::PassFlag(bool) {}

void CFileRender::Attach(std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer)
{
    m_renderer = std::move(renderer);
    m_videoRender.SetRenderer(m_renderer);
    m_audioMixer = mixer;
}

void CFileRender::SetCallback(IVideoPlayerCallback* callback)
{
    m_callback = callback;
}

void CFileRender::SetAttached(bool attached)
{
    m_attached.store(attached);
}

bool CFileRender::IsAttached()
{
    return m_attached.load();
}

HRESULT CFileRender::ProcessCalls(bool* hadCalls)
{
    const bool had = hasPending();
    if (hadCalls)
        *hadCalls = had;
    takeUpOpen();
    if (had)
        processCalls();
    return S_OK;
}

bool CFileRender::OnDeviceLost()
{
    // The thumbnail target belongs to the lost device.
    if (m_thumbnailTarget != 0 && m_renderer)
        m_renderer->ReleaseTexture(m_thumbnailTarget);
    m_thumbnailTarget = 0;
    m_thumbnailTargetWidth = m_thumbnailTargetHeight = 0;
    onFileThreadDeviceChange("CFileRender::OnDeviceLost", [this] {
        if (m_source && (m_loadState.load() == FILE_LOAD_OPENED || m_loadState.load() == FILE_LOAD_FAILED))
            m_source->OnDeviceLost();
        m_videoRender.OnDeviceLost();
    });
    return true;
}

bool CFileRender::OnDeviceReset()
{
    onFileThreadDeviceChange("CFileRender::OnDeviceReset", [this] {
        if (m_source && (m_loadState.load() == FILE_LOAD_OPENED || m_loadState.load() == FILE_LOAD_FAILED))
            m_source->OnDeviceReset();
    });
    return true;
}

// Device changes reach the source on the file thread; Update idles meanwhile.
void CFileRender::onFileThreadDeviceChange(const char* name, std::function<void()> work)
{
    if (!m_decodeEnabled.load() || !m_fileThreadStarted.load())
        return;
    ++m_pendingOperations;
    m_fileQueue.post(
        [this, work = std::move(work)] {
            work();
            --m_pendingOperations;
        },
        name, 0, false);
}

bool CFileRender::IsSeekable()
{
    // Live sources (1) and live streams (3) cannot seek.
    const int32_t kind = m_sourceKind.load();
    return kind == SOURCE_KIND_LOCAL_FILE || kind == SOURCE_KIND_NETWORK_FILE;
}

bool CFileRender::IsAudioOnly()
{
    return m_audioOnly.load();
}

HRESULT CFileRender::GetAudioVolume(int32_t* volume)
{
    return ovPutOut(volume, m_audioVolume.load());
}

HRESULT CFileRender::SetAudioVolume(int32_t volume)
{
    if (!onRenderThread())
        return postToRenderThread("CFileRender::SetAudioVolume", 0, [this, volume] { SetAudioVolume(volume); });
    m_audioVolume.store(volume);
    m_audioProperty = volume;
    if (m_hasAudioOutput.load() && volume >= 0)
        m_audioRender.SetVolume(volume);
    return S_OK;
}

bool CFileRender::IsAudioEnabled()
{
    return m_audioEnabled.load();
}

void CFileRender::EnableAudio(bool enable)
{
    m_audioEnabled.store(enable);
    m_audioRender.SetMute(!enable);
}

bool CFileRender::IsVideoEnabled()
{
    return m_videoEnabled.load();
}

void CFileRender::EnableVideo(bool enable)
{
    m_videoEnabled.store(enable);
    m_videoRender.SetVideoEnabled(enable);
}


void CFileRender::SetDecodeEnabled(bool enable)
{
    m_decodeEnabled.store(enable);
    m_videoRender.SetDecodeEnabled(enable);
}

void CFileRender::SetRenderEnabled(bool enable)
{
    m_renderEnabled.store(enable);
    m_videoRender.SetRenderEnabled(enable);
}

HRESULT CFileRender::BindAudioDevice(int32_t device, const float* channelMap)
{
    std::shared_ptr<std::vector<float>> map;
    if (device != kNoAudioDevice) {
        if (!channelMap)
            return E_POINTER;
        map = std::make_shared<std::vector<float>>(channelMap, channelMap + 32 * 32);
    }
    auto bind = [this, device, map] {
        if (map)
            std::memcpy(m_channelMap, map->data(), sizeof m_channelMap);
        m_boundDevice = device;
        m_bindingPending = true;
    };
    if (!onRenderThread())
        return postToRenderThread("CFileRender::BindAudioDevice", 0, bind);
    bind();
    return S_OK;
}

void CFileRender::applyAudioBinding()
{
    m_bindingPending = false;
    if (!m_audioMixer)
        return;
    IOrvaneMedia* self = static_cast<IOrvaneMedia*>(this);
    const int32_t answer = m_boundDevice == kNoAudioDevice
        ? m_audioMixer->InputCancelBind(self)
        : m_audioMixer->InputBindOutputStream(self, m_boundDevice, m_channelMap);
    if (answer != 0)
        qCWarning(lcPlayerCore, "File %s: binding the sound to device %d failed (%d)",
                  qPrintable(QString::fromStdWString(Name())), m_boundDevice, answer);
}

void CFileRender::SetFileWindowCheck(void* owner, FileWindowCheckFn check)
{
    m_windowOwner = owner;
    m_windowCheck = check;
}
