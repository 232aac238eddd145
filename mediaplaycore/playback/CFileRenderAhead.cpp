// Opening ahead: a cue's clip that the host asks to open waits for the
// render thread's next frame to be taken up, which is up to a frame after
// the call, and its open and first decoded frame then land a frame later.
// A media file asked for from a host thread, that an item shows from the
// start of its time line, is therefore opened and read on the file thread as
// soon as both are known, and kept aside. The render thread's open takes it
// when it is still what was asked for: in the frame that takes up the
// request when it is ready by then, so that frame starts the file and shows
// its first picture. Nothing of it shows before the open is taken: the
// source only fills its queues. A file placed later on its time line is not
// opened ahead (its open is due only then), and a source not taken by the
// end of the frame that recorded its request is closed again.
// Once the source holds its first picture the file counts as loaded to a
// host that asks before that frame, and so does the program showing it: a
// start agreed on that answer lands in the frame that takes the open up and
// draws the picture. The render thread's own answer stays its own: it
// comes after that frame's update, once the file has started. A frame runs
// the programs' calls before the files' own: a pause the host asked of the
// file as it placed it, queued there, would undo the start the program
// carried out first, so the program's later call overtakes it.
#include "playback/CFileRender.h"

#include <algorithm>

#include "sources/CQueue.h"
#include "sources/FFPlayer.h"

void CFileRender::PlacedAt(int64_t offsetMs)
{
    m_placedAtStart.store(offsetMs <= 0);
    if (offsetMs <= 0)
        postOpenAhead();
}

void CFileRender::askOpenAhead(const std::wstring& name, uint64_t request)
{
    // Local media files only: a stream may take long to connect and a
    // picture is opened by the renderer's side; a file with a source, in a
    // preview or without decoding opens as it always did.
    const int32_t load = m_loadState.load();
    const bool eligible = !IsStreamOrDeviceName(name) && !IsPictureName(name) && m_decodeEnabled.load()
        && m_previewMode.load() == 0 && m_requestedPreviewMode.load() == 0 && !m_hasSource.load()
        && (load == FILE_LOAD_READY || load == FILE_LOAD_CLOSED || load == FILE_LOAD_FAILED);
    {
        std::lock_guard<std::mutex> lock(m_aheadMutex);
        m_aheadName = eligible ? name : std::wstring();
        m_aheadAsked = eligible ? request : 0;
    }
    if (eligible && m_placedAtStart.load())
        postOpenAhead();
}

void CFileRender::postOpenAhead()
{
    std::wstring name;
    uint64_t request = 0;
    {
        std::lock_guard<std::mutex> lock(m_aheadMutex);
        name = m_aheadName;
        request = std::exchange(m_aheadAsked, 0);
    }
    if (request == 0 || request != m_openRequests.load())
        return;
    startFileThread();
    m_fileQueue.post([this, name, request] { openAheadOnFileThread(name, request); }, "CFileRender::OpenAhead", 0,
                     false);
}

void CFileRender::openAheadOnFileThread(const std::wstring& name, uint64_t request)
{
    // Asked again or closed since: the later request decides.
    if (m_openRequests.load() != request)
        return;
    dropOpenedAhead();
    auto* source = new FFPlayer();
    bool opened = readySource(source) && source->Open(name.c_str())
        && source->GetSourceKind() == SOURCE_KIND_LOCAL_FILE && enableWiredStreams(source);
    if (opened)
        source->StartReadingAhead();
    {
        std::lock_guard<std::mutex> lock(m_aheadMutex);
        if (opened && m_openRequests.load() == request) {
            m_aheadSource = source;
            m_aheadSourceName = name;
            m_aheadRequest.store(request);
            return;
        }
    }
    source->Close();
    source->Release();
}

