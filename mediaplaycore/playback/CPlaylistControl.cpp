// The play list's play control and the helpers its frame cycle shares:
// opening, preparing and switching files, ending the list, seeking on the
// list's time line and following a master's position.
#include "playback/CPlaylist.h"

#include "playback/CFileRender.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int64_t kLastSecondMs = 1000;
} // namespace

// ---- host operations -----------------------------------------------------------------------

HRESULT CPlaylist::Play(int64_t execTime)
{
    log("CPlaylist::Play");
    m_asked.askState(PS_PLAYING);
    return marshal("CPlaylist::Play", execTime, false, [this] {
        playNow();
        return S_OK;
    });
}

HRESULT CPlaylist::Pause(int64_t execTime)
{
    log("CPlaylist::Pause");
    m_asked.askState(PS_PAUSED);
    return marshal("CPlaylist::Pause", execTime, false, [this] {
        pauseNow();
        return S_OK;
    });
}

HRESULT CPlaylist::Stop(int64_t execTime)
{
    log("CPlaylist::Stop");
    m_asked.askState(PS_STOPED);
    m_asked.forgetSeek();
    return marshal("CPlaylist::Stop", execTime, false, [this] {
        stopNow();
        return S_OK;
    });
}

HRESULT CPlaylist::Open(int32_t)
{
    log("CPlaylist::Open: a play list opens its files itself");
    return E_FAIL;
}

HRESULT CPlaylist::Close()
{
    log("CPlaylist::Close");
    return marshal("CPlaylist::Close", 0, false, [this] {
        closeNow();
        return S_OK;
    });
}

HRESULT CPlaylist::Seek(int64_t llPos, int64_t execTime)
{
    log("CPlaylist::Seek");
    const int64_t serial = ++m_seekSerial;
    m_asked.askSeek(llPos, serial);
    return marshal("CPlaylist::Seek", execTime, false, [this, llPos, serial] {
        seekNow(llPos);
        m_asked.seekTakenUp(serial);
        return S_OK;
    });
}

HRESULT CPlaylist::GetAskedState(int32_t* state, int64_t* position, int64_t* order)
{
    return m_asked.read(state, position, order);
}

HRESULT CPlaylist::SwitchPlayFile(int32_t index)
{
    if (!onOwnerThread()) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (positionOfKey(index) < 0)
            return E_FAIL;
    }
    return marshal("CPlaylist::SwitchPlayFile", 0, false, [this, index] {
        const int32_t position = positionOfKey(index);
        if (position < 0)
            return E_FAIL;
        switchPlayFileNow(position);
        return S_OK;
    });
}

HRESULT CPlaylist::SeekPlayFile(int32_t index, int64_t llPos)
{
    if (!onOwnerThread()) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (positionOfKey(index) < 0)
            return S_FALSE;
    }
    return marshal("CPlaylist::SeekPlayFile", 0, false, [this, index, llPos] {
        const int32_t position = positionOfKey(index);
        if (position < 0)
            return S_FALSE;
        seekPlayFileNow(position, llPos);
        return S_OK;
    });
}

HRESULT CPlaylist::SetForceSyncInfo(int64_t clock, int64_t position, int32_t state)
{
    if (!m_alive.load() && !onOwnerThread())
        return S_FALSE;
    // Always queued, also on the owner thread: it runs at the next drain.
    m_calls.post([this, clock, position, state] { forceSyncNow(clock, position, state); },
                 "CPlaylist::SetForceSyncInfo", 0, false);
    return S_OK;
}

HRESULT CPlaylist::GetSyncInfo(int64_t* clock, int64_t* position, int32_t* state)
{
    if (!clock || !position || !state)
        return E_POINTER;
    const int32_t now = status();
    if (now == PS_PLAY_COMPLETE) {
        *state = PS_PLAY_COMPLETE;
        return S_OK;
    }
    if (now != PS_PLAYING && now != PS_PAUSED && now != PS_STOPED)
        return S_FALSE;
    int64_t before = 0;
    const HeldFile held = holdFile(Pick::Current, &before);
    if (!held.file)
        return S_FALSE;
    const HRESULT answer = held.file->GetSyncInfo(clock, position, state);
    if (answer == S_OK)
        *position += before;
    return answer;
}

// ---- play control on the owner thread --------------------------------------------------------

void CPlaylist::openUnlessPrepared(int32_t position)
{
    const bool prepared = (position == m_next || position == m_current || position == m_last)
        && m_entries[size_t(position)].opened;
    if (!prepared)
        openFile(position);
}

void CPlaylist::playNow()
{
    if (status() == PS_PLAYING || m_entries.empty())
        return;
    if (status() == PS_PLAY_COMPLETE || status() == PS_CLOSED) {
        const int32_t start = valid(m_next) ? m_next : 0;
        openUnlessPrepared(start);
        if (!m_itemProperty.inPlaylist && valid(m_current) && m_current != start) {
            closeFile(m_current);
            setPositions(-1, m_next, m_last);
        }
        seekFile(start, 0);
    }
    startFile();
}

