// Opening and closing a file: the Open* operations record what to open, Open
// and Close hand the work to the file's own thread, which creates the source
// and wires it to the audio render, the video render and the audio mixer.
#include "playback/CFileRender.h"

#include "engine/OvEngineClock.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/FileInfo.h"
#include "playback/CAudioMixer.h"
#include "sources/CFileInfo.h"
#include "sources/CImageDecoder.h"
#include "sources/CMapImage.h"
#include "sources/CMemoryImage.h"
#include "sources/CScreenCapture.h"
#include "sources/CSpoutImage.h"
#include "sources/CVelmarSpout.h"
#include "sources/CVideoCaptureDecoder.h"
#include "sources/FFPlayer.h"
#include "sources/SequenceFrames.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cwctype>

namespace {

constexpr int kOpenWaitMs = 5000;

bool endsWithNoCase(const std::wstring& name, const wchar_t* ending)
{
    const std::wstring tail(ending);
    if (name.size() < tail.size())
        return false;
    return std::equal(tail.rbegin(), tail.rend(), name.rbegin(),
                      [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

bool endsWithAny(const std::wstring& name, std::initializer_list<const wchar_t*> endings)
{
    for (const wchar_t* ending : endings)
        if (endsWithNoCase(name, ending))
            return true;
    return false;
}

QString text(const std::wstring& name)
{
    return QString::fromStdWString(name);
}

} // namespace

// ---- name tests ----------------------------------------------------------------------------

bool CFileRender::IsPictureName(const std::wstring& name)
{
    return endsWithAny(name, {L".jpg", L".jpeg", L".bmp", L".png", L".tif", L".tiff", L".ico"});
}

bool CFileRender::IsAudioName(const std::wstring& name)
{
    return endsWithAny(name, {L".mp3", L".wma", L".rm", L".wav", L".midi", L".ape", L".flac"});
}

bool CFileRender::IsStreamOrDeviceName(const std::wstring& name)
{
    for (const wchar_t* mark : {L"http://", L"https://", L"rtmp://", L"rtsp://", L"ftp://", L"mms://", L"NDI:",
                                L"DEVICE:", L"DECKLINK:"})
        if (name.find(mark) != std::wstring::npos)
            return true;
    return false;
}

bool CFileRender::IsSync()
{
    if (m_sourceKind.load() == SOURCE_KIND_LIVE)
        return false;
    return !IsStreamOrDeviceName(Name());
}

void CFileRender::SetDefaultPreviewPicture(const std::wstring& path)
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    // A file without a picture of its own keeps following the default.
    if (m_previewPicturePath == m_defaultPreviewPicture)
        m_previewPicturePath = path;
    m_defaultPreviewPicture = path;
}

bool CFileRender::onFileThread() const
{
    return m_fileThreadStarted.load() && OvCurrentThreadId() == m_fileThreadId.load();
}

// ---- the Open* operations ------------------------------------------------------------------

HRESULT CFileRender::missingLocalPath(const wchar_t* path)
{
    qCWarning(lcPlayerCore, "File: %s does not exist", qPrintable(QString::fromWCharArray(path)));
    m_loadState.store(FILE_LOAD_FAILED);
    setPlayState(PS_OPEN_FAILED, true);
    return E_FAIL;
}

void CFileRender::recordOpen(const std::wstring& name, int32_t openKind, const OpenChange& change)
{
    m_loadedFresh.store(false);
    startFileThread();
    m_closeRequested.store(0);
    {
        // Name, kind and parameters change together, and the file thread
        // copies them together: one still opening the last request opens
        // what that request asked for.
        std::lock_guard<std::mutex> lock(m_nameMutex);
        m_name = name;
        m_recordedKind = openKind;
        if (change)
            change(m_open);
    }
    m_openKind = openKind;
    if (m_playState.load() == PS_OPEN_FAILED)
        setPlayState(PS_READY, true);
    const int32_t load = m_loadState.load();
    if (load == FILE_LOAD_CLOSED || load == FILE_LOAD_FAILED)
        m_loadState.store(FILE_LOAD_READY);
}

HRESULT CFileRender::requestOpen(const std::wstring& name, int32_t openKind, const OpenChange& change,
                                 const char* operation)
{
    const uint64_t request = ++m_openRequests;
    auto record = [this, name, openKind, change, request] {
        recordOpen(name, openKind, change);
        m_recordedRequest.store(request);
    };
    if (onRenderThread()) {
        record();
        return S_OK;
    }
    // Open* calls are queued even for a file the engine no longer holds; the
    // request is recorded, so it answers success. Its kind is known at once.
    m_openKind.store(openKind);
    post(record, operation, 0, false);
    return S_OK;
}

CFileRender::OpenRequest CFileRender::openRequest() const
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    return {m_name, m_recordedKind, m_open};
}

HRESULT CFileRender::OpenFile(const wchar_t* path)
{
    if (!path)
        return E_POINTER;
    const std::wstring name(path);
    if (IsStreamOrDeviceName(name) ? false : !QFileInfo::exists(text(name)))
        return missingLocalPath(path);
    const uint64_t request = ++m_openRequests;
    auto render = [this, name, request] {
        const bool picture = IsPictureName(name);
        recordOpen(name, picture ? FILE_OPEN_PICTURE : FILE_OPEN_MEDIA);
        m_recordedRequest.store(request);
        if (IsAudioName(name)) {
            m_previewMode.store(0);
            m_videoRender.SetPreviewMode(0);
            m_audioOnly.store(true);
        }
    };
    if (onRenderThread()) {
        render();
        return S_OK;
    }
    // Open* calls are queued even for a file the engine no longer holds.
    m_openKind.store(IsPictureName(name) ? FILE_OPEN_PICTURE : FILE_OPEN_MEDIA);
    askOpenAhead(name, request);
    post(render, "CFileRender::OpenFile", 0, false);
    return S_OK;
}

HRESULT CFileRender::OpenDevice(int32_t index, const wchar_t* name)
{
    return requestOpen(name ? name : L"", FILE_OPEN_DEVICE, [index](OpenParameters& p) { p.deviceIndex = index; },
                       "CFileRender::OpenDevice");
}

HRESULT CFileRender::OpenMemoryImage(const wchar_t* name, int32_t width, int32_t height, int32_t live,
                                     int32_t pushMode)
{
    return requestOpen(name ? name : L"", FILE_OPEN_MEMORY_IMAGE,
                       [=](OpenParameters& p) {
                           p.width = width;
                           p.height = height;
                           p.live = live != 0;
                           p.pushMode = pushMode != 0;
                       },
                       "CFileRender::OpenMemoryImage");
}

HRESULT CFileRender::OpenMapImage(const wchar_t* name, const wchar_t* eventName, const wchar_t* mapName,
                                  HWND window)
{
    // Opened like any other request, so it answers success once recorded. A
    // failure answer for a request that goes ahead would be a false alarm:
    // callers (the presentation item) warn that the show's mapping could not
    // be opened whenever this fails.
    const std::wstring event(eventName ? eventName : L""), map(mapName ? mapName : L"");
    return requestOpen(name ? name : L"", FILE_OPEN_MAP_IMAGE,
                       [=](OpenParameters& p) {
                           p.eventName = event;
                           p.mapName = map;
                           p.window = window;
                       },
                       "CFileRender::OpenMapImage");
}

HRESULT CFileRender::OpenScreenCapture(const wchar_t* name, HWND window, const RECT* rect, int32_t fps)
{
    return openScreenCapture(name, std::nullopt, window, rect, fps);
}

HRESULT CFileRender::OpenScreenCapture2(const wchar_t* name, int32_t monitorIndex, HWND window, const RECT* rect,
                                        int32_t fps)
{
    return openScreenCapture(name, std::max(monitorIndex, 0), window, rect, fps);
}

HRESULT CFileRender::openScreenCapture(const wchar_t* name, std::optional<int32_t> monitorIndex, HWND window,
                                       const RECT* rect, int32_t fps)
{
    // Without a monitor the last one asked for stays.
    const bool hasRect = rect != nullptr;
    const RECT area = rect ? *rect : RECT{};
    return requestOpen(name ? name : L"", FILE_OPEN_SCREEN_CAPTURE,
                       [=](OpenParameters& p) {
                           if (monitorIndex)
                               p.monitorIndex = *monitorIndex;
                           p.window = window;
                           p.hasRect = hasRect;
                           p.rect = area;
                           p.fps = fps;
                       },
                       "CFileRender::OpenScreenCapture");
}

HRESULT CFileRender::OpenSequenceFrames(const wchar_t* name, int32_t fps)
{
    const std::wstring text(name ? name : L"");
    if (!IsStreamOrDeviceName(text) && !QFileInfo::exists(QString::fromStdWString(text)))
        return missingLocalPath(text.c_str());
    return requestOpen(text, FILE_OPEN_SEQUENCE, [fps](OpenParameters& p) { p.fps = fps; },
                       "CFileRender::OpenSequenceFrames");
}

HRESULT CFileRender::OpenSpoutImage(const wchar_t* name)
{
    return requestOpen(name ? name : L"", FILE_OPEN_SPOUT, nullptr, "CFileRender::OpenSpoutImage");
}

HRESULT CFileRender::OpenVelmarSpout(const wchar_t* name)
{
    return requestOpen(name ? name : L"", FILE_OPEN_VELMAR_SPOUT, nullptr, "CFileRender::OpenVelmarSpout");
}

// ---- Open and Close ------------------------------------------------------------------------

HRESULT CFileRender::waitFor(const std::shared_ptr<OvCompletionSignal>& done, HRESULT answer, const char* operation)
{
    if (FAILED(answer))
        return E_FAIL;
    if (done->WaitFor(kOpenWaitMs))
        return done->Succeeded() ? S_OK : E_FAIL;
    qCWarning(lcPlayerCore, "File %s: %s did not complete within %d ms", qPrintable(text(Name())), operation,
              kOpenWaitMs);
    return E_FAIL;
}

HRESULT CFileRender::Open(int32_t bAsync)
{
    if (m_closeRequested.load() || !m_attached.load() || m_openKind == FILE_OPEN_NONE)
        return E_FAIL;
    if (bAsync)
        return openHelper(nullptr);
    if (onRenderThread() || onFileThread()) {
        // Waiting here would block the thread that does the work.
        qCWarning(lcPlayerCore, "File %s: a synchronous open on the render or file thread runs asynchronously",
                  qPrintable(text(Name())));
        return openHelper(nullptr);
    }
    auto done = std::make_shared<OvCompletionSignal>();
    return waitFor(done, openHelper(done), "Open");
}

HRESULT CFileRender::Close()
{
    if (isFailed() || m_closeRequested.load())
        return E_FAIL;
    if (!m_attached.load() || m_openKind == FILE_OPEN_NONE)
        return E_FAIL;
    m_closeRequested.store(1);
    m_loadedFresh.store(false);
    // An open still to be made ahead is not made any more.
    ++m_openRequests;
    if (m_openKind != FILE_OPEN_MEMORY_IMAGE || onRenderThread() || onFileThread())
        return closeHelper(nullptr, false);
    auto done = std::make_shared<OvCompletionSignal>();
    return waitFor(done, closeHelper(done, false), "Close");
}

void CFileRender::closeOnRenderThread()
{
    closeHelper(nullptr, false);
}

HRESULT CFileRender::openHelper(std::shared_ptr<OvCompletionSignal> done)
{
    if (onFileThread())
        return openOnFileThread(done);
    if (!onRenderThread()) {
        post([this, done] { openHelper(done); }, "CFileRender::OpenHelper", 0, false);
        return S_OK;
    }
    if (m_loadState.load() == FILE_LOAD_OPENING)
        return S_OK;  // an open is already on its way
    if (alreadyOpen()) {
        // Opening again would replace the source without closing it and
        // report the open twice to hosts and play lists.
        if (done)
            done->Set(true);
        return S_OK;
    }
    if (!FileThreadStarted()) {
        // No Open* call has run yet (the open kind is set at once, the name
        // and the file thread only when the queued call runs): nothing is
        // named to open, and an open posted now would wait for a thread
        // nobody starts, holding that very call behind it. The file's next
        // update opens it once the call ran.
        if (done)
            done->Set(false);
        return S_FALSE;
    }
    m_loadState.store(FILE_LOAD_OPENING);
    ++m_pendingOperations;
    if (CBaseInputSource* ahead = takeOpenedAhead(openRequest().name)) {
        // Opened and read on the file thread already: what is left is
        // wiring, done here, so that this very frame starts the file.
        setPlayState(PS_OPENING);
        return finishOpen(ahead, done);
    }
    m_fileQueue.post([this, done] { openOnFileThread(done); }, "CFileRender::OpenHelper", 0, false);
    return S_OK;
}

HRESULT CFileRender::openOnFileThread(const std::shared_ptr<OvCompletionSignal>& done)
{
    setPlayState(PS_OPENING);
    return finishOpen(createSource(), done);
}

HRESULT CFileRender::finishOpen(CBaseInputSource* created, const std::shared_ptr<OvCompletionSignal>& done)
{
    {
        std::lock_guard<std::mutex> lock(m_sourceMutex);
        m_source = created;
    }
    bool opened = false;
    if (m_source && m_decodeEnabled.load()) {
        m_hasSource.store(true);
        opened = wireSource();
    } else if (m_source) {
        openedWithoutDecoding();
        if (done)
            done->Set();
        return S_OK;
    }
    if (!opened) {
        qCWarning(lcPlayerCore, "File %s: open failed (source opened: %d)", qPrintable(text(Name())),
                  m_source ? 1 : 0);
        closeSource();
        m_loadState.store(FILE_LOAD_FAILED);
    } else {
        m_loadState.store(FILE_LOAD_OPENED);
        if (readsAheadOnOpen() && !m_sourceReadsAhead)
            m_source->StartReadingAhead();
    }
    afterOpen(opened);
    // A failed open answers a waiting caller at once rather than after its time-out.
    if (done)
        done->Set(opened);
    return opened ? S_OK : E_FAIL;
}

// A local media file decodes its first frame while it waits for the render
// thread's next frame to start it: that frame then finds it loaded, where it
// otherwise only started decoding. A reopen puts the file back where it was
// first, a live source starts when it is played, and a network file stays
// where it is until its first seek (a server without byte ranges cannot
// seek back over what was read ahead). A file opened for a seek goes to its
// target at once: frames read from its start would only race that seek
// (and were once taken for its landing).
bool CFileRender::readsAheadOnOpen() const
{
    return m_openKind == FILE_OPEN_MEDIA && m_reopenState.load() == 0 && m_previewMode.load() == 0
        && m_sourceKind.load() == SOURCE_KIND_LOCAL_FILE && m_openSeekTarget.load() < 0;
}

bool CFileRender::alreadyOpen() const
{
    // A file opened while decoding was off holds no source: once decoding is
    // on, an open makes one.
    return isOpened() && (m_hasSource.load() || !m_decodeEnabled.load());
}

void CFileRender::afterOpen(bool opened)
{
    if (opened) {
        m_playComplete = false;
        m_videoRender.SetCompleted(false);
        // A property that came while the file opened was only stored.
        m_propertyHintDue = true;
        EnableAudio(m_audioEnabled.load());
        EnableVideo(m_videoEnabled.load());
        // The sound starts at the volume last asked for. Nothing is posted to
        // the render thread for it: a volume asked for while the file opened
        // waits there behind the open, and a post would land after it and
        // undo it (and leave a call pending once the open is done).
        int32_t volume = m_audioVolume.load();
        if (volume < 0 && m_audioVolume.compare_exchange_strong(volume, 100))
            volume = 100;
        m_audioRender.SetVolume(volume >= 0 ? volume : 100);
        setPlayState(PS_OPENED);
        m_openTime = GetEngineClock();
        m_loadTimedOut = false;
    } else {
        setPlayState(PS_OPEN_FAILED);
    }
    // The render thread starts the renders and the source at its next update
    // and, for a file whose place is not its start, seeks there first.
    m_startRendersPending = opened;
    const bool live = m_sourceKind.load() == SOURCE_KIND_LIVE || m_sourceKind.load() == SOURCE_KIND_LIVE_STREAM;
    m_openSeekDue = opened && m_reopenState.load() == 0 && !live;
    if (!opened)
        m_openSeekTarget.store(-1);
    --m_pendingOperations;
    if (opened && m_reopenState.load() != 0)
        m_reopenState.store(1);  // the next update puts it back where it was
    else if (opened && live)
        m_mediaClock.Start(0);
}

void CFileRender::restoreAfterReopen()
{
    m_reopenState.store(0);
    // A moving picture has no position to seek to: it only resumes.
    if (endsWithNoCase(Name(), L".gif")) {
        const int64_t c = programClockValue(m_itemTimeNow);
        if (m_expectedState.load() == PS_PLAYING)
            playExecution(c, GetEngineClock());
        else
            pauseExecution(c, GetEngineClock());
        return;
    }
    qCDebug(lcPlayerCore, "File %s: reopened, back to %lld ms", qPrintable(text(Name())),
            static_cast<long long>(m_restorePosition));
    Seek(m_restorePosition, 0);
}

bool CFileRender::readySource(CBaseInputSource* source)
{
    source->SetThreads(m_fileThreadId.load(), m_ownerThreadId);
    source->SetRenderer(m_renderer);
    source->SetHardwareDecoding(m_hardwareDecoding);
    if (!source->Reset())
        return false;
    source->SetOwner(static_cast<IFileRender*>(this));
    return true;
}

CBaseInputSource* CFileRender::createSource()
{
    const OpenRequest request = openRequest();
    const std::wstring& name = request.name;
    const OpenParameters& open = request.parameters;
    const int32_t preview = m_previewMode.load();
    CBaseInputSource* source = nullptr;
    m_sourceReadsAhead = false;
    bool opened = false;
    auto prepare = [&](CBaseInputSource* s) {
        source = s;
        if (!readySource(s))
            return false;
        // From here a close asked for on another thread reaches the source
        // while its open waits (for a stream still connecting, say).
        std::lock_guard<std::mutex> lock(m_sourceMutex);
        m_openingSource = s;
        if (m_closeRequested.load())
            s->Abort();
        return true;
    };
    if (preview == 1 || preview == 2) {
        std::wstring picture;
        {
            std::lock_guard<std::mutex> lock(m_nameMutex);
            picture = preview == 1 ? m_defaultPreviewPicture : m_previewPicturePath;
        }
        auto* s = new CImageDecoder();
        opened = prepare(s) && s->Open(picture.c_str());
    } else {
        switch (request.kind) {
        case FILE_OPEN_MEDIA: {
            auto* s = static_cast<FFPlayer*>(takeOpenedAhead(name));
            m_sourceReadsAhead = s != nullptr;
            // One opened ahead for another request is of no use now.
            dropOpenedAhead();
            if (s) {
                source = s;
                opened = true;
            } else {
                s = new FFPlayer();
                opened = prepare(s) && s->Open(name.c_str());
            }
            int32_t rate = 0;
            if (opened && s->NominalFrameRate(&rate))
                m_frameRate.store(rate);
            break;
        }
        case FILE_OPEN_PICTURE: {
            auto* s = new CImageDecoder();
            opened = prepare(s) && s->Open(name.c_str());
            break;
        }
        case FILE_OPEN_DEVICE: {
            auto* s = new CVideoCaptureDecoder();
            opened = prepare(s) && s->Open(open.deviceIndex, name.c_str());
            break;
        }
        case FILE_OPEN_MEMORY_IMAGE: {
            auto* s = new CMemoryImage();
            opened = prepare(s);
            // The pictures come from the host: the source asks it through the
            // player's callback, naming this file as the source's owner.
            if (opened)
                s->SetHook(m_callback);
            opened = opened && s->Open(name.c_str(), open.width, open.height, 60000, open.live);
            break;
        }
        case FILE_OPEN_MAP_IMAGE: {
            auto* s = new CMapImage();
            opened = prepare(s)
                && s->Open(name.c_str(), open.eventName.c_str(), open.mapName.c_str(), open.window);
            break;
        }
        case FILE_OPEN_SCREEN_CAPTURE: {
            auto* s = new CScreenCapture();
            opened = prepare(s)
                && s->Open(name.c_str(), open.window, open.hasRect ? &open.rect : nullptr, open.fps,
                           open.monitorIndex);
            break;
        }
        case FILE_OPEN_SEQUENCE: {
            auto* s = new SequenceFrames();
            opened = prepare(s) && s->Open(name.c_str());
            if (opened)
                s->SetFrameRate(uint32_t(std::max(open.fps, 0)));
            break;
        }
        case FILE_OPEN_SPOUT: {
            auto* s = new CSpoutImage();
            opened = prepare(s) && s->Open(name.c_str());
            break;
        }
        case FILE_OPEN_VELMAR_SPOUT: {
            auto* s = new CVelmarSpout();
            opened = prepare(s) && s->Open(name.c_str());
            break;
        }
        default:
            qCWarning(lcPlayerCore, "File %s: open kind %d is not known", qPrintable(text(name)), request.kind);
            return nullptr;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_sourceMutex);
        m_openingSource = nullptr;
    }
    if (!opened && source) {
        source->Close();
        source->Release();
        return nullptr;
    }
    return source;
}

void CFileRender::takeDurationOf(CBaseInputSource* source)
{
    int64_t duration = source->GetDuration();
    if (m_previewMode.load() != 0) {
        duration = m_passLength.load();
        FILE_INFO info{};
        const std::wstring name = Name();
        if (duration < 1 && QFileInfo(text(name)).isFile() && CFileInfo::GetFileInfo(name.c_str(), &info) >= 0)
            duration = info.duration;
    }
    setDuration(duration);
}

void CFileRender::openedWithoutDecoding()
{
    m_sourceKind.store(m_source->GetSourceKind());
    takeDurationOf(m_source);
    m_videoRender.SetRenderEnabled(m_renderEnabled.load());
    m_videoRender.SetDecodeEnabled(false);
    closeSource();
    m_playComplete = false;
    setPlayState(PS_OPENED);
    m_loadState.store(FILE_LOAD_OPENED);
    // Last: a render thread that sees nothing pending sees the file opened
    // and no longer complete.
    --m_pendingOperations;
}

bool CFileRender::wireSource()
{
    m_sourceKind.store(m_source->GetSourceKind());
    takeDurationOf(m_source);
    const bool audio = wireAudio();
    if (audio && !m_source->GetVideoQueue())
        m_audioOnly.store(true);
    const std::wstring name = Name();
    m_videoRender.SetName(name.c_str());
    m_videoRender.SetAudioOnly(m_audioOnly.load());
    m_videoRender.SetSourceKind(m_sourceKind.load());
    m_videoRender.SetMediaType(m_previewMode.load() != 0 ? FILE_OPEN_PICTURE : m_openKind.load());
    m_videoRender.SetPreviewMode(m_previewMode.load());
    const bool video = wireVideo();
    if (!audio && !video)
        return false;
    if (audio && !video)
        m_audioOnly.store(true);
    m_videoRender.SetAudioOnly(m_audioOnly.load());
    m_source->EnableStream(video, audio);
    return true;
}

bool CFileRender::wireAudio()
{
    CQueue* queue = m_source->GetAudioQueue();
    int32_t format = -1, channels = 0, rate = 0;
    int64_t layout = 0;
    if (!queue || !m_source->GetAudioFormat(&format, &layout, &channels, &rate))
        return false;
    if (!m_audioMixer) {
        // Nothing would drain the sound, and a full queue would stall the reader.
        qCInfo(lcPlayerCore, "File %s: no audio mixer, the sound is not played", qPrintable(text(Name())));
        return false;
    }
    m_audioRender.SetOwner(this);
    m_audioRender.SetQueue(queue);
    if (!m_audioRender.Open(format, layout, channels, rate)) {
        qCWarning(lcPlayerCore, "File %s: the sound could not be opened", qPrintable(text(Name())));
        return false;
    }
    m_audioRender.SetMediaClock(&m_mediaClock);
    if (Name().compare(0, 7, L"DEVICE:") == 0)
        m_audioRender.SetDropLate(false);
    if (!m_audioMixer->InputStreamOpen(static_cast<IOrvaneMedia*>(this), &m_audioRender)) {
        m_audioRender.Close();
        return false;
    }
    m_channelLayout.store(layout);
    m_channels.store(channels);
    m_sampleRate.store(rate);
    m_hasAudioOutput.store(true);
    // A binding made before the file opened takes effect with its sound.
    if (m_boundDevice != kNoAudioDevice)
        m_bindingPending = true;
    return true;
}

bool CFileRender::wireVideo()
{
    CQueue* queue = m_source->GetVideoQueue();
    int32_t format = -1, width = 0, height = 0;
    float aspect = 1.0f;
    if (!queue || !m_source->GetVideoFormat(&format, &width, &height, &aspect))
        return false;
    m_videoRender.SetDecodeQueue(queue);
    if (!m_videoRender.Open(width, height, format)) {
        qCWarning(lcPlayerCore, "File %s: the picture could not be opened (%dx%d, format %d)",
                  qPrintable(text(Name())), width, height, format);
        m_videoRender.SetDecodeQueue(nullptr);
        return false;
    }
    m_videoRender.SetClock(&m_mediaClock);
    setVideoSize(width, height);
    m_pixelAspect.store(aspect > 0 ? aspect : 1.0f);
    m_hasVideoOutput.store(true);
    return true;
}

void CFileRender::closeSource()
{
    CBaseInputSource* source = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_sourceMutex);
        std::swap(source, m_source);
    }
    if (source) {
        source->Close();
        source->Release();
    }
    m_hasSource.store(false);
    m_hasAudioOutput.store(false);
    m_hasVideoOutput.store(false);
}