bool CFileRender::enableWiredStreams(CBaseInputSource* source)
{
    // As the wiring decides: sound needs the mixer, a picture a size.
    int32_t format = -1, channels = 0, rate = 0, width = 0, height = 0;
    int64_t layout = 0;
    float aspect = 1.0f;
    const bool audio = m_audioMixer && source->GetAudioQueue()
        && source->GetAudioFormat(&format, &layout, &channels, &rate);
    const bool video = source->GetVideoQueue() && source->GetVideoFormat(&format, &width, &height, &aspect)
        && width >= 1 && height >= 1;
    if (!audio && !video)
        return false;
    source->EnableStream(video, audio);
    return true;
}

bool CFileRender::mayTakeOpenedAhead() const
{
    // A preview, a reopen or a seek that the open goes to at once needs a
    // source that has not read from the start.
    return m_openKind.load() == FILE_OPEN_MEDIA && m_previewMode.load() == 0 && m_reopenState.load() == 0
        && m_openSeekTarget.load() < 0 && m_decodeEnabled.load();
}

CBaseInputSource* CFileRender::takeOpenedAhead(const std::wstring& name)
{
    if (!mayTakeOpenedAhead())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_aheadMutex);
    if (!m_aheadSource || m_aheadRequest.load() != m_recordedRequest.load() || m_aheadSourceName != name)
        return nullptr;
    auto* source = static_cast<FFPlayer*>(std::exchange(m_aheadSource, nullptr));
    m_aheadRequest.store(0);
    int32_t rate = 0;
    if (source->NominalFrameRate(&rate))
        m_frameRate.store(rate);
    m_sourceReadsAhead = true;
    return source;
}

void CFileRender::dropOpenedAhead()
{
    CBaseInputSource* source = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_aheadMutex);
        source = std::exchange(m_aheadSource, nullptr);
        m_aheadRequest.store(0);
    }
    if (!source)
        return;
    source->Close();
    source->Release();
}

bool CFileRender::HoldsOpenedAhead(bool withPicture) const
{
    std::lock_guard<std::mutex> lock(m_aheadMutex);
    return m_aheadSource && (!withPicture || aheadHoldsPicture());
}

bool CFileRender::aheadHoldsPicture() const
{
    CQueue* queue = m_aheadSource ? m_aheadSource->GetVideoQueue() : nullptr;
    return queue && queue->Count() > 0;
}

bool CFileRender::LoadedAhead()
{
    // What the open in the next frame's update needs to take the source up
    // and start the file in that frame: nothing pending, a file still to
    // open, placed at its start, and a source for the open asked last.
    const int32_t load = m_loadState.load();
    if (!m_placedAtStart.load() || !nothingPending() || m_hasSource.load() || m_requestedPreviewMode.load() != 0
        || (load != FILE_LOAD_READY && load != FILE_LOAD_CLOSED && load != FILE_LOAD_FAILED)
        || !mayTakeOpenedAhead())
        return false;
    std::lock_guard<std::mutex> lock(m_aheadMutex);
    const uint64_t request = m_aheadRequest.load();
    if (request != m_openRequests.load() || !aheadHoldsPicture())
        return false;
    // The next frame runs the file's own calls after its program's: a call
    // the host queued on the file besides its open (a seek, say) would run
    // after a start the host asks on this answer, though asked before it.
    // Only the open's own half, a loaded refresh, play calls (which a later
    // start of the program overtakes) and asks for the media's own pictures
    // (which the file shows already) may wait.
    const size_t mayWait = (m_recordedRequest.load() != request ? 1 : 0) + (m_lastLoadedAnswer.load() == 0 ? 1 : 0)
        + size_t(std::max(0, m_stateCallsQueued.load())) + size_t(std::max(0, m_plainPreviewCallsQueued.load()));
    return pendingCount() <= mayWait;
}

void CFileRender::dropUnusedOpenedAhead()
{
    // Kept only until the frame that recorded its request; an open on its
    // way to the file thread takes it or drops it there.
    const uint64_t parked = m_aheadRequest.load();
    if (parked == 0 || parked > m_recordedRequest.load() || parked == m_aheadDropPosted
        || m_loadState.load() == FILE_LOAD_OPENING)
        return;
    m_aheadDropPosted = parked;
    m_fileQueue.post([this] { dropOpenedAhead(); }, "CFileRender::DropOpenedAhead", 0, false);
}