void CPlaylist::startFile()
{
    setStatus(PS_PLAYING);
    if (!valid(m_current))
        return;
    m_entries[size_t(m_current)].file->Play(0);
    deliver(PS_PLAYING, keyAt(m_current));
}

void CPlaylist::pauseNow()
{
    if (status() != PS_PLAYING)
        return;
    setStatus(PS_PAUSED);
    if (valid(m_current))
        m_entries[size_t(m_current)].file->Pause(0);
    deliver(PS_PAUSED, 0);
}

void CPlaylist::stopNow()
{
    if (status() >= PS_STOPED) {
        deliver(PS_STOPED, 0);
        return;
    }
    setStatus(PS_STOPED);
    if (valid(m_current))
        m_entries[size_t(m_current)].file->Stop(0);
    seekNow(0);
    m_deferred = [this] { deliver(PS_STOPED, 0); };
    m_loopCount = 0;
}

void CPlaylist::closeNow()
{
    if (status() == PS_CLOSED)
        return;
    closeAllFiles();
    setStatus(PS_CLOSED);
}

void CPlaylist::seekNow(int64_t position)
{
    if (m_entries.empty())
        return;
    const auto [at, offset] = mapPosition(position);
    if (status() == PS_PLAY_COMPLETE)
        setStatus(PS_PAUSED);
    openUnlessPrepared(at);
    seekFile(at, offset);
    const int32_t key = keyAt(at);
    m_deferred = [this, key] { deliver(PS_SEEK_COMPLETE, key); };
}

void CPlaylist::switchPlayFileNow(int32_t position)
{
    if (position == m_current)
        return;
    openUnlessPrepared(position);
    seekFile(position, 0);
}

void CPlaylist::seekPlayFileNow(int32_t position, int64_t offset)
{
    if (status() == PS_PLAY_COMPLETE)
        setStatus(PS_PAUSED);
    openUnlessPrepared(position);
    seekFile(position, offset);
    const int32_t key = keyAt(position);
    m_deferred = [this, key] { deliver(PS_SEEK_COMPLETE, key); };
}

void CPlaylist::forceSyncNow(int64_t clock, int64_t position, int32_t state)
{
    if (m_entries.empty())
        return;
    if (state == PS_PLAY_COMPLETE) {
        const int32_t last = static_cast<int32_t>(m_entries.size()) - 1;
        openUnlessPrepared(last);
        // Short entries would give a negative position.
        seekFile(last, std::max<int64_t>(lengthOf(m_entries[size_t(last)]) - kLastSecondMs, 0));
        m_deferred = [this] { setStatus(PS_PLAYING); };
        return;
    }
    if (state == PS_STOPED) {
        stopNow();
        return;
    }
    if (state != PS_PAUSED && state != PS_PLAYING)
        return;
    const auto [at, offset] = mapPosition(position);
    int64_t own = 0;
    if (at == m_current && m_entries[size_t(at)].file->GetCurrentPosition(&own) == S_OK
        && std::llabs(own - offset) < CFileRender::kSyncToleranceMs) {
        m_entries[size_t(at)].file->SetForceSyncInfo(clock, offset, state);
        setStatus(state);
        return;
    }
    openUnlessPrepared(at);
    seekFile(at, offset);
    CFileRender* file = m_entries[size_t(at)].file;
    m_deferred = [this, file, clock, offset = offset, state] {
        file->SetForceSyncInfo(clock, offset, state);
        setStatus(state);
    };
}

// ---- the helpers of the frame cycle ----------------------------------------------------------

void CPlaylist::openFile(int32_t position, bool force)
{
    logTagged("CPlaylist::openFile", "index=%d", position);
    if (!valid(position))
        return;
    Entry& entry = m_entries[size_t(position)];
    if (entry.opened && !force)
        return;
    entry.opened = true;
    const std::wstring name = entry.file->Name();
    if (entry.file->OpenFile(name.c_str()) != S_OK)
        logTagged("CPlaylist::openFile", "index=%d could not be opened", position);
}

void CPlaylist::closeFile(int32_t position)
{
    logTagged("CPlaylist::closeFile", "index=%d", position);
    if (!valid(position) || !m_entries[size_t(position)].opened)
        return;
    m_entries[size_t(position)].opened = false;
    m_entries[size_t(position)].file->Close();
}

void CPlaylist::closeAllFiles()
{
    for (int32_t position = 0; valid(position); ++position)
        closeFile(position);
    setPositions(-1, -1, -1);
    m_switchPending = m_seekIssued = m_endReached = false;
    m_effect.reset();
    setStatus(-1);
    m_loopCount = 0;
    m_pendingSeek = -1;
}

// Seeks and switches move C, N and L while files they named are still
// opening; a file left behind would go on decoding ahead and holding its
// pictures until the list closed.
void CPlaylist::closeUnnamedFiles()
{
    for (int32_t position = 0; valid(position); ++position)
        if (m_entries[size_t(position)].opened && position != m_current && position != m_next && position != m_last)
            closeFile(position);
}