void CFileRender::setDuration(int64_t ms)
{
    if (ms <= 0)
        return;
    m_duration.store(ms);
    const int32_t kind = m_openKind;
    if (!m_decodeEnabled.load() || kind == FILE_OPEN_PICTURE || kind == FILE_OPEN_DEVICE
        || kind == FILE_OPEN_MEMORY_IMAGE || kind == FILE_OPEN_SCREEN_CAPTURE || m_previewMode.load() != 0)
        m_videoRender.SetDuration(ms);
    if (onFileThread())
        m_segmentDue = true;
    else
        recomputeSegment();
}

HRESULT CFileRender::closeHelper(std::shared_ptr<OvCompletionSignal> done, bool failed)
{
    if (onFileThread()) {
        // Marked before the close is told: whoever sees the file closed
        // also sees it waiting to be opened again.
        int32_t reopening = 4;
        m_reopenState.compare_exchange_strong(reopening, 3);
        closeWork(failed);
        --m_pendingOperations;
        if (done)
            done->Set();
        return S_OK;
    }
    if (onRenderThread()) {
        if (m_loadState.load() == FILE_LOAD_CLOSING)
            return S_OK;
        m_loadState.store(FILE_LOAD_CLOSING);
        ++m_pendingOperations;
        releaseItemPasses();
        if (m_hasVideoOutput.load())
            m_videoRender.Close();
        startFileThread();
        m_fileQueue.post([this, done, failed] { closeHelper(done, failed); }, "CFileRender::CloseHelper", 0, false);
        return S_OK;
    }
    abortOpening();
    if (!m_attached.load())
        return S_FALSE;
    post([this, done, failed] { closeHelper(done, failed); }, "CFileRender::CloseHelper", 0, false);
    return S_OK;
}