void CPlaylist::seekFile(int32_t position, int64_t offset)
{
    if (!valid(position))
        return;
    if (position != m_next && position != m_current && m_next != m_current && m_next != m_last && valid(m_next))
        closeFile(m_next);
    m_switchPending = true;
    m_seekIssued = false;
    m_pendingSeek = -1;
    setNext(position);
    m_drawPrevious = false;
    if (m_effect)
        m_effect.reset();  // a running leaving effect ends here
    else if (position != m_current)
        m_drawPrevious = true;
    CFileRender* file = m_entries[size_t(position)].file;
    file->EnableAudio(m_audioEnabled.load());
    if (valid(m_last) && m_last == position && offset == 0) {
        int64_t at = 0;
        if (file->GetCurrentPosition(&at) == S_OK && at > 0) {
            logTagged("CPlaylist::seekFile", "index=%d,pos=%lld", position, static_cast<long long>(offset));
            m_seekIssued = true;
            file->Seek(0, 0);  // a file that comes back is rewound
        }
    }
    if (file->LoadState() != FILE_LOAD_OPENED && offset != 0) {
        m_pendingSeek = offset;
        return;
    }
    if (position == m_current || offset != 0) {
        logTagged("CPlaylist::seekFile", "index=%d,pos=%lld", position, static_cast<long long>(offset));
        m_seekIssued = true;
        file->Seek(offset, 0);
    }
}

int32_t CPlaylist::checkNext()
{
    CFileRender* file = FileAt(m_next);
    if (!file)
        return -1;
    switch (file->LoadState()) {
    case FILE_LOAD_READY:
    case FILE_LOAD_OPENING:
    case FILE_LOAD_CLOSING:
        return -2;
    case FILE_LOAD_FAILED:
        return -1;
    case FILE_LOAD_CLOSED:
        openFile(m_next, true);
        return -2;
    default:
        break;
    }
    int32_t state = -1;
    file->GetPlayStatus(&state);
    if (m_pendingSeek >= 0) {
        if (state == PS_SEEKING)
            return -2;
        logTagged("CPlaylist::seekFile", "index=%d,pos=%lld", m_next, static_cast<long long>(m_pendingSeek));
        m_seekIssued = true;
        file->Seek(m_pendingSeek, 0);
        m_pendingSeek = -1;
        return -2;
    }
    if (m_seekIssued) {
        if (!file->IsSeekDone())
            return -2;
        m_seekIssued = false;
        return 0;
    }
    if (state == PS_PLAY_COMPLETE) {
        logTagged("CPlaylist::seekFile", "index=%d,pos=0", m_next);
        m_seekIssued = true;
        file->Seek(0, 0);
        return -2;
    }
    if (state == PS_SEEKING)
        return -2;
    if (state != PS_PAUSED)
        file->Pause(0);
    return file->CanShowFirstFrame() ? 0 : -2;
}

void CPlaylist::switchToFile(int32_t position)
{
    int32_t current = m_current, last = m_last;
    if (position != m_current) {
        if (valid(m_current))
            m_entries[size_t(m_current)].file->EnableAudio(false);
        if (valid(m_last) && m_last != m_current && m_last != m_next)
            closeFile(m_last);
        last = m_current;
        if (const auto& entering = m_entries[size_t(position)].effects[kSwitchEffectIn]) {
            m_effect = makeEffectContext(effectHost(), *entering, true);
            m_effectIsEnter = true;
        }
        current = position;
    }
    if (valid(m_next) && m_next != current && m_next != last)
        closeFile(m_next);
    m_switchPending = false;
    setPositions(current, -1, last);
}

int32_t CPlaylist::nextIndex(bool loop, int32_t from) const
{
    const int32_t n = static_cast<int32_t>(m_entries.size());
    if (n == 0)
        return -1;
    if (loop || from != n - 1)
        return (from + 1) % n;
    return -1;
}

void CPlaylist::completeList()
{
    std::vector<int32_t> open;
    for (int32_t position : {m_current, m_next, m_last})
        if (valid(position) && std::find(open.begin(), open.end(), position) == open.end())
            open.push_back(position);
    const bool keepCurrent = m_itemProperty.inPlaylist == 1;
    for (int32_t position : open)
        if (!(keepCurrent && position == m_current))
            closeFile(position);
    if (!keepCurrent)
        m_endReached = true;
    setPositions(keepCurrent ? m_current : -1, -1, -1);
    m_loopCount = 0;
    m_switchPending = false;
    m_effect.reset();
    setStatus(PS_PLAY_COMPLETE);
    deliver(PS_PLAY_COMPLETE, 0);
}

void CPlaylist::runDeferred()
{
    if (!m_deferred)
        return;
    std::function<void()> action = std::move(m_deferred);
    m_deferred = nullptr;
    action();
}