// Another thread asked to close a file still opening: its source gives up
// waiting (a stream still connecting would hold the close for its time-out).
// The file thread deletes the source only under the lock.
void CFileRender::abortOpening()
{
    if (m_playState.load() != PS_OPENING || !m_decodeEnabled.load())
        return;
    std::lock_guard<std::mutex> lock(m_sourceMutex);
    CBaseInputSource* source = m_openingSource ? m_openingSource : m_source;
    if (source) {
        qCInfo(lcPlayerCore, "File %s: closed while opening; the open is aborted", qPrintable(text(Name())));
        source->Abort();
    }
}

void CFileRender::closeWork(bool failed)
{
    if (!failed)
        setPlayState(PS_CLOSING);
    if (m_decodeEnabled.load()) {
        if (m_hasAudioOutput.load()) {
            if (m_audioMixer)
                m_audioMixer->InputStreamClose(static_cast<IOrvaneMedia*>(this));
            m_audioRender.Close();
        }
        closeSource();
    }
    dropOpenedAhead();
    m_hasAudioOutput.store(false);
    m_hasVideoOutput.store(false);
    m_trueDuration = -1;
    if (failed) {
        setPlayState(PS_OPEN_FAILED);
        m_loadState.store(FILE_LOAD_FAILED);
    } else {
        setPlayState(PS_CLOSED);
        m_loadState.store(FILE_LOAD_CLOSED);
    }
    m_mediaClock.Stop(0);
    m_programClock.Stop(0);
}
